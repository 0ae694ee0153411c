/*
 * Feeds console input from a file put in place of standard input, to check line ends, single keys
 * and raw bytes without a terminal.
 */
#include "platform/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

using testing_support::TempDir;

namespace {
// Runs `body` with standard input read from a file holding `input`.
template <typename Body>
void with_stdin(const std::string& input, Body body) {
  TempDir d;
  d.write("in", input);
  // Keeps the real standard input, so that later tests get it back.
  int saved = dup(0);
  int fd = open(d.file("in").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  dup2(fd, 0);
  close(fd);
  body();
  dup2(saved, 0);
  close(saved);
}
}  // namespace

TEST(Console, AnswersEndAtCrLfOrCrLf) {
  // The LF after "four\r" belongs to the same line end; the next one is an empty answer. "last"
  // counts although nothing ends it.
  with_stdin("one\r\ntwo\nthree\rfour\r\n\nlast", [] {
    std::vector<std::string> got;
    std::string line;
    while (platform::read_console_line(line)) got.push_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
  });
}

TEST(Console, KeysFromAPipeAndTheEndOfInput) {
  with_stdin("name\r\nx\n", [] {
    std::string line;
    ASSERT_TRUE(platform::read_console_line(line));
    EXPECT_EQ(platform::read_console_key(), 'x');  // the LF of CR LF was the same Enter
    // The LF after x, reported as Enter.
    EXPECT_EQ(platform::read_console_key(), '\r');
    EXPECT_EQ(platform::read_console_key(), -1);
  });
}

TEST(Console, InputBytesComeAsTheyAreAndNeverWaitOnAnEndedInput) {
  with_stdin("\r\n\x1b", [] {
    // Raw reads give both bytes of CR LF, one by one.
    EXPECT_EQ(platform::read_input_byte(), '\r');
    EXPECT_EQ(platform::read_input_byte(0), '\n');
    EXPECT_EQ(platform::read_input_byte(50), 0x1b);
    EXPECT_EQ(platform::read_input_byte(50), -1);
    EXPECT_EQ(platform::read_input_byte(), -1);
  });
}
