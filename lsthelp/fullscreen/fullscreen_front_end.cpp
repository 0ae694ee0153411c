#include "lsthelp/fullscreen/fullscreen_front_end.h"

#include <algorithm>
#include <cstdlib>

#include "lsthelp/fullscreen/file_dialog.h"
#include "platform/file_lookup.h"
#include "platform/std_streams.h"

namespace lsthelp {

namespace {
// Progress windows, inside their frames.
constexpr int kLeft = 19, kTop = 8, kRight = 60;
constexpr int kNumberColumn = 11;
// The line number reaches the terminal this often at most: the passes run
// faster than a terminal can follow.
constexpr auto kRepaint = std::chrono::milliseconds(50);
constexpr uint64_t kClockEvery = 256;  // lines between looks at the clock

void Interruptible(textmode::Display& d, bool on) {
  if (d.interrupt_key) d.interrupt_key(on);
}
}  // namespace

bool FullScreenFrontEnd::GetFileNames(FileNames& names) {
  names.input = input_;
  names.output = output_;
  if (platform::names_existing_file(names.input) && !names.output.empty()) return true;
  int status = RunFileNameDialog(d_, names);
  if (status == kDialogDone) return true;
  if (status == kDialogKeysEnded) {
    std::fputs("No file names given before the end of the input\n", messages_);
  } else {
    std::fprintf(messages_, "Failed to init EntryScreen. Status = %d\n", status);
  }
  return false;
}

void FullScreenFrontEnd::OpenProgress(const char* title, std::vector<std::string> rows) {
  textmode::close_window(d_.screen, progress_);
  rows_ = std::move(rows);
  progress_ = textmode::make_window(kLeft, kTop, kRight, kTop + int(rows_.size()) - 1, title,
                                    ColoursFor(d_).window);
  textmode::open_window(d_.screen, progress_);
  textmode::hide_cursor(d_.screen);
  for (size_t i = 0; i < rows_.size(); ++i)
    textmode::window_write(d_.screen, progress_, int(i) + 1, 1, rows_[i]);
  last_ = 0;
  digits_.clear();
  Present();
}

void FullScreenFrontEnd::Present() {
  if (d_.present) d_.present(d_.screen);
  presented_ = std::chrono::steady_clock::now();
}

void FullScreenFrontEnd::ShowPassOne(const FileNames& names) {
  // Ctrl-C ends a long conversion as an interrupt does.
  Interruptible(d_, true);
  OpenProgress("Pass 1", {"Input   : " + names.input, "Output  : " + names.output, "Line #  : "});
}

void FullScreenFrontEnd::ShowLineNumber(uint64_t line_count) {
  // Called for every line of both passes: the next number is counted up in
  // place and only the cells that change are written.
  if (!progress_.is_open) return;
  size_t changed = 0;
  size_t before = digits_.size();
  if (line_count == last_ + 1 && !digits_.empty()) {
    changed = digits_.size();
    while (changed > 0 && digits_[changed - 1] == '9') digits_[--changed] = '0';
    if (changed == 0) digits_.insert(digits_.begin(), '1');
    else ++digits_[--changed];
  } else {
    digits_ = std::to_string(line_count);
  }
  last_ = line_count;
  // Straight into the cells of the number row, up to the window's right edge.
  const int row = progress_.top + int(rows_.size()) - 1;
  const int first = progress_.left + kNumberColumn - 1;
  const size_t end = std::max(before, digits_.size());  // blanks where a longer number stood
  for (size_t i = changed; i < end && first + int(i) <= progress_.right; ++i)
    d_.screen.at(row, first + int(i)).ch = i < digits_.size() ? uint8_t(digits_[i]) : uint8_t(' ');
  if (++since_check_ < kClockEvery) return;
  since_check_ = 0;
  if (std::chrono::steady_clock::now() - presented_ >= kRepaint) Present();
}

void FullScreenFrontEnd::ShowPassTwo(const FileNames& names, uint64_t pass_one_lines) {
  OpenProgress("Pass 2", {"Input   : " + names.input, "Output  : " + names.output,
                          "# Lines : " + std::to_string(pass_one_lines), "Line #  : "});
}

void FullScreenFrontEnd::ShowClosing(const std::vector<std::string>& closing) {
  std::vector<std::string> rows(rows_.begin(), rows_.end() - 1);
  rows.insert(rows.end(), closing.begin(), closing.end());
  if (rows.size() != rows_.size()) {
    OpenProgress("", rows);
  } else {
    // The closing text replaces the number row whole, leaving no digits behind.
    textmode::window_clear_row(d_.screen, progress_, int(rows.size()));
    textmode::window_write(d_.screen, progress_, int(rows.size()), 1, rows.back());
  }
  textmode::set_window_title(d_.screen, progress_, "Any key to continue");
  Interruptible(d_, false);
  textmode::read_key(d_);
  textmode::close_window(d_.screen, progress_);
  Present();
}

void FullScreenFrontEnd::ShowFinished(uint32_t highest_topic) {
  ShowClosing({"Last Topic : " + std::to_string(highest_topic)});
  // Too long for the window: it is shown with the console text, after the screen.
  if (!Note().empty()) std::fprintf(messages_, "%s\n", Note().c_str());
}

HeldMessages::HeldMessages() {
  stream_ = std::tmpfile();
  if (!stream_) stream_ = open_memstream(&memory_, &memory_size_);
  if (!stream_) stream_ = stdout;
}

HeldMessages::~HeldMessages() {
  if (stream_ && stream_ != stdout) std::fclose(stream_);
  std::free(memory_);
}

void HeldMessages::WriteTo(std::FILE* out) {
  if (stream_ == stdout) return;
  std::fflush(stream_);
  if (memory_ || memory_size_) {
    std::fwrite(memory_, 1, memory_size_, out);
  } else {
    std::rewind(stream_);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, stream_)) > 0) std::fwrite(buf, 1, n, out);
  }
  std::fflush(out);
  std::fclose(stream_);
  stream_ = nullptr;
}

int RunFullScreen(textmode::Display& display, const std::string& input, const std::string& output,
                  std::FILE* messages) {
  platform::hold_closed_standard_streams();
  FullScreenFrontEnd front_end(display, input, output, messages);
  Conversion c(front_end);
  c.messages = messages;
  if (!StartConversion(c) || !PassOne(c) || !PassTwo(c)) return c.error;
  FinishConversion(c);
  return 0;
}

}  // namespace lsthelp
