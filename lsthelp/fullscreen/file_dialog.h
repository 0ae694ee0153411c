// The file-name dialog of the full-screen edition: an entry screen for the
// input and output names, with a file picker that opens for the input while
// it names no existing file.
#pragma once

#include <cstdint>

#include "lsthelp/conversion.h"
#include "screen/display.h"

namespace lsthelp {

// The colours of every window and form: bright white on blue, or bright
// white on black without colours; the picker's bar stands out against them.
struct WindowColours {
  uint8_t window;
  uint8_t bar;
};
WindowColours ColoursFor(const textmode::Display& d);

// RunFileNameDialog's answers besides the entry screen's own statuses.
constexpr int kDialogDone = 0;
constexpr int kDialogKeysEnded = -1;

// Runs the dialog, again while either name is empty, then removes it.
// kDialogDone with both names filled in; the entry screen's status when it
// could not be made; kDialogKeysEnded when the keys ran out first.
int RunFileNameDialog(textmode::Display& d, FileNames& names);

}  // namespace lsthelp
