/*
 * Walks descriptors 0 to 2 upwards, so that each open finds the lower numbers taken and normally
 * lands on the closed one itself.
 */
#include "platform/std_streams.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

void hold_closed_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    int held = ::open("/dev/null", fd == 1 ? O_RDONLY : O_RDWR);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      ::close(held);
    }
  }
}

}  // namespace platform
