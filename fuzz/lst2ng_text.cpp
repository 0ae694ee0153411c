// LST2NG's text lines: the one pass that marks keywords and expands tabs
// must give what MarkKeywords and ExpandTabs4 give one after the other,
// with as many empty lines before the line. Each line lies as the line
// reader hands it out, with stale bytes (tabs and colons) after it.
#include "fuzz/fuzz_support.h"
#include "lst2ng/conversion.h"

namespace {

// Converts `line` with `convert`; returns the text and counts the empty
// lines written before it.
template <typename Convert>
std::string converted(lst2ng::OutputFile& f, size_t& empty_lines, Convert convert) {
  uint64_t before = f.out.bytes();
  std::string text(convert());
  empty_lines = size_t(f.out.bytes() - before) / 2;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static lst2ng::RunState st;
  static lst2ng::OutputFile f;
  static const bool attached = (f.out.attach(fuzz::null_fd()), true);
  (void)attached;
  constexpr unsigned kBoth = platform::LineInput::kTab | platform::LineInput::kColon;
  std::string buffer;
  std::string marked, expanded;
  for (std::string_view piece : fuzz::lines(fuzz::as_text(data, size))) {
    std::string_view line = piece.substr(0, lst2ng::kTextCapacity);
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    buffer.assign(line);
    for (size_t i = 0; i < platform::LineInput::kReadPast; ++i) buffer += "\t:"[i % 2];
    std::string_view read = std::string_view(buffer).substr(0, line.size());
    size_t one_pass_lines, two_step_lines;
    std::string one_pass = converted(f, one_pass_lines, [&] { return lst2ng::ConvertLine(st, f, read, kBoth); });
    std::string two_steps = converted(f, two_step_lines, [&] {
      return lst2ng::ExpandTabs4(lst2ng::MarkKeywords(st, f, line, marked), expanded);
    });
    fuzz::expect(one_pass == two_steps, "ConvertLine is MarkKeywords, then ExpandTabs4");
    fuzz::expect(one_pass_lines == two_step_lines, "as many empty lines before the line");
    fuzz::expect(one_pass.size() <= lst2ng::kTextCapacity, "a converted line keeps the capacity");
  }
  return 0;
}
