#include "lsthelp/entry_header.h"

#include "listformat/line_kinds.h"
#include "lsthelp/text.h"

namespace lsthelp {

using listformat::column;
using listformat::columns;

namespace {
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kValueSeparators = "\"=h";

std::string_view RStripBlanks(std::string_view s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

// "REG=value" parts of a reference: the register name before "=", the value
// after it without quotes and the "h" suffix.
std::string RegisterOf(std::string_view part) {
  return Cap(Trim(Word(part, 1, "=")), kRegSize);
}
std::string ValueOf(std::string_view part) {
  return std::string(Trim(Word(part, 2, kValueSeparators)));
}
}  // namespace

bool IsBlankIntNo(const EntryHeader& h) { return h.IntNo == "  "; }
bool IsBlankAX(const EntryHeader& h) { return h.AX == "    "; }
bool IsBlankReg(const EntryHeader& h) { return h.Reg == "  "; }

bool IsDividerLine(std::string_view line) {
  return !line.empty() && Word(line, 1, kHexDigits) == "----------";
}

EntryHeader ParseDividerLine(std::string_view line) {
  EntryHeader h;
  h.IntNo = columns(line, 11, 12);
  std::string ah = "  ", al = "  ";
  if (column(line, 13, '-') != '-') {
    ah = columns(line, 13, 14);
    al = column(line, 15, '-') == '-' ? "00" : columns(line, 15, 16);
  }
  if (column(line, 17, '-') != '-') {
    h.Reg = columns(line, 17, 18);
    if (column(line, 21, '-') == '-') {
      h.RegValue = columns(line, 19, 20);
      if (h.Reg == "AL") {
        al = h.RegValue;
        h.Reg = "  ";
        h.RegValue = "    ";
        if (ah == "  ") ah = "00";
      }
    } else {
      h.RegValue = columns(line, 19, 22);
    }
  }
  h.AX = ah + al;
  return h;
}

void SetTitle(EntryHeader& h, std::string_view title_line) {
  h.Title = title_line.size() < 10 ? std::string() : Cap(title_line.substr(9), kTitleSize);
}

void SetRegister(EntryHeader& h, std::string_view reg, std::string_view value) {
  if (reg == "AX") {
    h.AX = Cap(value, kAXSize);
  } else if (reg == "AH") {
    h.AX = Cap(std::string(value) + "00", kAXSize);
  } else if (reg == "AL") {
    h.AX = Cap("00" + std::string(value), kAXSize);
  } else {
    h.Reg = Cap(reg, kRegSize);
    h.RegValue = Cap(value.size() == 2 ? std::string(value) + "  " : std::string(value), kRegValueSize);
  }
}

std::vector<EntryHeader> ParseSeeAlsoList(std::string_view text) {
  std::vector<EntryHeader> result;
  std::string last_reg;
  for (size_t i = 1;; ++i) {
    std::string_view item = Trim(Word(text, i, ","));
    if (item.empty()) break;
    EntryHeader h;
    h.Title = Cap(Word(item, 2, "\""), kTitleSize);
    std::string_view p1 = Trim(Word(item, 1, "/"));
    std::string_view p2 = Trim(Word(item, 2, "/"));
    std::string_view p3 = Trim(Word(item, 3, "/"));
    if (!p1.empty() && p1[0] == 'I') {
      h.IntNo = Cap(Word(p1, 2, " \""), kIntNoSize);
      last_reg.clear();
    } else {
      std::string reg, value;
      if (WordCount(p1, "=") == 1) {
        // A bare value names the register of the item before it again; a
        // first item has no item before it and starts from a blank header.
        reg = last_reg;
        if (!result.empty()) {
          h.IntNo = result.back().IntNo;
          h.AX = result.back().AX;
          h.Reg = result.back().Reg;
        }
        value = std::string(Trim(Word(p1, 1, kValueSeparators)));
      } else {
        reg = RegisterOf(p1);
        last_reg = reg;
        value = ValueOf(p1);
      }
      SetRegister(h, reg, value);
    }
    if (!p2.empty()) {
      std::string reg = RegisterOf(p2);
      last_reg = reg;
      SetRegister(h, reg, ValueOf(p2));
    }
    if (!p3.empty()) {
      h.Reg = RegisterOf(p3);
      h.RegValue = Cap(ValueOf(p3), kRegValueSize);
    }
    result.push_back(std::move(h));
  }
  return result;
}

uint32_t FindTopic(const EntryHeader& ref, const EntryList& entries) {
  // RegValue is compared without trailing blanks: a reference stores an
  // 8-bit value as "01  ", a divider line as "01", and both must meet.
  std::string_view ref_value = RStripBlanks(ref.RegValue);
  for (const EntryHeader& e : entries) {
    if (e.AX != ref.AX || e.Reg != ref.Reg || RStripBlanks(e.RegValue) != ref_value) continue;
    if (!ref.Title.empty() && e.Title.find(ref.Title) == std::string::npos) continue;
    return e.Topic;
  }
  return 0;
}

std::string TopicName(const EntryHeader& h) {
  std::string s = "INT = " + h.IntNo;
  if (!IsBlankAX(h)) s += " / AX = " + h.AX;
  if (!IsBlankReg(h)) s += " / " + h.Reg + " = " + h.RegValue;
  return Cap(s, kMaxText);
}

std::string IndexLineText(const EntryHeader& h) {
  std::string s;
  if (!IsBlankAX(h)) s += "AX=" + h.AX + " ";
  if (!IsBlankReg(h)) s += h.Reg + "=" + h.RegValue + " ";
  if (!h.Title.empty()) s += ExpandTabs(h.Title) + " ";
  return Cap(s, kMaxText);
}

std::string LinkText(const EntryHeader& ref) {
  std::string s;
  if (!IsBlankIntNo(ref)) s = "INT " + ref.IntNo;
  if (!IsBlankAX(ref)) s += " AX=" + ref.AX;
  if (!IsBlankReg(ref)) s += " " + ref.Reg + "=" + ref.RegValue;
  s += " " + ref.Title;
  return Cap(Trim(s), kMaxText);
}

}  // namespace lsthelp
