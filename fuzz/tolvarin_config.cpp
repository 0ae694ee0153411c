// TOLVARIN's configuration reader: the settings of a run and the sections
// read as line lists or as windows, from a TOLVARIN.CFG that is the input.
#include "fuzz/fuzz_support.h"
#include "tolvarin/config.h"
#include "tolvarin/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = fuzz::as_text(data, size);
  fuzz::write_file("TOLVARIN.CFG", input);
  tolvarin::ConfigFile cfg{fuzz::scratch_dir(), fuzz::scratch_dir() + "none/"};
  tolvarin::Settings s;
  std::string error;
  tolvarin::ReadSettings(cfg, {}, s, error);
  tolvarin::GetCfgLines(cfg, "ALIAS");
  tolvarin::GetCfgLines(cfg, "BUILDTAGS");
  int windows = 0;
  tolvarin::GetCfgInt(cfg, "WINDOWS", "number", windows);
  for (int i = 1; i <= windows && i <= 4; ++i) {
    std::string title, file;
    tolvarin::GetCfgString(cfg, "WINDOW " + std::to_string(i), "title", 39, title);
    tolvarin::GetCfgString(cfg, "WINDOW " + std::to_string(i), "file 1", std::string::npos, file);
  }
  for (std::string_view line : fuzz::lines(input)) {
    int value = 0;
    std::string text(line.substr(line.find('=') + 1));
    if (tolvarin::ReadInteger(text, value))
      fuzz::expect(value >= -32768 && value <= 32767, "an integer is 16 bits");
  }
  return 0;
}
