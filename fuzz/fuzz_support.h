// What the fuzz targets share: a scratch directory for the files a run reads
// and writes (removed when the fuzzer exits), the sample files put into it,
// a silent standard output, and the ways an input is cut into pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view as_text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The scratch directory, ending in "/"; made on first use.
const std::string& scratch_dir();
// Writes `data` to `name` in the scratch directory.
void write_file(const std::string& name, std::string_view data);
void remove_file(const std::string& name);
// Copies a sample file (a path below examples/) into the scratch directory.
void copy_sample(const std::string& sample, const std::string& name);

// Standard output goes to /dev/null: the converters write their result there.
void silence_stdout();
// A descriptor open on /dev/null, and a stream that drops what it gets.
int null_fd();
std::ostream& null_stream();

// Where an input holds several files (the volumes of a list), they are cut
// at this mark; the dictionaries know it.
constexpr std::string_view kFileBreak = "\xfe\xfe\xfe\xfe";
std::vector<std::string_view> split(std::string_view data, std::string_view mark);

// Writes the list: one piece as INTERRUP.LST, several as INTERRUP.A, .B, ...
// (at most 26). Removes the files of the last call first.
void write_list(std::string_view input);

// The lines of `data`, each with its LF when it has one.
std::vector<std::string_view> lines(std::string_view data);

// Stops the fuzzer with a report when an expectation of the target fails.
void expect(bool ok, const char* what);

}  // namespace fuzz
