/*
 * Checks the text helpers at their edges: runs of separators, control and high bytes, tab stops,
 * the 255-byte cap and malformed hexadecimal digits.
 */
#include "lsthelp/text.h"

#include <gtest/gtest.h>

namespace lsthelp {
namespace {

TEST(TextTest, WordsSkipEveryRunOfSeparators) {
  EXPECT_EQ(Word(",,a,,b,", 1, ","), "a");
  EXPECT_EQ(Word(",,a,,b,", 2, ","), "b");
  EXPECT_EQ(Word(",,a,,b,", 3, ","), "");
  // The quote, "=" and "h" all separate, so the words are AX, 4B00 and EXEC.
  EXPECT_EQ(Word("AX=4B00h\"EXEC\"", 2, "\"=h"), "4B00");
  EXPECT_EQ(WordCount("4B01h", "="), 1u);
  EXPECT_EQ(WordCount("=AX==1=", "="), 2u);
  EXPECT_EQ(WordCount("", "="), 0u);
}

TEST(TextTest, TrimDropsControlBytesAndBlanks) {
  EXPECT_EQ(Trim("\t  AH=4Ch \r"), "AH=4Ch");
  EXPECT_EQ(Trim(" \x01 "), "");
  EXPECT_EQ(Trim("\x80x\x80"), "\x80x\x80");  // high bytes are text
}

TEST(TextTest, TabsStopEveryEightColumnsAndTextIsCapped) {
  EXPECT_EQ(ExpandTabs("\tAH"), "        AH");
  EXPECT_EQ(ExpandTabs("1234567\tx"), "1234567 x");
  // Eight characters end exactly on a stop, so the tab adds a full eight blanks.
  EXPECT_EQ(ExpandTabs("12345678\tx"), "12345678        x");
  EXPECT_EQ(ExpandTabs("\x01\tx"), "\x01       x");  // control bytes count as columns
  // Forty tabs would fill 320 columns; the result is cut to 255.
  EXPECT_EQ(ExpandTabs(std::string(40, '\t')), std::string(255, ' '));
  EXPECT_EQ(ExpandTabs(std::string(300, 'x')).size(), 255u);
}

TEST(TextTest, HexNumbersOfOneOrTwoDigits) {
  EXPECT_EQ(HexNumber("2F"), 0x2F);
  EXPECT_EQ(HexNumber("2f"), 0x2F);
  EXPECT_EQ(HexNumber("5"), 5);
  EXPECT_EQ(HexNumber("FF"), 255);
  // "100" is refused for its length, the others for being empty or holding a byte that is no
  // digit.
  for (const char* bad : {"", "  ", "--", "G1", "1-", "100", " 5"}) EXPECT_EQ(HexNumber(bad), -1) << bad;
}

}  // namespace
}  // namespace lsthelp
