// A whole run of LST2NG: the set-up dialogue, then the conversion into the
// output directory. Returns the exit code.
#pragma once

#include "lst2ng/console.h"

namespace lst2ng {

extern const char* const kUsage;

int RunLst2ng(Console& con);

}  // namespace lst2ng
