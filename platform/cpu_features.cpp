#include "platform/cpu_features.h"

namespace platform {

bool cpu_has_avx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  // Static initialisers may run before the library has looked at the CPU.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

}  // namespace platform
