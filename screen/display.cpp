/*
 * Passes the screen to the real display, then asks the key source for a key, with Ctrl-C standing
 * in when there is no source.
 */
#include "screen/display.h"

namespace textmode {

int poll_key(Display& d, int timeout_ms) {
  if (d.present) d.present(d.screen);
  int k = kCtrlC;
  if (d.next_key) k = d.next_key(timeout_ms);
  else d.keys_ended = true;
  if (k != kNoKey) d.key = k & 0xFF;
  return k == kNoKey ? kNoKey : d.key;
}

int read_key(Display& d) {
  for (;;) {
    int k = poll_key(d, 1000);
    if (k != kNoKey) return k;
  }
}

void flush_keys(Display& d) {
  if (d.discard_keys) d.discard_keys();
}

void use_script(Display& d, KeyScript& script) {
  Display* u = &d;
  KeyScript* s = &script;
  // Holds pointers only: display and script must outlive this source and not move.
  d.next_key = [u, s](int) {
    if (s->record) s->screens.push_back(u->screen);
    if (s->next >= s->keys.size()) {
      u->keys_ended = true;
      return int(kCtrlC);
    }
    return s->keys[s->next++];
  };
}

}  // namespace textmode
