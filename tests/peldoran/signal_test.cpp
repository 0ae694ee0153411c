// An interrupt signal in the middle of a run removes the temporary files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/peldoran/fixture.h"

using namespace peldoran_test;

TEST(PeldoranSignals, InterruptRemovesTheTemporaryFiles) {
  for (int sig : {SIGINT, SIGTERM}) {
    Fixture f;
    // The list is a pipe, so the run waits in the middle for more text.
    ASSERT_EQ(mkfifo(f.dir.file("interrup.lst").c_str(), 0600), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (chdir(f.dir.path().c_str()) != 0) _exit(99);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      // Started without a shell in between, so pid is the program itself and gets the signal. If
      // this fails, _exit leaves without running the parent's exit handlers.
      execl(PELDORAN_BIN, "peldoran", "-nofilter", static_cast<char*>(nullptr));
      _exit(98);
    }
    // Waits until the child opens the pipe for reading. It stays open past waitpid, as closing it
    // would end the list and let the run finish by itself.
    int list = open(f.dir.file("interrup.lst").c_str(), O_WRONLY);
    ASSERT_GE(list, 0);
    const char text[] = "Header\r\n----------21----\r\nINT 21 - DOS\r\nbody\r\n";
    ASSERT_EQ(write(list, text, sizeof text - 1), ssize_t(sizeof text - 1));
    // Waits up to 5 seconds, 500 times 10 ms, for both files to appear.
    for (int i = 0; i < 500 && !(f.dir.exists("topic.tmp") && f.dir.exists("subtopic.tmp")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(f.dir.exists("topic.tmp"));
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(list);
    // An exit with a code, not death by the signal: the program must catch it to clean up.
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 1) << sig;
    EXPECT_FALSE(f.dir.exists("topic.tmp")) << sig;
    EXPECT_FALSE(f.dir.exists("subtopic.tmp")) << sig;
  }
}

TEST(PeldoranSignals, ClosedPipeOnStandardOutputIsAFailedWrite) {
  Fixture f;
  std::string list = "Header\r\n";
  for (int i = 0; i < 20000; ++i) list += "----------21----\r\nINT 21 - DOS entry with some text\r\n";
  f.write("INTERRUP.LST", list);
  // The pipeline's own status is that of head, so the program's is saved in a file. It must be 1;
  // death by SIGPIPE would show as 141.
  testing_support::run_in(f.dir.path(), "{ " + peldoran_bin() +
                                            " -nofilter 2>err; echo $? >status; } | head -c 10");
  EXPECT_EQ(f.dir.read("status"), "1\n");
  EXPECT_NE(f.dir.read("err").find("\n\nDisk full, output file\n\n"), std::string::npos);
  EXPECT_FALSE(f.dir.exists("topic.tmp"));
  EXPECT_FALSE(f.dir.exists("subtopic.tmp"));
}
