// The set-up dialogue: the explanation screen, the two directories, the
// heading style, and the last confirmation before anything is written.
#pragma once

#include <string>

#include "lst2ng/console.h"

namespace lst2ng {

struct Settings {
  std::string SourceDir;  // "" or ending in "/"
  std::string OutputDir;
  std::string FormatFnSub;  // heading formats: "%f", "%s", "%c" are filled in
  std::string FormatFn;
  std::string FormatNone;
};

// Characters a heading format keeps, and a typed one.
constexpr size_t kFormatCapacity = 20;
constexpr size_t kFormatFieldWidth = 18;
// A directory keeps its full length: the field scrolls.
constexpr size_t kPathCapacity = 4096;

enum class EditEnd { kDone, kEndOfInput };

// The line editor: a field of `width` columns from `col` on the cursor's
// line, holding at most `capacity` characters (the width when 0).
EditEnd EditField(Console& con, int col, size_t width, bool force_upper, std::string& text,
                  size_t capacity = 0);

// Sets the three formats of style '1' to '5'.
void SetStyle(Settings& s, char key);

// A typed directory gets its final "/"; an empty one stays empty.
std::string WithFinalSlash(std::string dir);

enum class SetupEnd { kConvert, kQuit, kEndOfInput };

// The whole dialogue, up to "Converting Quistvar's list:".
SetupEnd RunSetup(Console& con, Settings& s);

}  // namespace lst2ng
