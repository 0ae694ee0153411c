#include "screen/terminal.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace textmode {
namespace {

TEST(Terminal, KeysMapToTheKeyCodes) {
  struct Case {
    int in, out;
  } cases[] = {
      {KEY_F(1), 0xBB},   {KEY_F(2), 0xBC},     {KEY_F(3), 0xBD},  {KEY_HOME, 0xC7},
      {KEY_UP, 0xC8},     {KEY_PPAGE, 0xC9},    {KEY_LEFT, 0xCB},  {KEY_RIGHT, 0xCD},
      {KEY_END, 0xCF},    {KEY_DOWN, 0xD0},     {KEY_NPAGE, 0xD1}, {KEY_IC, 0xD2},
      {KEY_DC, 0xD3},     {KEY_BTAB, 0x8F},     {KEY_BACKSPACE, 8}, {0x7F, 8},
      {'\r', 0x0D},       {'\n', 0x0D},         {KEY_ENTER, 0x0D}, {0x1B, 0x1B},
      {3, 3},             {'\t', 9},            {'a', 'a'},        {'~', '~'},
      {0xC8, kNoKey},     {KEY_F(12), kNoKey},
      // Keys the viewer ignores still arrive, as the other keys of a PC
      // keyboard do: F4-F10 as 128 plus their scan codes, control keys as
      // their character codes.
      {KEY_F(4), 0xBE},   {KEY_F(9), 0xC3},     {KEY_F(10), 0xC4}, {1, 1},
      {0x1A, 0x1A},       {KEY_MAX + 1, 0x0A},  // Ctrl-Enter, from its escape sequences
  };
  for (const Case& c : cases) EXPECT_EQ(map_terminal_key(c.in), c.out) << c.in;
}

TEST(Terminal, GlyphsForUtf8AndAscii) {
  EXPECT_EQ(cp437_glyph(0xC9, true), "\xE2\x95\x94");  // U+2554
  EXPECT_EQ(cp437_glyph(0xB3, true), "\xE2\x94\x82");  // U+2502
  EXPECT_EQ(cp437_glyph(0x1E, true), "\xE2\x96\xB2");  // U+25B2
  EXPECT_EQ(cp437_glyph(0xFF, true), " ");
  EXPECT_EQ(cp437_glyph('A', true), "A");
  EXPECT_EQ(cp437_glyph(0xC9, false), "+");
  EXPECT_EQ(cp437_glyph(0xCD, false), "=");
  EXPECT_EQ(cp437_glyph(0xC4, false), "-");
  EXPECT_EQ(cp437_glyph(0xBA, false), "|");
  EXPECT_EQ(cp437_glyph(0x1F, false), "v");
  EXPECT_EQ(cp437_glyph(0xFF, false), " ");
}

}  // namespace
}  // namespace textmode
