#include "platform/cpu_features.h"

#include <cstdlib>

namespace platform {

bool cpu_has_avx2() {
  // INTLIST_NO_AVX2 makes the scanners take their SSE2 form, so that the
  // tests can run it on a processor that has AVX2.
  const char* off = std::getenv("INTLIST_NO_AVX2");
  if (off && *off) return false;
#if defined(__x86_64__) && defined(__GNUC__)
  // Static initialisers may run before the library has looked at the CPU.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

}  // namespace platform
