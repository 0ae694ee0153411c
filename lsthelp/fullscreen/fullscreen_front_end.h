// The full-screen edition's front end: file names from the command line or
// the file-name dialog, a progress window for each pass, and a closing
// window that waits for a key. Console text (pass 1's "Error on line"
// lines, run-time errors) goes to a stream that the caller shows once the
// screen is gone.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lsthelp/conversion.h"
#include "screen/display.h"
#include "screen/window.h"

namespace lsthelp {

class FullScreenFrontEnd : public FrontEnd {
 public:
  // The names given on the command line; when they will not do, the dialog asks.
  FullScreenFrontEnd(textmode::Display& display, std::string input, std::string output,
                     std::FILE* messages)
      : d_(display), input_(std::move(input)), output_(std::move(output)), messages_(messages) {}

  bool GetFileNames(FileNames& names) override;
  void ShowPassOne(const FileNames& names) override;
  void ShowLineNumber(uint64_t line_count) override;
  void ShowPassTwo(const FileNames& names, uint64_t pass_one_lines) override;
  void ShowFinished(uint32_t highest_topic) override;

 private:
  // Opens a progress window of `rows`, the number row last.
  void OpenProgress(const char* title, std::vector<std::string> rows);
  void Present();
  // The closing window: the progress window's rows above the number row,
  // then `closing`; waits for a key and closes it.
  void ShowClosing(const std::vector<std::string>& closing);

  textmode::Display& d_;
  std::string input_, output_;
  std::FILE* messages_;
  textmode::Window progress_;
  std::vector<std::string> rows_;  // what the open progress window shows
  uint64_t last_ = 0;              // the last line number shown
  std::string digits_;             // and its digits
  uint64_t since_check_ = 0;
  std::chrono::steady_clock::time_point presented_;
};

// The console text of a run, held while the screen is in use.
class HeldMessages {
 public:
  HeldMessages();
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;
  std::FILE* stream() const { return stream_; }
  // Writes what is held to `out` and forgets it.
  void WriteTo(std::FILE* out);

 private:
  std::FILE* stream_ = nullptr;
  char* memory_ = nullptr;  // when no temporary file could be had
  size_t memory_size_ = 0;
};

// The whole run on `display`; returns the exit code as RunConversion does.
int RunFullScreen(textmode::Display& display, const std::string& input, const std::string& output,
                  std::FILE* messages);

}  // namespace lsthelp
