#include "platform/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

using platform::OutputWriter;
using testing_support::TempDir;

TEST(OutputWriter, AddsCrLfAndCountsBytes) {
  TempDir d;
  OutputWriter w;
  ASSERT_EQ(w.create(d.file("o")), 0);
  w.line("abc");
  w.write("\xB3x");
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
  w.write("a");
  w.write(big);
  w.write("b");
  ASSERT_TRUE(w.close());
  EXPECT_EQ(d.read("o"), "a" + big + "b");
}

TEST(OutputWriter, CreateFailsInMissingDirectory) {
  TempDir d;
  OutputWriter w;
  EXPECT_EQ(w.create(d.file("no/such")), ENOENT);
}
