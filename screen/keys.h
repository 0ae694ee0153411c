// Key codes: a key's character code when it has one, otherwise 128 plus its
// PC keyboard scan code. The terminal backend maps terminal keys onto these.
#pragma once

namespace textmode {

enum Key : int {
  kCtrlC = 0x03,
  kCtrlD = 0x04,
  kBackspace = 0x08,
  kTab = 0x09,
  kCtrlEnter = 0x0A,
  kCtrlK = 0x0B,
  kEnter = 0x0D,
  kCtrlQ = 0x11,
  kCtrlY = 0x19,
  kEsc = 0x1B,
  kShiftTab = 0x8F,
  kF1 = 0xBB,
  kF2 = 0xBC,
  kF3 = 0xBD,
  kHome = 0xC7,
  kUp = 0xC8,
  kPgUp = 0xC9,
  kLeft = 0xCB,
  kRight = 0xCD,
  kEnd = 0xCF,
  kDown = 0xD0,
  kPgDn = 0xD1,
  kIns = 0xD2,
  kDel = 0xD3,
};

// What a key source returns when no key came within its timeout.
constexpr int kNoKey = -1;

}  // namespace textmode
