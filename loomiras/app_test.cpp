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
