#include "loomiras/app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "loomiras/list_view.h"
#include "loomiras/test_support.h"

namespace loomiras {
namespace {

TEST(Clock, RefreshesWhileTheViewWaitsButNotDuringALoad) {
  Harness h;
  unlink(h.dir.file("INTERRUP.B").c_str());
  int minute = 5;
  h.v().ui.now = [&] { return make_time(1996, 2, 14, 13, minute); };
  h.start();
  EXPECT_EQ(h.screen().text(2, 71, 8), " 1:05 pm");
  minute = 6;
  // A wait that times out redraws the time; in the error box of a load the
  // clock is stopped, and it is drawn again once the load is over.
  std::vector<int> keys = {kNoKey};
  keys.insert(keys.end(), 8, kDown);
  keys.push_back(kEnter);
  size_t box = keys.size();
  keys.push_back(kNoKey);
  keys.push_back('k');
  h.script.keys = keys;
  h.script.next = 0;
  h.script.screens.clear();
  h.v().ui.key = 0;
  // Change the minute just before the box's wait.
  auto next = h.v().ui.next_key;
  size_t calls = 0;
  h.v().ui.next_key = [&](int t) {
    if (calls++ == box) minute = 7;
    return next(t);
  };
  list_view(h.v());
  EXPECT_EQ(h.at_key(1).text(2, 71, 8), " 1:06 pm");
  EXPECT_EQ(h.at_key(box + 1).text(13, 26, 29), "        INTERRUP.B           ");
  EXPECT_EQ(h.at_key(box + 1).text(2, 71, 8), " 1:06 pm");
  EXPECT_EQ(h.screen().text(2, 71, 8), " 1:07 pm");
}

TEST(Finish, ClearsInTheExitAttribute) {
  Harness h;
  h.script.keys = {kEsc, kEnter};
  EXPECT_EQ(run_loomiras(h.v()), 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(h.screen().text(r, 1, 80), std::string(80, ' '));
  EXPECT_EQ(h.screen().at(12, 40).attr, 0x07);
  EXPECT_EQ(h.screen().cursor_row, 1);
  EXPECT_EQ(h.screen().cursor_col, 1);
  EXPECT_FALSE(h.v().ui.clock.running);
}

}  // namespace
}  // namespace loomiras

namespace loomiras {
namespace {

// Binary garbage in every file: the viewer neither crashes nor reads out of
// bounds (the sanitizer build runs this too), whatever the keys do.
TEST(Robustness, GarbageFilesAndManyKeys) {
  uint32_t seed = 12345;
  auto rnd = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  const char specials[] = {'\r', '\n', '\t', '-', '>', 0x1A, 0, char(0xFF), 'I', 'N', 'T', ' '};
  auto garbage = [&](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i)
      s.push_back(rnd() % 3 ? specials[rnd() % sizeof specials] : char(rnd() & 0xFF));
    return s;
  };
  for (int round = 0; round < 4; ++round) {
    Harness h(false);
    h.dir.write("INTERRUP.A", "INTERRUP.A\tINT 00 - INT 7F\r\nINTERRUP.B\tINT 80 - INT FF\r\n" +
                                  garbage(3000));
    h.dir.write("INTERRUP.B", garbage(size_t(round) * 20000 + 5));
    h.dir.write("INTERRUP.SUM", garbage(5000));
    std::vector<int> keys;
    const int pool[] = {kDown, kDown, kDown, kPgDn, kEnd, kEnter, kF3, kUp, kPgUp, kEsc, kHome,
                        kF2, 'a', kIns, 'b', kDel, kEnter, kF1, kEnd, kEsc, kEsc, kTab, kShiftTab};
    for (int i = 0; i < 400; ++i) keys.push_back(pool[rnd() % (sizeof pool / sizeof pool[0])]);
    h.script.keys = keys;
    EXPECT_EQ(run_loomiras(h.v()), 0);
  }
}

}  // namespace
}  // namespace loomiras
