// The file and environment services the viewer uses: finding a normal file
// (names matched without regard to case), reading it in large pieces, and
// the environment and current directory it starts from. Read-only: nothing
// here can write to a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace loomiras {

// Whether a normal file of that name exists (a directory does not count);
// `path` gets the spelling found on disk.
bool find_file(const std::string& name, std::string* path);
// A read-only descriptor, or -1.
int open_file(const std::string& path);
// The size in bytes, or -1 on failure.
int64_t file_size(int fd);
bool seek_start(int fd);
// Reads up to `count` bytes; the number read, or -1 on a read error.
long read_bytes(int fd, size_t count, char* destination);
void close_file(int fd);

// The whole environment as one block of NUL-terminated "NAME=value" strings.
std::string environment_block();
// The current directory, or empty when it cannot be named.
std::string current_directory();

}  // namespace loomiras
