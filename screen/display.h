// The screen layer as a program sees it: the cell model with the choice of
// palette, and a key source that is either the terminal or a scripted list.
// Everything above this works without a terminal.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "screen/keys.h"
#include "screen/screen.h"

namespace textmode {

struct Display {
  Screen screen;
  bool mono = false;  // no colours: programs take their monochrome palette
  int key = 0;        // the last key read: the current key
  // Set once the key source has run dry (a script past its end, a terminal
  // that is gone); it then answers Ctrl-C.
  bool keys_ended = false;

  // Returns a key code, or kNoKey when none came within `timeout_ms`.
  std::function<int(int timeout_ms)> next_key;
  // Discards keys typed ahead (may be empty).
  std::function<void()> discard_keys;
  // Copies the model to the real screen before a wait (may be empty).
  std::function<void(const Screen&)> present;
  // While on, Ctrl-C on the terminal raises SIGINT instead of arriving as a
  // key: for long work that reads no keys (may be empty).
  std::function<void(bool on)> interrupt_key;
};

// Presents the screen and waits once: a key code, or kNoKey.
int poll_key(Display& d, int timeout_ms);
// Waits for a key, which becomes the current key.
int read_key(Display& d);
void flush_keys(Display& d);

// A scripted key source for tests and benchmarks: hands out `keys` in order
// (kNoKey entries stand for a wait that timed out) and records the screen at
// every key read; past the end it answers Ctrl-C.
struct KeyScript {
  std::vector<int> keys;
  size_t next = 0;
  std::vector<Screen> screens;
  bool record = true;
};
void use_script(Display& d, KeyScript& script);

}  // namespace textmode
