/*
 * Turns roles into attribute bytes, keeps the date and time in screen row 2 current, and draws the
 * error box. Drawing code asks attribute() for its byte, which depends on the dialog and mono
 * flags in Ui. read_key ties the clock to input: it ticks before each wait, and draw_clock
 * compares the new time and day with what ClockState says is shown, so that unchanged text is not
 * written again. show_error waits through the same read_key, so a running clock goes on while the
 * box is up.
 */
#include "loomiras/screen/ui.h"

#include <cstdio>

namespace loomiras {

const char kDriveRow13[] = "           Drive             ";
const char kDriveRow14[] = "         I/O Error.          ";
const char kMemoryRow13[] = "        Insufficient         ";
const char kMemoryRow14[] = "        Free Memory.         ";
const char kNotFoundRow14[] = "        Not Found.           ";

std::string not_found_row(const std::string& extension3) {
  std::string row = "        INTERRUP.SUM         ";
  // Index 17 follows eight blanks and the nine characters of "INTERRUP."; a short extension is
  // padded with blanks and a long one cut, so the row keeps its 29 characters.
  for (size_t i = 0; i < 3; ++i) row[17 + i] = i < extension3.size() ? extension3[i] : ' ';
  return row;
}

uint8_t role_attribute(Role role, bool mono) {
  struct Pair {
    uint8_t colour, mono;
  };
  // The role's number is the index, so these rows must stay in the order of the Role enum.
  static const Pair table[] = {
      {0x1B, 0x07},  // background
      {0x31, 0x70},  // header
      {0x1F, 0x07},  // list text
      {0x71, 0x70},  // menu bar
      {0x1E, 0x0F},  // selected
      {0x4E, 0x70},  // error box
      {0x5E, 0x07},  // dialog frame
      {0x5F, 0x07},  // dialog text
      {0x75, 0x70},  // dialog bar
      {0x5E, 0x0F},  // dialog selected
      {0x71, 0x70},  // help window
      {0x70, 0x70},  // help title
      {0x07, 0x07},  // shadow
      {0x07, 0x07},  // exit
  };
  const Pair& p = table[static_cast<int>(role)];
  return mono ? p.mono : p.colour;
}

uint8_t attribute(const Ui& ui, Role role) {
  if (ui.dialog) {
    if (role == Role::list_text) role = Role::dialog_text;
    else if (role == Role::menu_bar) role = Role::dialog_bar;
    else if (role == Role::selected) role = Role::dialog_selected;
  }
  return role_attribute(role, ui.mono);
}

void take_dialog_palette(Ui& ui) { ui.dialog = true; }
void take_standard_palette(Ui& ui) { ui.dialog = false; }

int read_key(Ui& ui) {
  for (;;) {
    // Before every wait, so that keys in a row never keep the field stale.
    if (ui.clock.running) clock_tick(ui);
    int k = poll_key(ui, 1000);
    if (k != kNoKey) return k;
  }
}

namespace {
const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "Feburary", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

std::tm current_time(const Ui& ui) {
  if (ui.now) return ui.now();
  std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

void draw_clock(Ui& ui, bool force_time) {
  std::tm t = current_time(ui);
  uint8_t attr = attribute(ui, Role::header);
  std::string time = format_time(t);
  if (force_time || time != ui.clock.shown_time) {
    write_text(ui.screen, 2, 71, time, 8, attr);
    ui.clock.shown_time = time;
  }
  // Looks at the day of the month alone, so clock_start does not bring the date out again on the
  // same day.
  if (t.tm_mday != ui.clock.shown_day) {
    std::string date = format_date(t);
    if (date.size() > 30) date = date.substr(0, 30);
    // Right-aligned in columns 39 to 68: a 28-character date gets two blanks in front, which also
    // wipe what a longer date left there.
    write_text(ui.screen, 2, 39, std::string(30 - date.size(), ' ') + date, 30, attr);
    ui.clock.shown_day = t.tm_mday;
  }
}
}  // namespace

std::string format_time(const std::tm& t) {
  int hour = t.tm_hour % 12;
  // Hours 0 and 12 both leave 0 and show as 12; 13 shows as 1, padded to two places so that the
  // text stays eight long.
  if (hour == 0) hour = 12;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2d:%02d %cm", hour, t.tm_min % 60, t.tm_hour < 12 ? 'a' : 'p');
  return buf;
}

std::string format_date(const std::tm& t) {
  // Adding 7 after the first remainder brings a negative weekday into range: -1 gives 6, Saturday.
  const char* day = kDays[((t.tm_wday % 7) + 7) % 7];
  const char* month = kMonths[((t.tm_mon % 12) + 12) % 12];
  return std::string(day) + "  " + month + " " + std::to_string(t.tm_mday) + ", " +
         std::to_string(t.tm_year + 1900);
}

void clock_start(Ui& ui) {
  ui.clock.running = true;
  draw_clock(ui, true);
}

void clock_stop(Ui& ui) { ui.clock.running = false; }

void clock_tick(Ui& ui) {
  if (ui.clock.running) draw_clock(ui, false);
}

// The cells under the box are not saved, so it stays on the screen until something else is drawn
// there.
int show_error(Ui& ui, const std::string& row13, const std::string& row14) {
  uint8_t attr = attribute(ui, Role::error_box);
  draw_shadow(ui.screen, 12, 25, 17, 55, attribute(ui, Role::shadow));
  draw_box(ui.screen, 12, 25, 17, 55, kSingleFrame, false, attr);
  write_text(ui.screen, 13, 26, row13, 29, attr);
  write_text(ui.screen, 14, 26, row14, 29, attr);
  write_text(ui.screen, 15, 26, "                             ", 29, attr);
  write_text(ui.screen, 16, 26, "    Any key to resume ...    ", 29, attr);
  // Just after the dots, which end in column 50.
  set_cursor(ui.screen, 16, 51);
  int k = read_key(ui);
  hide_cursor(ui.screen);
  return k;
}

}  // namespace loomiras
