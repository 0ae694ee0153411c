// The viewer's summary lines, through its key loop and screen model: the
// input is INTERRUP.SUM; each of its first twenty entry lines is picked in
// the menu and opened with Enter. The title line and divider key the
// viewer rebuilds from the row are put, as an entry, into a volume that
// the table of INTERRUP.A's head names for every interrupt; the exact
// search must then show that title under that divider.
#include "fuzz/viewer_support.h"
#include "loomiras/app.h"
#include "loomiras/list_view.h"

using namespace loomiras;

namespace {

const std::string kHead = "Interrupt List, fuzz\r\nINTERRUP.A\tINT 00 through INT FF\r\n\r\n";

int view(Viewer& v, KeyScript& script, std::vector<int> keys) {
  script.keys = std::move(keys);
  script.next = 0;
  v.ui.key = 0;
  v.ui.keys_ended = false;
  return list_view(v);
}

std::string row(const Viewer& v, int r) { return v.ui.screen.text(4 + r, 1, kCols); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<char> buffer(kBufferSize);
  std::string_view sum = fuzz::as_text(data, size);
  fuzz::write_file("INTERRUP.SUM", sum);
  fuzz::write_file("INTERRUP.A", kHead);
  Viewer v;
  KeyScript script;
  script.record = false;
  use_script(v.ui, script);
  v.ui.now = fuzz::fixed_time;
  v.environment = "LOOMIRAS=" + fuzz::scratch_dir() + std::string(1, '\0');
  v.text.swap(buffer);
  struct GiveBack {
    Viewer& v;
    ~GiveBack() { v.text.swap(buffer); }
  } give_back{v};
  if (!start_up(v) || !v.menu_mode || v.load != LoadState::loaded) return 0;

  // The lines the menu reaches: its rows, and those it scrolls to.
  int lines = 1;
  for (size_t i = 0; i + 1 < sum.size(); ++i) lines += sum[i] == '\n';
  for (int n = 6; n <= 25 && n <= std::max(kViewRows, lines); ++n) {
    std::vector<int> keys(size_t(n), kDown);
    keys[0] = kHome;
    view(v, script, keys);
    fuzz::expect(v.menu_mode && v.line == uint32_t(n), "the menu is on the line picked");
    Viewer rebuilt;
    rebuild_title(rebuilt, v.page[size_t(v.highlight - 1)]);
    std::string title = rebuilt.search_text.substr(0, size_t(rebuilt.pattern_length));
    std::string divider = "--------X-" + rebuilt.divider_key + std::string(29, '-');
    fuzz::write_file("INTERRUP.A", kHead + divider + "\r\n" + title + "\r\n");

    view(v, script, {kEnter});
    fuzz::expect(!v.menu_mode && v.loaded_name == fuzz::scratch_dir() + "INTERRUP.A", "Enter opens the volume");
    fuzz::expect(v.highlight > 1 && row(v, v.highlight).compare(0, title.size(), title) == 0 &&
                     row(v, v.highlight - 1) == divider + std::string(kCols - divider.size(), ' '),
                 "the entry shows under its divider");
    view(v, script, {kEsc});
    fuzz::expect(v.menu_mode, "Esc goes back to the menu");
  }
  return 0;
}
