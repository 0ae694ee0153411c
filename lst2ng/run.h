// A whole run of LST2NG: the set-up dialogue, then the conversion into the
// output directory. Returns the exit code.
#pragma once

#include "lst2ng/console.h"
#include "lst2ng/conversion.h"

namespace lst2ng {

extern const char* const kUsage;

// Everything after the dialogue; false with st.error set when it failed.
bool Convert(RunState& st);

int RunLst2ng(Console& con);

}  // namespace lst2ng
