// Temporary files a run has created, removed on every way out: a normal end,
// an error exit, or an interrupt or termination signal.
#pragma once

#include <string>

namespace platform {

// Remembers a file this run created; signals remove it.
void register_temp_file(const std::string& path);
// Creates a file from the mkstemp() template `*path` (its name replaces the
// template) and registers it; the signals are held off in between, so that
// none can leave the file behind. The descriptor, or -1 with errno set.
int create_temp_file(std::string* path);
// Removes every registered file (that this run created) and forgets them.
void remove_temp_files();

// The message for a temporary file `name` that could not be created in `dir`
// ("" for the current directory, else ending in "/"), with the system's
// reason `err`: "Cannot create temporary file topic.tmp in /some/dir:
// Permission denied".
std::string temp_file_failure(const std::string& dir, const std::string& name, int err);

// Installs handlers for SIGINT, SIGTERM, SIGHUP and SIGQUIT that call
// `before_exit` (may be null; it must be async-signal-tolerant, such as a
// terminal restore), remove the temporary files and end with `exit_code`.
void install_signal_cleanup(int exit_code, void (*before_exit)() = nullptr);

}  // namespace platform
