/*
 * Checks how topic numbers are given out and where a long topic is split. Each test sets the few
 * state fields it needs, calls next_topic_number or emit_line directly, and compares the numbers
 * or the whole output file, links and heads included.
 */
#include "peldoran/topics.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

using peldoran::Mode;
using peldoran::Peldoran;
using testing_support::TempDir;

namespace {
// A run state writing its output into a scratch file.
struct ScratchRun {
  // Declared before `st`, which is built from its path and is destroyed first, while the directory
  // still exists.
  TempDir dir;
  Peldoran st{dir.path() + "/"};
  std::string messages;
  explicit ScratchRun(unsigned next_high = 200) {
    st.out.create(dir.file("out"));
    // The callback holds this object's address, so a ScratchRun must stay where it was built.
    st.message = [this](std::string_view m) { messages.append(m); };
    st.next_high = next_high;
  }
  std::string output() {
    // Brings the bytes still held by the writer into the file before it is read back.
    st.out.flush();
    return dir.read("out");
  }
};
}  // namespace

TEST(TopicNumbers, TheHighRangeFollows199) {
  struct Case {
    unsigned next_high;
    unsigned expected[3];
  } cases[] = {{200, {199, 200, 201}}, {201, {199, 201, 202}}, {203, {199, 203, 204}}};
  for (const Case& c : cases) {
    ScratchRun r(c.next_high);
    r.st.current_topic = 198;
    for (unsigned e : c.expected) EXPECT_EQ(peldoran::next_topic_number(r.st), e);
    EXPECT_EQ(r.st.next_high, c.next_high);  // not advanced by ordinary topics
  }
}

TEST(TopicNumbers, ContinuationsTakeHighNumbersThenConsecutiveOnes) {
  ScratchRun r;
  r.st.settings.max_topic_size = 10;
  r.st.current_topic = 150;
  r.st.topic_name = "2101";
  std::string line = "0123456789ab\n";
  // Each line is 14 bytes as written, over the maximum of 10, so the second and third calls each
  // open a continuation. They take 200 and 201, and both link back to 150 because current_topic
  // does not move.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(peldoran::emit_line(r.st, line, Mode::plain_text));
  EXPECT_EQ(r.st.next_high, 202u);
  EXPECT_EQ(r.st.current_topic, 150u);
  std::string high = r.output();
  EXPECT_EQ(high,
            "0123456789ab\r\n"
            "\x04" "200\x05(text continues)\x05\r\n!TOPIC 200 2101\r\n!NOINDEX\r\n"
            "\x04" "150\x05(text continued from)\x05\r\n"
            "0123456789ab\r\n"
            "\x04" "201\x05(text continues)\x05\r\n!TOPIC 201 2101\r\n!NOINDEX\r\n"
            "\x04" "150\x05(text continued from)\x05\r\n"
            "0123456789ab\r\n");

  ScratchRun above;
  above.st.settings.max_topic_size = 10;
  // Already above next_high, so continuations advance current_topic itself and each links to the
  // one before it: 301 to 300, 302 to 301.
  above.st.current_topic = 300;
  above.st.topic_name = "2F";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(peldoran::emit_line(above.st, line, Mode::makehelp_source));
  EXPECT_EQ(above.st.current_topic, 302u);
  std::string out = above.output();
  EXPECT_NE(out.find("!TOPIC 301 2F\r\n!NOINDEX\r\n\x04" "300\x05(text continued from)"), std::string::npos);
  EXPECT_NE(out.find("!TOPIC 302 2F\r\n!NOINDEX\r\n\x04" "301\x05(text continued from)"), std::string::npos);
}

TEST(TopicNumbers, TopicSizeCountsTwoBytesPerLineEnd) {
  ScratchRun r;
  r.st.settings.max_topic_size = 12;
  r.st.topic_name = "x";
  r.st.current_topic = 5;
  // 10 bytes and CR LF: exactly 12 is not more than the maximum.
  EXPECT_TRUE(peldoran::emit_line(r.st, "0123456789\n", Mode::plain_text));
  // The topic holds 12 bytes here, so this line stays in it and brings it to 15; the next line
  // then goes to topic 200.
  EXPECT_TRUE(peldoran::emit_line(r.st, "a\n", Mode::plain_text));
  EXPECT_TRUE(peldoran::emit_line(r.st, "b\n", Mode::plain_text));
  EXPECT_EQ(r.output(),
            "0123456789\r\na\r\n"
            "\x04" "200\x05(text continues)\x05\r\n!TOPIC 200 x\r\n!NOINDEX\r\n"
            "\x04" "5\x05(text continued from)\x05\r\nb\r\n");
}
