// Reading the list the way TOLVARIN does: INTERRUP.LST, or else the volumes
// INTERRUP.A, INTERRUP.B, ..., each a file of its own whose first two lines
// are its own title lines.
#pragma once

#include <string>

#include "platform/text_input.h"

namespace tolvarin {

// The name of list file `i`: "interrup.lst" for -1, then
// "interrup.a", "interrup.b", ... for 0, 1, ...; empty past "interrup.z".
std::string ListFileName(int i);

// A divider line: column 1 is "-" and eight hyphens stand somewhere in it.
bool IsDividerLine(const std::string& line);

// Opens `path` (found without regard to case). 0, or the errno.
int OpenListFile(platform::TextInput& in, const std::string& path);

// A failed open that only means "there is no such file".
bool IsMissing(int err);

}  // namespace tolvarin
