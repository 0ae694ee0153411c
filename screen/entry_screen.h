// An entry screen: a form of text fields in a window, each with a prompt,
// edited one at a time, with hooks that run before and after a field is
// edited and a message line. It runs until the quit command (Esc, Ctrl-C)
// or the done command (Ctrl-Enter, Ctrl-K Ctrl-D, Ctrl-K Ctrl-Q), or until
// a hook ends it.
//
// Keys in a field: characters insert (or overwrite, after Ins), Left and
// Right move, Home and End go to the ends of the text, Backspace and Del
// delete, Ctrl-Y empties the field. Enter, Tab and Down go to the next
// field, Shift-Tab and Up to the one before (both round the ends).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/display.h"
#include "screen/window.h"

namespace textmode {

struct EntryField {
  std::string prompt;
  int prompt_row = 1, prompt_col = 1;  // inside the window
  int row = 1, col = 1, width = 1;     // the part of the field on the screen
  std::string* text = nullptr;         // edited in place
  // Typing stops at this length; a longer text put in by a hook is kept whole.
  size_t capacity = 255;
  std::function<void()> before_edit;
  std::function<void()> after_edit;
};

enum class EntryEnd { running, quit, done };

// What init_entry_screen answers.
constexpr int kEntryReady = 0;
constexpr int kEntryBadLayout = 1;  // a prompt or field outside its window, or the window off the screen
constexpr int kEntryNoMemory = 8;   // for callers whose building of the form ran out of memory

struct EntryScreen {
  Window window;
  std::vector<EntryField> fields;
  int message_row = 0, message_col = 1;  // inside the window; row 0: none

  // The state of a run, for the hooks.
  size_t current = 0;
  int next = -1;  // the field a hook chose to follow the current one
  EntryEnd end = EntryEnd::running;
  bool insert = true;
  size_t cursor = 0;  // in the current field's text
  size_t scroll = 0;  // its first character on the screen
};

// Checks that the form can be shown: kEntryReady or kEntryBadLayout.
int init_entry_screen(const EntryScreen& es);

// Shows the form (its window stays open afterwards) and edits its fields
// from the first one until the form ends; returns how it ended.
EntryEnd run_entry_screen(Display& d, EntryScreen& es);
void close_entry_screen(Screen& s, EntryScreen& es);

// For hooks.
void set_entry_message(Screen& s, const EntryScreen& es, std::string_view text);
void redraw_entry_field(Screen& s, const EntryScreen& es, size_t index);
void set_next_field(EntryScreen& es, size_t index);
void end_entry_screen(EntryScreen& es, EntryEnd how);

}  // namespace textmode
