// The entry boundary test and the divider line fields, line by line.
#include "fuzz/fuzz_support.h"
#include "listformat/line_kinds.h"

// Each property must hold for any bytes, including lines too short to be dividers; a broken one
// aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (std::string_view line : fuzz::lines(fuzz::as_text(data, size))) {
    listformat::DividerFields f = listformat::parse_divider(line);
    fuzz::expect(f.interrupt.size() == 2 && f.ah.size() == 2 && f.al.size() == 2 &&
                     f.reg.size() == 2 && f.reg_value.size() == 4,
                 "divider fields have their widths");
    fuzz::expect(listformat::divider_key(line).size() <= 12, "a divider key is at most 12 columns");
    // Both column numbers count, so the width is 22 - 11 + 1 = 12 whatever the line's length.
    fuzz::expect(listformat::columns(line, 11, 22).size() == 12, "columns 11-22 are 12 wide");
    if (listformat::is_section_divider(line)) {
      std::string name = listformat::section_name(line);
      fuzz::expect(name.find('-') == std::string::npos, "a section name stops at a hyphen");
    }
    // The result has no expectation to meet; the call only exercises the test on arbitrary lines.
    listformat::is_title_line(line);
  }
  return 0;
}
