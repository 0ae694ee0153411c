// The guide files around the list's entries: the credits and comments made
// from the list's introduction, one file per companion file that is
// present, and the end of the batch file and the link script.
#pragma once

#include "lst2ng/conversion.h"

namespace lst2ng {

// Reads the first volume up to the divider line of interrupt 00h.
bool WriteComments(RunState& st);
bool ConvertCompanions(RunState& st);
// Closes the batch file and the link script and shows the closing screen.
bool FinishRun(RunState& st);

}  // namespace lst2ng
