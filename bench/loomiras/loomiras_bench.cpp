// Search and load over the largest volume the viewer takes, with no
// terminal: the screen is the cell model.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "loomiras/list_files.h"
#include "loomiras/page.h"
#include "loomiras/search.h"

namespace loomiras {
namespace {

// Entry-like lines up to exactly `size` bytes.
std::string full_volume(size_t size) {
  std::string text;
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

void BM_FreeSearchFindsNothing(benchmark::State& state) {
  Viewer v;
  allocate_text_buffer(v);
  std::string text = full_volume(kBufferSize - 1);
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
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_FreeSearchFindsNothing)->Unit(benchmark::kMillisecond);

void BM_LoadFullVolume(benchmark::State& state) {
  char dir[] = "/tmp/loomiras-bench.XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no scratch directory");
    return;
  }
  std::string path = std::string(dir) + "/INTERRUP.A";
  std::ofstream(path, std::ios::binary) << full_volume(kBufferSize - 1);
  Viewer v;
  v.environment = std::string("LOOMIRAS=") + dir + std::string(1, '\0');
  allocate_text_buffer(v);
  locate_directory(v);
  for (auto _ : state) {
    load_file(v, "A");
    benchmark::DoNotOptimize(v.last_page_top);
  }
  if (v.load != LoadState::loaded) state.SkipWithError("the volume did not load");
  unlink(path.c_str());
  rmdir(dir);
}
BENCHMARK(BM_LoadFullVolume)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace loomiras

BENCHMARK_MAIN();
