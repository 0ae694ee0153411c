// Input/output failures end a run with a numbered run-time error, the
// number doubling as the exit code: 2 file not found, 3 path not found,
// 4 too many open files, 5 file access denied, 100 disk read error,
// 101 disk write error.
#pragma once

#include <string>

namespace lsthelp {

enum class Direction { kRead, kWrite };

// Error number for an open or create of `path` that failed with `err`.
int OpenErrorNumber(int err, const std::string& path, Direction dir);
// Error number for a failed read or write.
inline int TransferErrorNumber(Direction dir) { return dir == Direction::kRead ? 100 : 101; }

// "Runtime error 2: file not found"
std::string RuntimeErrorMessage(int number);
// The same followed by the file it concerns: "Runtime error 2: file not
// found: in.lst".
std::string RuntimeErrorMessage(int number, const std::string& file);

}  // namespace lsthelp
