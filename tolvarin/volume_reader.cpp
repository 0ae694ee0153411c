/*
 * Names and opens the list files and tells an absent one from a real read error.
 */
#include "tolvarin/volume_reader.h"

#include <cerrno>

#include "listformat/line_kinds.h"
#include "platform/file_lookup.h"

namespace tolvarin {

std::string ListFileName(int i) {
  if (i < 0) return "interrup.lst";
  // Index 25 is "interrup.z"; the empty name beyond it can end a caller's loop.
  if (i >= 26) return "";
  return std::string("interrup.") + char('a' + i);
}

bool IsDividerLine(const std::string& line) {
  return listformat::column(line, 1) == '-' && line.find("--------") != std::string::npos;
}

int OpenListFile(platform::TextInput& in, const std::string& path) {
  return in.open(platform::find_input_file(path));
}

// ENOTDIR counts too: part of the path is not a directory.
bool IsMissing(int err) { return err == ENOENT || err == ENOTDIR; }

}  // namespace tolvarin
