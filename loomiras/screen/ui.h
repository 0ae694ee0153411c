// The screen layer as the viewer sees it: the shared cell model and key
// source, with the viewer's own palette, clock field and error box.
// Everything above this works without a terminal.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "screen/display.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace loomiras {

// The shared layer's cells, drawing calls and keys, as the viewer's own.
using namespace ::textmode;

// Every drawing call names a role; the palette turns it into a byte.
enum class Role {
  background,
  header,
  list_text,
  menu_bar,
  selected,
  error_box,
  dialog_frame,
  dialog_text,
  dialog_bar,
  dialog_selected,
  help_window,
  help_title,
  shadow,
  exit,
};

uint8_t role_attribute(Role role, bool mono);


struct ClockState {
  bool running = false;
  std::string shown_time;
  int shown_day = -1;  // day of the month last drawn; -1 before the first draw
};

struct Ui : Display {
  // Set while a dialog is up: list text, menu bar and selected take the
  // dialog roles.
  bool dialog = false;
  ClockState clock;
  // Local time for the clock field.
  std::function<std::tm()> now;
};

uint8_t attribute(const Ui& ui, Role role);
void take_dialog_palette(Ui& ui);
void take_standard_palette(Ui& ui);

// Waits for a key as the shared layer does, keeping the clock field current.
int read_key(Ui& ui);

// " 9:05 am", "12:00 pm"; "Wednesday  Feburary 14, 1996".
std::string format_time(const std::tm& t);
std::string format_date(const std::tm& t);
void clock_start(Ui& ui);
void clock_stop(Ui& ui);
// Redraws what has changed in the clock field; called while a key is awaited.
void clock_tick(Ui& ui);

// The error box: two message rows of 29 characters; waits for a key, which
// becomes the current key and is returned.
int show_error(Ui& ui, const std::string& row13, const std::string& row14);

extern const char kDriveRow13[];
extern const char kDriveRow14[];
extern const char kMemoryRow13[];
extern const char kMemoryRow14[];
extern const char kNotFoundRow14[];
// Row 13 of the not-found box naming "INTERRUP." and a three-character extension.
std::string not_found_row(const std::string& extension3);

}  // namespace loomiras
