#include "platform/line_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// All lines of `content`, read with a buffer of `buffer` bytes.
std::vector<std::string> Lines(const std::string& content, size_t buffer, size_t limit = 255) {
  testing_support::TempDir dir;
  dir.write("f", content);
  int fd = open(dir.file("f").c_str(), O_RDONLY);
  LineInput in(limit, buffer);
  in.attach(fd);
  std::vector<std::string> lines;
  std::string_view line;
  while (!in.at_end() && in.next(line)) lines.emplace_back(line);
  EXPECT_FALSE(in.next(line));
  close(fd);
  return lines;
}

using L = std::vector<std::string>;

TEST(LineInputTest, LineEndsEndMarkAndLimitAtEveryBufferSize) {
  struct Case {
    std::string content;
    L lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r\rc", {"a", "b", "", "c"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\n", {""}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"ab\x1a" "cd\r\n", {"ab"}},
      {"ab\r\n\x1a" "cd\r\n", {"ab"}},
      {"ab\r\x1a\n", {"ab"}},
      {"\x1a", {}},
      {"123456789\r\nx", {"12345", "x"}},      // the rest of a long line is skipped
      {"1234567\x1a" "89", {"12345"}},
      {"\x80\xff\x01\t\r\n", {"\x80\xff\x01\t"}},
  };
  for (const Case& c : cases)
    for (size_t buffer : {1, 2, 3, 5, 64})
      EXPECT_EQ(Lines(c.content, buffer, 5), c.lines) << "buffer " << buffer << ": " << c.content;
}

// A sanitised build finds any line whose bytes after it are not there to read.
TEST(LineInputTest, TheBytesAfterALineCanBeRead) {
  std::string text = "short\r\n" + std::string(300, 'L') + "\r\n" + std::string(40, 'm') + "\nend";
  for (size_t buffer : {1, 7, 16, 64, 4096}) {
    testing_support::TempDir dir;
    dir.write("f", text);
    int fd = open(dir.file("f").c_str(), O_RDONLY);
    LineInput in(255, buffer);
    in.attach(fd);
    std::string_view line;
    size_t lines = 0;
    unsigned sum = 0;
    while (in.next(line)) {
      ++lines;
      for (size_t i = 0; i < line.size() + LineInput::kReadPast; ++i) sum += static_cast<unsigned char>(line.data()[i]);
    }
    EXPECT_EQ(lines, 4u) << buffer;
    EXPECT_GT(sum, 0u);
    close(fd);
  }
}

// Lines around the sizes where pieces and blocks end, each with a tab or a
// colon or neither at its start, its middle or its end, against lines cut
// from the text by hand; marks exact for a line that lies in one buffer.
TEST(LineInputTest, LongAndShortLinesAndTheirMarksAtEveryBufferSize) {
  std::string text;
  L expected;
  std::vector<unsigned> expected_marks;
  const char* ends[] = {"\r\n", "\n", "\r"};
  size_t k = 0;
  for (size_t n : {1, 15, 16, 17, 63, 64, 65, 126, 127, 128, 254, 255}) {
    for (char mark : {'x', '\t', ':'}) {
      for (size_t at : {size_t(0), n / 2, n - 1}) {
        std::string line(n, 'y');
        line[at] = mark;
        text += line + ends[k++ % 3];
        expected.push_back(line);
        expected_marks.push_back(mark == '\t' ? LineInput::kTab : mark == ':' ? LineInput::kColon : 0u);
      }
    }
  }
  for (const std::string& tail : {std::string(), std::string("last"), std::string("\x1a") + text}) {
    if (tail == "last") expected.push_back("last"), expected_marks.push_back(0);
    for (size_t buffer : {1, 2, 63, 64, 65, 127, 128, 255, 256, 4096, 1 << 18}) {
      EXPECT_EQ(Lines(text + tail, buffer), expected) << buffer;
      testing_support::TempDir dir;
      dir.write("f", text + tail);
      int fd = open(dir.file("f").c_str(), O_RDONLY);
      LineInput in(255, buffer);
      in.attach(fd);
      std::string_view line;
      for (size_t i = 0; i < expected.size() && in.next(line); ++i) {
        if (buffer == 1 << 18 && i < expected_marks.size() - (tail == "last")) {  // a cut line claims both
          EXPECT_EQ(in.line_marks(), expected_marks[i]) << i;
        } else {
          EXPECT_EQ(in.line_marks() & expected_marks[i], expected_marks[i]) << buffer << " line " << i;
        }
      }
      close(fd);
    }
    if (tail == "last") expected.pop_back(), expected_marks.pop_back();
  }
}

TEST(LineInputTest, MarksTellWhichLinesMayHoldTabsAndColons) {
  std::string text = std::string(20, 'x') + "\t\r\nplain line of more than sixteen\r\nDS:DX\r\n" +
                     std::string(300, 'y') + ":\n";
  for (size_t buffer : {7, 16, 64, 4096}) {
    testing_support::TempDir dir;
    dir.write("f", text);
    int fd = open(dir.file("f").c_str(), O_RDONLY);
    LineInput in(255, buffer);
    in.attach(fd);
    std::vector<unsigned> marks;
    std::string_view line;
    while (in.next(line)) marks.push_back(in.line_marks());
    close(fd);
    ASSERT_EQ(marks.size(), 4u) << buffer;
    EXPECT_TRUE(marks[0] & LineInput::kTab) << buffer;
    if (buffer > 64) {  // lines within one buffer are marked exactly
      EXPECT_EQ(marks[0], LineInput::kTab);
      EXPECT_EQ(marks[1], 0u);
      EXPECT_EQ(marks[2], LineInput::kColon);
    }
    EXPECT_TRUE(marks[2] & LineInput::kColon) << buffer;
    EXPECT_TRUE(marks[3] & LineInput::kColon) << buffer;  // a cut line claims every mark
  }
}

TEST(LineInputTest, SkippedLinesAreTheLinesNextWouldRead) {
  // Lines around 127 and 255 bytes, empty lines, every line end, an end
  // mark, at every place relative to the end of the buffer.
  std::string text;
  const char* ends[] = {"\r\n", "\n", "\r", "\r\n"};
  size_t k = 0;
  for (size_t n : {0, 1, 126, 127, 128, 254, 255, 256, 3}) {
    for (char first : {'x', '-', '\t'}) {
      std::string line(n, 'y');
      if (n > 0) line[0] = first;
      text += line + ends[k++ % 4];
    }
  }
  bool stop[256] = {};
  stop[static_cast<unsigned char>('-')] = true;
  // CRs next to CRs and LFs, and text right after an end mark.
  const std::string ends_in_a_row = "a\r\r\nb\n\r-c\r\r\r\n\n-\r\nx\r";
  for (const std::string& content : {text, text + "tail", text + "cut\x1a" + text,
                                     ends_in_a_row + text + ends_in_a_row, text + "x\r\x1a-"}) {
    for (size_t buffer : {1, 2, 3, 5, 63, 64, 65, 127, 128, 255, 256, 4096}) {
      const L all = Lines(content, buffer);
      testing_support::TempDir dir;
      dir.write("f", content);
      // skip_lines with that table, and skip_lines_to('-'), in turn.
      for (bool to_lead : {false, true}) {
        int fd = open(dir.file("f").c_str(), O_RDONLY);
        LineInput in(255, buffer);
        in.attach(fd);
        size_t at = 0;
        std::string_view line;
        while (!in.at_end()) {
          for (uint64_t n = to_lead ? in.skip_lines_to('-') : in.skip_lines(stop); n > 0; --n, ++at) {
            ASSERT_LT(at, all.size()) << buffer;
            EXPECT_TRUE(all[at].empty() || all[at][0] != '-') << buffer << " line " << at;
          }
          if (in.at_end()) break;
          ASSERT_TRUE(in.next(line));
          ASSERT_LT(at, all.size()) << buffer;
          EXPECT_EQ(line, all[at++]) << buffer;
        }
        EXPECT_EQ(at, all.size()) << buffer << (to_lead ? " to '-'" : "");
        close(fd);
      }
    }
  }
}

TEST(LineInputTest, ReadsAgainFromTheStart) {
  testing_support::TempDir dir;
  dir.write("f", "one\r\ntwo\r\n");
  int fd = open(dir.file("f").c_str(), O_RDONLY);
  LineInput in;
  std::string_view line;
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    in.attach(fd);
    ASSERT_TRUE(in.next(line));
    EXPECT_EQ(line, "one");
  }
  close(fd);
}

TEST(LineInputTest, ReadErrorEndsTheInput) {
  int fd = open("/", O_RDONLY | O_DIRECTORY);
  LineInput in;
  in.attach(fd);
  EXPECT_TRUE(in.at_end());
  EXPECT_EQ(in.error(), EISDIR);
  close(fd);
}

}  // namespace
}  // namespace platform
