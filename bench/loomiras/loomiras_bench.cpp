// The viewer over a summary of 1 MB (larger than the final releases'), with
// no terminal: the screen is the cell model and keys come from a script.
// Search, load and page movement; and the slowest Enter, an entry that no
// volume of 18 holds.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "loomiras/list_files.h"
#include "loomiras/list_view.h"
#include "loomiras/page.h"
#include "loomiras/search.h"

namespace loomiras {
namespace {

constexpr size_t kSummarySize = 1 << 20;
constexpr int kVolumeCount = 18;

// Summary lines up to exactly `size` bytes, after five heading lines.
std::string summary_text(size_t size) {
  std::string text = "Summary\r\n\r\n\r\n  INT AH AL  Description\r\n  --- -- --\r\n";
  char line[96];
  for (unsigned n = 0; text.size() < size; ++n) {
    std::snprintf(line, sizeof line, "D%02X %02X -- DOS 2+ - SAMPLE FUNCTION NUMBER %u\r\n",
                  0x21 + n % 0xD0, n % 256, n);
    text += line;
  }
  text.resize(size);
  return text;
}

// Entry-like lines up to exactly `size` bytes.
std::string volume_text(size_t size, const std::string& head) {
  std::string text = head;
  int n = 0;
  while (text.size() < size) {
    std::string line;
    switch (n++ % 5) {
      case 0: line = "--------D-21" + std::to_string(10 + n % 80) + "-------------------------------"; break;
      case 1: line = "INT 21 - DOS 2+ - SAMPLE FUNCTION NUMBER " + std::to_string(n); break;
      case 2: line = "\tAH = 4Ch"; break;
      case 3: line = "\tAL = return code of the program, passed to the parent"; break;
      default: line = "Notes:\tthe text of a note that goes on for a while, as notes do"; break;
    }
    text += line + "\r\n";
  }
  text.resize(size);
  return text;
}

struct ScratchDir {
  char path[32] = "/tmp/loomiras-bench.XXXXXX";
  bool ok = mkdtemp(path) != nullptr;
  std::string file(const std::string& name) const { return std::string(path) + "/" + name; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }
  ~ScratchDir() {
    if (!ok) return;
    std::string cmd = std::string("rm -rf '") + path + "'";
    if (std::system(cmd.c_str()) != 0) std::perror("rm");
  }
};

// A viewer over the list in `dir`, its keys from `script`.
struct Bench {
  Viewer v;
  KeyScript script;
  explicit Bench(const ScratchDir& dir) {
    v.environment = std::string("LOOMIRAS=") + dir.path + std::string(1, '\0');
    script.record = false;
    use_script(v.ui, script);
    allocate_text_buffer(v);
    locate_directory(v);
  }
  // The summary loaded as the menu.
  void menu() {
    load_file(v, "SUM");
    v.menu_mode = true;
  }
  // Runs the list view over `keys` (Ctrl-C ends it).
  void keys(const std::vector<int>& k) {
    script.keys = k;
    script.next = 0;
    v.ui.key = 0;
    list_view(v);
  }
};

void BM_FreeSearchFindsNothing(benchmark::State& state) {
  Viewer v;
  allocate_text_buffer(v);
  std::string text = summary_text(kSummarySize);
  std::copy(text.begin(), text.end(), v.text.begin());
  v.data_end = text.size();
  v.load = LoadState::loaded;
  v.last_page_top = find_last_page_top(v);
  v.search_text = "no such text anywhere";
  v.search_text.resize(81, ' ');
  v.pattern_length = compute_pattern_length(v.search_text);
  v.free_mode = true;
  for (auto _ : state) {
    v.view_top = 0;
    v.highlight = 1;
    v.line = 1;
    search(v);
    benchmark::DoNotOptimize(v.found);
  }
  if (v.found) state.SkipWithError("the text was found");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_FreeSearchFindsNothing)->Unit(benchmark::kMillisecond);

void BM_LoadSummary(benchmark::State& state) {
  ScratchDir dir;
  dir.write("INTERRUP.SUM", summary_text(kSummarySize));
  Bench b(dir);
  for (auto _ : state) {
    load_file(b.v, "SUM");
    benchmark::DoNotOptimize(b.v.last_page_top);
  }
  if (b.v.load != LoadState::loaded) state.SkipWithError("the summary did not load");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSummarySize));
}
BENCHMARK(BM_LoadSummary)->Unit(benchmark::kMillisecond);

// One key of the list view, each time the page moves: PgDn, and Up at the
// top of the page; formatting and drawing the page included.
void BM_PageMovement(benchmark::State& state) {
  ScratchDir dir;
  dir.write("INTERRUP.SUM", summary_text(kSummarySize));
  Bench b(dir);
  b.menu();
  const int key = int(state.range(0));
  std::vector<int> keys(1000, key);
  for (auto _ : state) {
    state.PauseTiming();
    if (key == kPgDn) b.v.view_top = 0, b.v.line = 20, b.v.highlight = 20;
    else b.v.view_top = b.v.last_page_top, b.v.line = 60000, b.v.highlight = 1;
    state.ResumeTiming();
    b.keys(keys);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(keys.size()));
}
BENCHMARK(BM_PageMovement)->Arg(kPgDn)->Arg(kUp)->Unit(benchmark::kMicrosecond);

// End from the top: the view goes down 19 lines at a time to the last page.
void BM_EndOfSummary(benchmark::State& state) {
  ScratchDir dir;
  dir.write("INTERRUP.SUM", summary_text(kSummarySize));
  Bench b(dir);
  b.menu();
  for (auto _ : state) {
    b.v.view_top = 0, b.v.line = 1, b.v.highlight = 1;
    b.keys({kEnd});
  }
  if (b.v.view_top != b.v.last_page_top) state.SkipWithError("End did not reach the end");
}
BENCHMARK(BM_EndOfSummary)->Unit(benchmark::kMillisecond);

// Enter on a summary line whose entry no volume holds: every one of 18
// volumes of 512 KB is loaded and searched, then the chosen one again.
void BM_EnterFindsNoVolume(benchmark::State& state) {
  ScratchDir dir;
  std::string head = "Interrupt List\r\n";
  for (int k = 0; k < kVolumeCount; ++k) {
    char row[64];
    std::snprintf(row, sizeof row, "INTERRUP.%c\tINT %02X through INT %02X/FF  \\\r\n", 'A' + k,
                  k * 14, k * 14 + 13);
    head += row;
  }
  for (int k = 0; k < kVolumeCount; ++k)
    dir.write(std::string("INTERRUP.") + char('A' + k), volume_text(512 * 1024, k == 0 ? head : ""));
  dir.write("INTERRUP.SUM", summary_text(4096));
  Bench b(dir);
  load_file(b.v, "A", 1680);
  read_volume_table(b.v);
  for (auto _ : state) {
    state.PauseTiming();
    b.menu();
    b.v.view_top = 0, b.v.line = 6, b.v.highlight = 6;
    format_page(b.v);
    state.ResumeTiming();
    open_entry(b.v);
  }
  if (b.v.loaded_name.empty() || b.v.found) state.SkipWithError("Enter did not run its course");
}
BENCHMARK(BM_EnterFindsNoVolume)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace loomiras

BENCHMARK_MAIN();
