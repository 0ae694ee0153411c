/*
 * Checks the palette table, the clock texts and their place on the screen, and the error box, all
 * without a terminal. Time comes from a lambda in ui.now and keys from a KeyScript, so a test can
 * move the clock between two reads by changing a captured variable. Where the screen during a wait
 * matters, the test looks at script.screens, since show_error has already hidden the cursor again
 * by the time it returns.
 */
#include "loomiras/screen/ui.h"

#include <gtest/gtest.h>

namespace loomiras {
namespace {

// The expected bytes are written out a second time here, so a change to the order of the enum or
// of the table alone shows up as a failure.
TEST(Palette, EveryRoleInBothPalettes) {
  struct Case {
    Role role;
    uint8_t colour, mono;
  } cases[] = {
      {Role::background, 0x1B, 0x07},    {Role::header, 0x31, 0x70},
      {Role::list_text, 0x1F, 0x07},     {Role::menu_bar, 0x71, 0x70},
      {Role::selected, 0x1E, 0x0F},      {Role::error_box, 0x4E, 0x70},
      {Role::dialog_frame, 0x5E, 0x07},  {Role::dialog_text, 0x5F, 0x07},
      {Role::dialog_bar, 0x75, 0x70},    {Role::dialog_selected, 0x5E, 0x0F},
      {Role::help_window, 0x71, 0x70},   {Role::help_title, 0x70, 0x70},
      {Role::shadow, 0x07, 0x07},        {Role::exit, 0x07, 0x07},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(role_attribute(c.role, false), c.colour) << int(c.role);
    EXPECT_EQ(role_attribute(c.role, true), c.mono) << int(c.role);
  }
  Ui ui;
  take_dialog_palette(ui);
  EXPECT_EQ(attribute(ui, Role::list_text), 0x5F);
  EXPECT_EQ(attribute(ui, Role::menu_bar), 0x75);
  EXPECT_EQ(attribute(ui, Role::selected), 0x5E);
  take_standard_palette(ui);
  EXPECT_EQ(attribute(ui, Role::menu_bar), 0x71);
}

// Takes the calendar year and a month counted from 1. The weekday is given by hand, 0 for Sunday,
// because nothing here works it out from the date.
std::tm at(int year, int mon, int day, int wday, int hour, int min) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = mon - 1;
  t.tm_mday = day;
  t.tm_wday = wday;
  t.tm_hour = hour;
  t.tm_min = min;
  return t;
}

// Covers the edges of the 12-hour clock: the hour after midnight reads 12 am, noon 12 pm, and a
// one-digit hour gets a leading blank.
TEST(Clock, TimeFormats) {
  struct Case {
    int hour, min;
    const char* text;
  } cases[] = {{9, 5, " 9:05 am"},  {12, 0, "12:00 pm"}, {0, 30, "12:30 am"},
               {13, 7, " 1:07 pm"}, {23, 59, "11:59 pm"}, {11, 0, "11:00 am"}};
  for (const Case& c : cases)
    EXPECT_EQ(format_time(at(1996, 2, 14, 3, c.hour, c.min)), c.text) << c.hour << ":" << c.min;
}

TEST(Clock, DateFormatsAndFieldPlacement) {
  EXPECT_EQ(format_date(at(1993, 3, 7, 0, 0, 0)), "Sunday  March 7, 1993");
  EXPECT_EQ(format_date(at(1996, 2, 14, 3, 0, 0)), "Wednesday  Feburary 14, 1996");
  Ui ui;
  // Attribute 0x00 marks untouched cells: the date ends in column 68, and column 69 must still
  // carry it.
  clear_screen(ui.screen, 0x00);
  ui.now = [] { return at(1996, 2, 14, 3, 9, 5); };
  clock_start(ui);
  EXPECT_EQ(ui.screen.text(2, 39, 30), "  Wednesday  Feburary 14, 1996");
  EXPECT_EQ(ui.screen.at(2, 68).ch, '6');
  EXPECT_EQ(ui.screen.at(2, 39), (Cell{' ', 0x31}));
  EXPECT_EQ(ui.screen.at(2, 69), (Cell{' ', 0x00}));
  EXPECT_EQ(ui.screen.text(2, 71, 8), " 9:05 am");
  EXPECT_EQ(ui.screen.at(2, 71).attr, 0x31);
}

TEST(Clock, RefreshesWhileWaitingAndNotWhenStopped) {
  Ui ui;
  int minute = 5;
  ui.now = [&] { return at(1996, 2, 14, 3, 9, minute); };
  KeyScript script;
  // Each read_key below uses up one timeout and one key: kNoKey keeps it in its loop until 'a' or
  // 'b' comes.
  script.keys = {kNoKey, 'a', kNoKey, 'b'};
  use_script(ui, script);
  clock_start(ui);
  minute = 6;
  read_key(ui);  // a timed-out wait redraws the time
  EXPECT_EQ(ui.screen.text(2, 71, 8), " 9:06 am");
  clock_stop(ui);
  minute = 7;
  read_key(ui);
  EXPECT_EQ(ui.screen.text(2, 71, 8), " 9:06 am");
  // The date is drawn again only when the day changes.
  write_text(ui.screen, 2, 60, "x", 1, 0x31);
  // Starting again forces the time out but leaves the date, since shown_day is still 14, so the x
  // survives.
  clock_start(ui);
  EXPECT_EQ(ui.screen.at(2, 60).ch, 'x');
}

// Keys that come one after another without a pause must not keep the field
// stale: the time is looked at before every wait, not only after a timeout.
TEST(Clock, RefreshesWhileKeysKeepComing) {
  Ui ui;
  int minute = 5;
  ui.now = [&] { return at(1996, 2, 14, 3, 9, minute); };
  KeyScript script;
  script.keys = {'a', 'b'};
  use_script(ui, script);
  clock_start(ui);
  read_key(ui);
  minute = 6;
  read_key(ui);
  // The second snapshot belongs to the second wait and must already show the new minute.
  EXPECT_EQ(script.screens.at(1).text(2, 71, 8), " 9:06 am");
}

TEST(ErrorBox, MessageRowsShadowCursorAndKey) {
  Ui ui;
  clear_screen(ui.screen, 0x1F);
  KeyScript script;
  script.keys = {'q'};
  use_script(ui, script);
  EXPECT_EQ(show_error(ui, not_found_row("B  "), kNotFoundRow14), 'q');
  EXPECT_EQ(ui.key, 'q');
  const Screen& s = script.screens.at(0);
  EXPECT_EQ(s.text(13, 26, 29), "        INTERRUP.B           ");
  EXPECT_EQ(s.text(14, 26, 29), "        Not Found.           ");
  EXPECT_EQ(s.text(15, 26, 29), std::string(29, ' '));
  EXPECT_EQ(s.text(16, 26, 29), "    Any key to resume ...    ");
  // In code page 437, 0xDA and 0xD9 are the top left and bottom right corners of a single frame.
  EXPECT_EQ(s.at(12, 25), (Cell{0xDA, 0x4E}));
  EXPECT_EQ(s.at(17, 55), (Cell{0xD9, 0x4E}));
  EXPECT_EQ(s.cursor_row, 16);
  EXPECT_EQ(s.cursor_col, 51);
  // The shadow lies one row down and two columns right of the box, so the cells at (12, 56) and
  // (18, 26) keep the background's 0x1F.
  for (int row = 13; row <= 17; ++row) {
    EXPECT_EQ(s.at(row, 56), (Cell{' ', 0x07})) << row;
    EXPECT_EQ(s.at(row, 57), (Cell{' ', 0x07})) << row;
  }
  EXPECT_EQ(s.at(12, 56).attr, 0x1F);
  for (int col = 27; col <= 57; ++col) EXPECT_EQ(s.at(18, col), (Cell{' ', 0x07})) << col;
  EXPECT_EQ(s.at(18, 26).attr, 0x1F);
  EXPECT_FALSE(ui.screen.cursor_visible());
}

TEST(ErrorBox, MessagesAreTwentyNineCharacters) {
  for (const char* m : {kDriveRow13, kDriveRow14, kMemoryRow13, kMemoryRow14, kNotFoundRow14})
    EXPECT_EQ(std::string(m).size(), 29u) << m;
  EXPECT_EQ(not_found_row("SUM"), "        INTERRUP.SUM         ");
  Ui ui;
  ui.mono = true;
  KeyScript script;
  use_script(ui, script);
  show_error(ui, kMemoryRow13, kMemoryRow14);
  // The mono flag alone switches the box from 0x4E to 0x70.
  EXPECT_EQ(script.screens.at(0).at(13, 30).attr, 0x70);
}

}  // namespace
}  // namespace loomiras
