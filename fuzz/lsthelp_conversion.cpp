// LSTHELP's whole two-pass conversion of a list file, through a front end
// that shows nothing.
#include <cstdio>

#include "fuzz/fuzz_support.h"
#include "lsthelp/conversion.h"

namespace {

class QuietFrontEnd : public lsthelp::FrontEnd {
 public:
  // The input path must match the in.lst that the entry point writes before each conversion.
  bool GetFileNames(lsthelp::FileNames& names) override {
    names = {fuzz::scratch_dir() + "in.lst", fuzz::scratch_dir() + "out.txt"};
    return true;
  }
  void ShowPassOne(const lsthelp::FileNames&) override {}
  void ShowLineNumber(uint64_t) override {}
  void ShowPassTwo(const lsthelp::FileNames&, uint64_t) override {}
  void ShowFinished(uint32_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the first input opens the stream and later ones share it instead of using up a file
  // handle each.
  static std::FILE* messages = std::fopen("/dev/null", "w");
  fuzz::write_file("in.lst", fuzz::as_text(data, size));
  QuietFrontEnd fe;
  lsthelp::Conversion c(fe);
  c.messages = messages;
  // A step that returns false ends the chain, so the second pass runs only after a successful
  // first.
  if (lsthelp::StartConversion(c) && lsthelp::PassOne(c) && lsthelp::PassTwo(c))
    lsthelp::FinishConversion(c);
  return 0;
}
