#include "lsthelp/entry_header.h"

#include <algorithm>
#include <cstring>

#include "listformat/line_kinds.h"
#include "lsthelp/text.h"

namespace lsthelp {

using listformat::column;

namespace {
constexpr Separators kComma(","), kSlash("/"), kEquals("="), kQuote("\""), kBlankOrQuote(" \"");
// Because "h" is one, the hexadecimal suffix of a value is dropped.
constexpr Separators kValueSeparators("\"=h");

std::string_view RStripBlanks(std::string_view s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

// "REG=value" parts of a reference: the register name before "=", the value
// after it without quotes and the "h" suffix.
std::string_view RegisterOf(std::string_view part) {
  return Trim(Word(part, 1, kEquals)).substr(0, kRegSize);
}
std::string_view ValueOf(std::string_view part) {
  return Trim(Word(part, 2, kValueSeparators));
}
}  // namespace

bool IsBlankIntNo(const EntryHeader& h) { return std::string_view(h.IntNo) == "  "; }
bool IsBlankAX(const EntryHeader& h) { return std::string_view(h.AX) == "    "; }
bool IsBlankReg(const EntryHeader& h) { return std::string_view(h.Reg) == "  "; }

EntryHeader ParseDividerLine(std::string_view line) {
  auto col = [line](size_t c) { return column(line, c, '-'); };
  EntryHeader h;
  const char int_no[2] = {col(11), col(12)};
  h.IntNo = std::string_view(int_no, 2);
  char ax[4] = {' ', ' ', ' ', ' '};  // AH, then AL
  if (col(13) != '-') {
    ax[0] = col(13), ax[1] = col(14);
    if (col(15) == '-') ax[2] = ax[3] = '0';
    else ax[2] = col(15), ax[3] = col(16);
  }
  if (col(17) != '-') {
    const char reg[2] = {col(17), col(18)};
    const char value[4] = {col(19), col(20), col(21), col(22)};
    h.Reg = std::string_view(reg, 2);
    if (col(21) == '-') {
      h.RegValue = std::string_view(value, 2);
      if (h.Reg == "AL") {
        ax[2] = value[0], ax[3] = value[1];
        h.Reg = "  ";
        h.RegValue = "    ";
        if (ax[0] == ' ' && ax[1] == ' ') ax[0] = ax[1] = '0';
      }
    } else {
      h.RegValue = std::string_view(value, 4);
    }
  }
  h.AX = std::string_view(ax, 4);
  return h;
}

void SetTitle(EntryHeader& h, std::string_view title_line) {
  h.Title = title_line.size() < 10 ? std::string_view() : title_line.substr(9);
}

void SetRegister(EntryHeader& h, std::string_view reg, std::string_view value) {
  // The fields keep their first characters, so "4C00" and "00" stays "4C00".
  char buf[kRegValueSize + 2];
  auto join = [&buf](std::string_view a, std::string_view b) {
    a = a.substr(0, kRegValueSize);
    b = b.substr(0, 2);
    CopyBytes(CopyBytes(buf, a), b);
    return std::string_view(buf, a.size() + b.size());
  };
  if (reg == "AX") {
    h.AX = value;
  } else if (reg == "AH") {
    h.AX = join(value, "00");
  } else if (reg == "AL") {
    h.AX = join("00", value);
  } else {
    h.Reg = reg;
    h.RegValue = value.size() == 2 ? join(value, "  ") : value;
  }
}

size_t ParseSeeAlsoListInto(std::string_view text, std::vector<EntryHeader>& pool) {
  size_t count = 0;
  std::string_view last_reg;  // a view into `text`, or empty
  for (size_t at = 0;;) {
    std::string_view item = Trim(NextWord(text, at, kComma));
    if (item.empty()) break;
    if (count == pool.size()) pool.emplace_back();
    EntryHeader& h = pool[count++];
    // Back to a blank header; most fields of a reused one are blank already.
    h = EntryHeader();
    if (item.find('"') != std::string_view::npos) h.Title = Word(item, 2, kQuote);
    size_t part = 0;
    std::string_view p1 = Trim(NextWord(item, part, kSlash));
    std::string_view p2 = Trim(NextWord(item, part, kSlash));
    std::string_view p3 = Trim(NextWord(item, part, kSlash));
    if (!p1.empty() && p1[0] == 'I') {
      h.IntNo = Word(p1, 2, kBlankOrQuote);
      last_reg = {};
    } else {
      std::string_view reg, value;
      // The first two words at "=": one word alone is a bare value.
      size_t eq = 0;
      std::string_view first = NextWord(p1, eq, kEquals);
      bool bare = !first.empty() && NextWord(p1, eq, kEquals).empty();
      if (bare) {
        // A bare value names the register of the item before it again; a
        // first item has no item before it and starts from a blank header.
        reg = last_reg;
        if (count > 1) {
          const EntryHeader& previous = pool[count - 2];
          h.IntNo = previous.IntNo;
          h.AX = previous.AX;
          h.Reg = previous.Reg;
        }
        value = Trim(Word(p1, 1, kValueSeparators));
      } else {
        reg = Trim(first).substr(0, kRegSize);  // RegisterOf(p1)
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
      h.Reg = RegisterOf(p3);
      h.RegValue = ValueOf(p3);
    }
  }
  return count;
}

std::vector<EntryHeader> ParseSeeAlsoList(std::string_view text) {
  std::vector<EntryHeader> result;
  result.resize(ParseSeeAlsoListInto(text, result));
  return result;
}

uint32_t FindTopic(const EntryHeader& ref, const EntryList& entries) {
  // RegValue is compared without trailing blanks: a reference stores an
  // 8-bit value as "01  ", a divider line as "01", and both must meet.
  std::string_view ref_value = RStripBlanks(ref.RegValue);
  for (const EntryHeader& e : entries) {
    if (e.AX != ref.AX || e.Reg != ref.Reg || RStripBlanks(e.RegValue) != ref_value) continue;
    if (!ref.Title.empty() && e.Title.view().find(ref.Title) == std::string_view::npos) continue;
    return e.Topic;
  }
  return 0;
}

namespace {
// Builds a short text from pieces in a fixed buffer.
struct Form {
  explicit Form(char* out) : start(out), p(out) {}
  Form& add(std::string_view s) {
    p = CopyBytes(p, s);
    return *this;
  }
  Form& add(char c) {
    *p++ = c;
    return *this;
  }
  size_t size() const { return size_t(p - start); }
  char* start;
  char* p;
};
}  // namespace

size_t TopicNameInto(const EntryHeader& h, char* out) {
  Form f(out);
  f.add("INT = ").add(h.IntNo);
  if (!IsBlankAX(h)) f.add(" / AX = ").add(h.AX);
  if (!IsBlankReg(h)) f.add(" / ").add(h.Reg).add(" = ").add(h.RegValue);
  return std::min(f.size(), kMaxText);
}

std::string TopicName(const EntryHeader& h) {
  char buf[kFormRoom];
  return std::string(buf, TopicNameInto(h, buf));
}

size_t IndexLineTextInto(const EntryHeader& h, char* out) {
  Form f(out);
  if (!IsBlankAX(h)) f.add("AX=").add(h.AX).add(' ');
  if (!IsBlankReg(h)) f.add(h.Reg).add('=').add(h.RegValue).add(' ');
  if (!h.Title.empty()) {
    f.p += ExpandTabsInto(h.Title, f.p);
    f.add(' ');
  }
  return std::min(f.size(), kMaxText);
}

std::string IndexLineText(const EntryHeader& h) {
  char buf[kFormRoom];
  return std::string(buf, IndexLineTextInto(h, buf));
}

size_t LinkTextInto(const EntryHeader& ref, char* out) {
  Form f(out);
  if (!IsBlankIntNo(ref)) f.add("INT ").add(ref.IntNo);
  if (!IsBlankAX(ref)) f.add(" AX=").add(ref.AX);
  if (!IsBlankReg(ref)) f.add(' ').add(ref.Reg).add('=').add(ref.RegValue);
  f.add(' ').add(ref.Title);
  std::string_view t = Trim(std::string_view(out, f.size()));
  size_t n = std::min(t.size(), kMaxText);
  if (n > 0) std::memmove(out, t.data(), n);
  return n;
}

std::string LinkText(const EntryHeader& ref) {
  char buf[kFormRoom];
  return std::string(buf, LinkTextInto(ref, buf));
}

}  // namespace lsthelp
