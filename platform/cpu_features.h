// What the processor offers beyond what the build assumes (SSE2 on x86-64):
// the block scanners choose their widest form once.
#pragma once

namespace platform {

// AVX2 instructions, checked at run time; false where it cannot be asked,
// and when the environment sets INTLIST_NO_AVX2.
bool cpu_has_avx2();

}  // namespace platform
