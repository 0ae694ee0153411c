/*
 * Checks scan_number and scan_word against texts whose result, value and stopping position are
 * known.
 */
#include "peldoran/config.h"

#include <gtest/gtest.h>

TEST(ConfigScan, NumbersAsScanfReadsThem) {
  struct Case {
    const char* text;
    int base;
    bool ok;
    long value;
    // Offset just past the number: base 0 takes "09" as octal, so it reads the "0" and stops at 1.
    size_t end;
  } cases[] = {
      {"20000", 10, true, 20000, 5}, {"  76 x", 10, true, 76, 4},  {"\t+5", 10, true, 5, 3},
      {"-1", 10, true, -1, 2},       {"x1", 10, false, 0, 0},      {"", 10, false, 0, 0},
      {"0x0C", 0, true, 12, 4},      {"0X1f", 0, true, 31, 4},     {"010", 0, true, 8, 3},
      {"0", 0, true, 0, 1},          {"09", 0, true, 0, 1},        {"-0x10", 0, true, -16, 5},
      {"0x", 0, true, 0, 1},         {"12", 0, true, 12, 2},       {" - 1", 10, false, 0, 0},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    long v = 0;
    EXPECT_EQ(peldoran::scan_number(c.text, &pos, c.base, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
      EXPECT_EQ(pos, c.end) << c.text;
    }
  }
  size_t pos = 0;
  std::string word;
  EXPECT_TRUE(peldoran::scan_word("  Max 32000", &pos, &word));
  EXPECT_EQ(word, "Max");
  long v = 0;
  // Goes on from the pos that scan_word left after "Max", so the number is found behind the word.
  EXPECT_TRUE(peldoran::scan_number("  Max 32000", &pos, 10, &v));
  EXPECT_EQ(v, 32000);
}
