#include "lsthelp/console/console_front_end.h"

#include <unistd.h>

#include "platform/console.h"
#include "platform/file_lookup.h"

namespace lsthelp {

namespace {

// Questions belong to the screen: when standard output is redirected (it may
// be about to receive the converted text) they go to standard error.
std::FILE* PromptStream() { return platform::stdout_is_terminal() ? stdout : stderr; }

// Asks one question; false at the end of standard input.
bool Ask(const char* prompt, std::string& answer) {
  std::FILE* out = PromptStream();
  std::fputs(prompt, out);
  std::fflush(out);
  bool got = platform::read_console_line(answer);
  // A terminal echoes the answer; from a pipe or file, show it so that the
  // next line starts on a line of its own.
  if (!platform::stdin_is_terminal()) std::fprintf(out, "%s\n", answer.c_str());
  std::fflush(out);
  return got;
}

// A terminal repaints the counter this often (and always at the end of a pass).
constexpr uint64_t kRepaintEvery = 64;
}  // namespace

bool ConsoleFrontEnd::GetFileNames(FileNames& names) {
  names.input = input_;
  names.output = output_;
  while (names.input.empty()) {
    if (!Ask("Input File : ", names.input)) {
      std::fputs("No input file named before the end of the input\n", PromptStream());
      return false;
    }
    if (!platform::names_existing_file(names.input)) {
      std::fputs("File doesn't seem to exist\n", PromptStream());
      names.input.clear();
    }
  }
  if (names.output.empty()) Ask("Output File : ", names.output);
  std::fflush(PromptStream());
  out_ = MessageStream(names);
  live_ = isatty(fileno(out_)) == 1;
  return true;
}

void ConsoleFrontEnd::StartCounter() {
  counting_ = true;
  last_ = shown_ = 0;
  std::fflush(out_);
}

void ConsoleFrontEnd::WriteCounter() {
  // On a terminal the cursor goes back to the counter's start, so the next
  // number (or an "Error on line" message) writes over it.
  std::fprintf(out_, live_ ? "%7llu\r" : "%7llu", static_cast<unsigned long long>(last_));
  shown_ = last_;
  if (live_) std::fflush(out_);
}

void ConsoleFrontEnd::EndCounterLine() {
  if (counting_ && (!live_ || shown_ != last_ || last_ == 0)) WriteCounter();
  counting_ = false;
  std::fputc('\n', out_);
}

void ConsoleFrontEnd::ShowPassOne(const FileNames&) {
  std::fputs("Pass 1 :\n", out_);
  StartCounter();
}

void ConsoleFrontEnd::ShowLineNumber(uint64_t line_count) {
  last_ = line_count;
  if (live_ && line_count % kRepaintEvery == 0) WriteCounter();
}

void ConsoleFrontEnd::ShowPassTwo(const FileNames&, uint64_t) {
  EndCounterLine();
  std::fputs("Pass 2 :\n", out_);
  StartCounter();
}

void ConsoleFrontEnd::ShowFinished(uint32_t highest_topic) {
  EndCounterLine();
  std::fprintf(out_, "Highest Topic number :%u\n", highest_topic);
  if (!Note().empty()) std::fprintf(out_, "%s\n", Note().c_str());
  std::fflush(out_);
  platform::read_console_key();
}

}  // namespace lsthelp
