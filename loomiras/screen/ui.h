// The screen layer as the viewer sees it: the cell model with its palette,
// the key source (terminal or a scripted list), the clock field and the
// error box. Everything above this works without a terminal.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "loomiras/screen/keys.h"
#include "loomiras/screen/screen.h"

namespace loomiras {

struct ClockState {
  bool running = false;
  std::string shown_time;
  int shown_day = -1;  // day of the month last drawn; -1 before the first draw
};

struct Ui {
  Screen screen;
  bool mono = false;
  // Set while a dialog is up: list text, menu bar and selected take the
  // dialog roles.
  bool dialog = false;
  int key = 0;  // the last key read: the current key
  ClockState clock;

  // Returns a key code, or kNoKey when none came within `timeout_ms`.
  std::function<int(int timeout_ms)> next_key;
  // Discards keys typed ahead (may be empty).
  std::function<void()> discard_keys;
  // Copies the model to the real screen before a wait (may be empty).
  std::function<void(const Screen&)> present;
  // Local time for the clock field.
  std::function<std::tm()> now;
};

uint8_t attribute(const Ui& ui, Role role);
void take_dialog_palette(Ui& ui);
void take_standard_palette(Ui& ui);

int read_key(Ui& ui);
void flush_keys(Ui& ui);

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

// A scripted key source for tests and benchmarks: hands out `keys` in order
// (kNoKey entries stand for a wait that timed out) and records the screen at
// every key read; past the end it answers Ctrl-C.
struct KeyScript {
  std::vector<int> keys;
  size_t next = 0;
  std::vector<Screen> screens;
  bool record = true;
};
void use_script(Ui& ui, KeyScript& script);

}  // namespace loomiras
