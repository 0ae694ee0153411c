// The console edition's front end: file names from the command line or
// plain prompts, a line counter that rewrites itself on a terminal (and is
// written once per pass otherwise), and a final wait for a key.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "lsthelp/conversion.h"

namespace lsthelp {

class ConsoleFrontEnd : public FrontEnd {
 public:
  // The names given on the command line; empty ones are asked for.
  ConsoleFrontEnd(std::string input, std::string output)
      : input_(std::move(input)), output_(std::move(output)) {}

  bool GetFileNames(FileNames& names) override;
  void ShowPassOne(const FileNames& names) override;
  void ShowLineNumber(uint64_t line_count) override;
  void ShowPassTwo(const FileNames& names, uint64_t pass_one_lines) override;
  void ShowFinished(uint32_t highest_topic) override;
  bool ShowsPassOneAfterHeader() const override { return true; }

 private:
  void StartCounter();
  void WriteCounter();
  void EndCounterLine();

  std::string input_, output_;
  std::FILE* out_ = stdout;
  bool live_ = false;  // the counter rewrites itself in place
  bool counting_ = false;
  uint64_t last_ = 0;
  uint64_t shown_ = 0;
};

}  // namespace lsthelp
