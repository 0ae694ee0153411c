// The cost of the full-screen front end over a conversion: one list
// converted through it (on the cell model, repainted as on a terminal)
// and through a front end that shows nothing, several times each. Target:
// the windows add at most 15 % (their line counter is called for every line).
// fullscreen_bench LIST [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lsthelp/conversion.h"
#include "lsthelp/fullscreen/fullscreen_front_end.h"

namespace {

struct Silent : lsthelp::FrontEnd {
  const char* input;
  explicit Silent(const char* in) : input(in) {}
  bool GetFileNames(lsthelp::FileNames& names) override {
    names = {input, "/dev/null"};
    return true;
  }
  void ShowPassOne(const lsthelp::FileNames&) override {}
  void ShowLineNumber(uint64_t) override {}
  void ShowPassTwo(const lsthelp::FileNames&, uint64_t) override {}
  void ShowFinished(uint32_t) override {}
};

template <typename Run>
double MedianMs(int runs, Run run) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    if (run() != 0) {
      std::fprintf(stderr, "conversion failed\n");
      std::exit(1);
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fullscreen_bench LIST [RUNS]\n");
    return 2;
  }
  int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  long presents = 0;
  auto through_windows = [&] {
    textmode::Display d;
    textmode::KeyScript script;
    script.keys = {' '};
    script.record = false;
    textmode::use_script(d, script);
    textmode::Screen shown;
    d.present = [&](const textmode::Screen& s) {
      shown = s;
      ++presents;
    };
    lsthelp::HeldMessages messages;
    return lsthelp::RunFullScreen(d, argv[1], "/dev/null", messages.stream());
  };
  auto silently = [&] {
    Silent fe(argv[1]);
    return lsthelp::RunConversion(fe);
  };
  MedianMs(1, silently);  // the list into the page cache
  // Taken in turns, so that neither gains from the other's warm-up.
  std::vector<double> full, silent;
  for (int i = 0; i < runs; ++i) {
    full.push_back(MedianMs(1, through_windows));
    silent.push_back(MedianMs(1, silently));
  }
  std::sort(full.begin(), full.end());
  std::sort(silent.begin(), silent.end());
  double f = full[full.size() / 2], q = silent[silent.size() / 2];
  std::printf("full screen %.1f ms (%ld repaints in %d runs), no front end %.1f ms: ratio %.3f (target <= 1.15: %s)\n",
              f, presents, runs, q, f / q, f / q <= 1.15 ? "met" : "NOT met");
  return 0;
}
