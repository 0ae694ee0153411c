/*
 * Checks OutputWriter by what ends up behind its descriptor: a file in a temporary directory, the
 * /dev/full device, or a pipe emptied by a second thread. Files are read back after close(), as
 * text may be buffered until then.
 */
#include "platform/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "tests/support/temp_dir.h"

using platform::OutputWriter;
using testing_support::TempDir;

TEST(OutputWriter, AddsCrLfAndCountsBytes) {
  TempDir d;
  OutputWriter w;
  ASSERT_EQ(w.create(d.file("o")), 0);
  w.line("abc");
  w.write("\xB3x");
  // line() adds CR LF, so 3 + 2 bytes, and write() passes its 2 unchanged: 7.
  EXPECT_EQ(w.bytes(), 7u);
  EXPECT_TRUE(w.close());
  EXPECT_EQ(d.read("o"), "abc\r\n\xB3x");
}

TEST(OutputWriter, RemembersTheFirstFailedWrite) {
  int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  OutputWriter w;
  w.attach(fd);
  w.write("x");  // buffered: fails only when flushed
  EXPECT_FALSE(w.flush());
  EXPECT_TRUE(w.failed());
  EXPECT_EQ(w.error(), ENOSPC);
  EXPECT_FALSE(w.line("more"));
  EXPECT_FALSE(w.close());
  ::close(fd);
}

TEST(OutputWriter, LargeWritesPassWhole) {
  TempDir d;
  OutputWriter w;
  ASSERT_EQ(w.create(d.file("o")), 0);
  std::string big(200000, 'z');
  // The single letters on each side would show a large write that overtook buffered text.
  w.write("a");
  w.write(big);
  w.write("b");
  ASSERT_TRUE(w.close());
  EXPECT_EQ(d.read("o"), "a" + big + "b");
}

TEST(OutputWriter, WaitsOnAFullNonBlockingPipe) {
  // A pipe whose other users made it non-blocking is slow, not full.
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  ASSERT_EQ(fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) | O_NONBLOCK), 0);
  std::string got;
  std::thread reader([&] {
    // The pause lets the megabyte fill the pipe before the first read, so that the writer has to
    // wait.
    usleep(100000);
    char b[4096];
    for (ssize_t n; (n = read(p[0], b, sizeof b)) > 0;) got.append(b, size_t(n));
  });
  OutputWriter w;
  w.attach(p[1]);
  std::string big(1 << 20, 'q');
  EXPECT_TRUE(w.write(big));
  EXPECT_TRUE(w.line("end"));
  EXPECT_TRUE(w.close());
  ::close(p[1]);
  // The reader stops at end of file, so the write end must be closed before this join.
  reader.join();
  ::close(p[0]);
  EXPECT_EQ(got, big + "end\r\n");
}

TEST(OutputWriter, CreateFailsInMissingDirectory) {
  TempDir d;
  OutputWriter w;
  EXPECT_EQ(w.create(d.file("no/such")), ENOENT);
}
