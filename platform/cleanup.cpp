/*
 * Keeps the paths of the run's temporary files in a fixed table, from which remove_temp_files or
 * the signal handler deletes them. The handler ends the process itself, with the exit code given
 * at installation.
 */
#include "platform/cleanup.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {
// Fixed storage: the signal handler may not allocate.
constexpr int kMaxFiles = 8;
constexpr size_t kMaxPath = 4096;
char g_paths[kMaxFiles][kMaxPath];
volatile sig_atomic_t g_count = 0;
volatile sig_atomic_t g_exit_code = 1;
void (*g_before_exit)() = nullptr;

void on_signal(int) {
  if (g_before_exit) g_before_exit();
  for (int i = 0; i < g_count; ++i) unlink(g_paths[i]);
  // Unlike exit, this runs no atexit functions and flushes no stdio buffers, which a signal
  // handler may not do.
  _exit(g_exit_code);
}
}  // namespace

void register_temp_file(const std::string& path) {
  if (g_count >= kMaxFiles || path.size() >= kMaxPath) return;
  std::memcpy(g_paths[g_count], path.c_str(), path.size() + 1);
  // Raised only after the copy, so the handler never sees a half-written path.
  g_count = g_count + 1;
}

int create_temp_file(std::string* path) {
  sigset_t held, before;
  sigemptyset(&held);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, sig);
  sigprocmask(SIG_BLOCK, &held, &before);
  int fd = mkstemp(path->data());
  // Kept because the calls that follow may change errno, which the caller reads on failure.
  int err = errno;
  if (fd >= 0) register_temp_file(*path);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  errno = err;
  return fd;
}

void remove_temp_files() {
  int n = g_count;
  g_count = 0;
  for (int i = 0; i < n; ++i) unlink(g_paths[i]);
}

std::string temp_file_failure(const std::string& dir, const std::string& name, int err) {
  std::string where = dir;
  if (where.empty()) {
    char* cwd = getcwd(nullptr, 0);
    where = cwd ? cwd : ".";
    std::free(cwd);
  } else if (where.size() > 1 && where.back() == '/') {
    where.pop_back();
  }
  return "Cannot create temporary file " + name + " in " + where + ": " + std::strerror(err);
}

void install_signal_cleanup(int exit_code, void (*before_exit)()) {
  // Set before the handlers are in place, since a signal may arrive at once.
  g_exit_code = exit_code;
  g_before_exit = before_exit;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
}

}  // namespace platform
