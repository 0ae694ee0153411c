#include "lsthelp/entry_header.h"

#include <algorithm>

#include "listformat/line_kinds.h"
#include "lsthelp/text.h"

namespace lsthelp {

using listformat::column;
using listformat::columns;

namespace {
constexpr std::string_view kValueSeparators = "\"=h";

std::string_view RStripBlanks(std::string_view s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

// "REG=value" parts of a reference: the register name before "=", the value
// after it without quotes and the "h" suffix.
std::string_view RegisterOf(std::string_view part) {
  return Trim(Word(part, 1, "=")).substr(0, kRegSize);
}
std::string_view ValueOf(std::string_view part) {
  return Trim(Word(part, 2, kValueSeparators));
}
}  // namespace

bool IsBlankIntNo(const EntryHeader& h) { return std::string_view(h.IntNo) == "  "; }
bool IsBlankAX(const EntryHeader& h) { return std::string_view(h.AX) == "    "; }
bool IsBlankReg(const EntryHeader& h) { return std::string_view(h.Reg) == "  "; }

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
      if (std::string_view(h.Reg) == "AL") {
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
    h.AX.assign(value.substr(0, kAXSize));
  } else if (reg == "AH") {
    h.AX.assign(value.substr(0, kAXSize));
    h.AX.append("00", std::min<size_t>(2, kAXSize - h.AX.size()));
  } else if (reg == "AL") {
    h.AX.assign("00");
    h.AX.append(value.substr(0, kAXSize - 2));
  } else {
    h.Reg.assign(reg.substr(0, kRegSize));
    h.RegValue.assign(value.substr(0, kRegValueSize));
    if (value.size() == 2) h.RegValue.append("  ");
  }
}

std::vector<EntryHeader> ParseSeeAlsoList(std::string_view text) {
  std::vector<EntryHeader> result;
  result.reserve(4);
  std::string last_reg;
  for (size_t at = 0;;) {
    std::string_view item = Trim(NextWord(text, at, ","));
    if (item.empty()) break;
    EntryHeader h;
    h.Title = Cap(Word(item, 2, "\""), kTitleSize);
    size_t part = 0;
    std::string_view p1 = Trim(NextWord(item, part, "/"));
    std::string_view p2 = Trim(NextWord(item, part, "/"));
    std::string_view p3 = Trim(NextWord(item, part, "/"));
    if (!p1.empty() && p1[0] == 'I') {
      h.IntNo = Cap(Word(p1, 2, " \""), kIntNoSize);
      last_reg.clear();
    } else {
      std::string_view reg, value;
      if (WordCount(p1, "=") == 1) {
        // A bare value names the register of the item before it again; a
        // first item has no item before it and starts from a blank header.
        reg = last_reg;
        if (!result.empty()) {
          h.IntNo = result.back().IntNo;
          h.AX = result.back().AX;
          h.Reg = result.back().Reg;
        }
        value = Trim(Word(p1, 1, kValueSeparators));
      } else {
        reg = RegisterOf(p1);
        value = ValueOf(p1);
        last_reg = reg;
      }
      SetRegister(h, reg, value);
    }
    if (!p2.empty()) {
      std::string_view reg = RegisterOf(p2);
      SetRegister(h, reg, ValueOf(p2));
      last_reg = reg;
    }
    if (!p3.empty()) {
      h.Reg = std::string(RegisterOf(p3));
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
  std::string s = "INT = ";
  s += h.IntNo;
  if (!IsBlankAX(h)) s.append(" / AX = ").append(h.AX);
  if (!IsBlankReg(h)) s.append(" / ").append(h.Reg).append(" = ").append(h.RegValue);
  if (s.size() > kMaxText) s.resize(kMaxText);
  return s;
}

std::string IndexLineText(const EntryHeader& h) {
  std::string s;
  if (!IsBlankAX(h)) s.append("AX=").append(h.AX).push_back(' ');
  if (!IsBlankReg(h)) s.append(h.Reg).append("=").append(h.RegValue).push_back(' ');
  if (!h.Title.empty()) {
    std::string title;
    ExpandTabsTo(h.Title, title);
    s.append(title).push_back(' ');
  }
  if (s.size() > kMaxText) s.resize(kMaxText);
  return s;
}

std::string LinkText(const EntryHeader& ref) {
  std::string s;
  if (!IsBlankIntNo(ref)) s.append("INT ").append(ref.IntNo);
  if (!IsBlankAX(ref)) s.append(" AX=").append(ref.AX);
  if (!IsBlankReg(ref)) s.append(" ").append(ref.Reg).append("=").append(ref.RegValue);
  s.append(" ").append(ref.Title);
  std::string_view t = Trim(s);
  return std::string(t.substr(0, kMaxText));
}

}  // namespace lsthelp
