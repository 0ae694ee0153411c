// LST2NG's headings: every line of the input taken as an entry's title line
// under a heading style (or user formats), with the function codes of the
// divider line before it, a CONVERT.TXT table (the piece before a file
// break, when there is one) and the section check. The last bytes of the
// input choose the style and the formats.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "listformat/line_kinds.h"
#include "lst2ng/conversion.h"

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool same_but_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The codes an entry takes from the divider line before its title.
void take_codes(lst2ng::RunState& st, std::string_view divider) {
  std::string fn = listformat::columns(divider, 13, 14, ' '), sub = listformat::columns(divider, 15, 16, ' ');
  st.FunctionCode = fn == "--" ? "  " : fn;
  st.SubfunctionCode = sub == "--" ? "  " : sub;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  lst2ng::RunState st;
  int style = fdp.ConsumeIntegralInRange(0, 5);
  if (style > 0) {
    lst2ng::SetStyle(st.settings, char('0' + style));
  } else {
    st.settings.FormatFnSub = fdp.ConsumeRandomLengthString(32);
    st.settings.FormatFn = fdp.ConsumeRandomLengthString(32);
    st.settings.FormatNone = fdp.ConsumeRandomLengthString(32);
  }
  std::string text = fdp.ConsumeRemainingBytesAsString();
  std::vector<std::string_view> pieces = fuzz::split(text, fuzz::kFileBreak);
  if (pieces.size() > 1) fuzz::write_file("CONVERT.TXT", pieces[0]);
  else fuzz::remove_file("CONVERT.TXT");
  st.settings.SourceDir = fuzz::scratch_dir();
  lst2ng::LoadConvertTable(st);

  std::string heading;
  for (std::string_view line : fuzz::lines(pieces.back())) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (listformat::starts_with(line, "-----")) {
      take_codes(st, line);
      continue;
    }
    fuzz::expect(lst2ng::BuildHeading(st).size() <= lst2ng::kFormatCapacity, "a style keeps its capacity");
    lst2ng::BuildEntryHeading(st, line, heading);
    fuzz::expect(heading.size() <= lst2ng::kTextCapacity, "a heading keeps the text capacity");
    std::string normal = lst2ng::NormalizeTitle(st, line);
    fuzz::expect(normal.size() <= lst2ng::kTextCapacity, "a normalised title keeps the capacity");
    if (st.ConvertTable.empty())
      fuzz::expect(same_but_case(normal, line.substr(0, lst2ng::kTextCapacity)),
                   "without a table only the case changes");
    if (listformat::starts_with(line, "INT")) {
      fuzz::expect(heading.compare(0, 3, "Int") == 0, "an interrupt heading begins with Int");
      fuzz::expect(st.FlagLetters.size() <= 7, "flag letters are cut");
    } else {
      fuzz::expect(heading == normal, "a heading without INT is the normalised title");
    }
    // Only interrupt headings count, and a new section of them counts anew.
    bool counted = heading.compare(0, 4, "Int ") == 0;
    unsigned entries = st.EntriesInFile;
    lst2ng::SectionCheck check = lst2ng::CheckSection(st, heading);
    fuzz::expect(!check.new_section || !check.title.empty(), "a new section has a title");
    fuzz::expect(st.EntriesInFile == (counted && check.new_section ? 1 : entries + counted),
                 "entries are counted in their section");
  }
  return 0;
}
