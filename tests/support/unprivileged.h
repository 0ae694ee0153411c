// Tests of permissions (a read-only directory, a file of mode 000) prove
// nothing as root, who passes every such check. Run as root, as CI does,
// they run their body as the unprivileged user "nobody" instead.
#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/temp_dir.h"

namespace testing_support {

// `program` itself; as root, a copy of it that every user may run, since a
// build tree may lie in a directory that only root can enter. Call it before
// run_unprivileged.
inline std::string runnable_by_all(const std::string& program) {
  if (geteuid() != 0) return program;
  static TempDir copies;
  chmod(copies.path().c_str(), 0755);
  std::string copy = copies.file(program.substr(program.rfind('/') + 1));
  if (std::system(("cp '" + program + "' '" + copy + "'").c_str()) != 0) ADD_FAILURE() << "cannot copy " << program;
  chmod(copy.c_str(), 0755);
  return copy;
}

// Runs `body` here when the test does not run as root. As root it runs in a
// child process with the user and group of "nobody"; the child's failures
// are shown as they happen and fail the test. When the user cannot be
// changed, the test is skipped with the reason.
template <typename Body>
void run_unprivileged(Body body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  uid_t uid = 65534;
  gid_t gid = 65534;
  if (const passwd* pw = getpwnam("nobody")) {
    uid = pw->pw_uid;
    gid = pw->pw_gid;
  }
  int reason[2];
  ASSERT_EQ(pipe(reason), 0);
  std::fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  constexpr int kNoChange = 77;
  if (pid == 0) {
    close(reason[0]);
    const char* step = setgroups(0, nullptr) != 0  ? "setgroups"
                       : setresgid(gid, gid, gid) != 0 ? "setresgid"
                       : setresuid(uid, uid, uid) != 0 ? "setresuid"
                                                       : nullptr;
    if (step) {
      std::string why = std::string(step) + ": " + std::strerror(errno);
      if (write(reason[1], why.data(), why.size()) < 0) {
      }
      _exit(kNoChange);
    }
    close(reason[1]);
    // Root's own TMPDIR may be closed to this user.
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && *tmp && access(tmp, W_OK | X_OK) != 0) setenv("TMPDIR", "/tmp", 1);
    body();
    std::fflush(nullptr);
    // _exit: the child must not go on to run the other tests or clean up
    // what belongs to the parent.
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  close(reason[1]);
  char buf[256];
  ssize_t n = read(reason[0], buf, sizeof buf);
  close(reason[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoChange) {
    GTEST_SKIP() << "running as root, and cannot become user nobody to test a permission ("
                 << std::string(buf, n > 0 ? size_t(n) : 0) << ")";
  }
  bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  EXPECT_TRUE(passed) << "the test failed as user nobody (see above); wait status " << status;
}

}  // namespace testing_support
