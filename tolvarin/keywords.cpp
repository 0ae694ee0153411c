#include "tolvarin/keywords.h"

#include <algorithm>
#include <cstring>

#include "platform/short_copy.h"

namespace tolvarin {

namespace {

// Replaces every " - " by ";" in place, left to right. The hyphens are
// found with memchr; the text between them moves down in whole runs.
void DashesToSemicolons(std::string& s) {
  char* p = &s[0];
  const size_t n = s.size();
  size_t out = 0, in = 0;  // text before `in` is done; it ends at `out`
  for (size_t from = 1; from + 1 < n;) {
    const void* hit = std::memchr(p + from, '-', n - 1 - from);
    if (!hit) break;
    size_t at = size_t(static_cast<const char*>(hit) - p);
    if (p[at - 1] != ' ' || p[at + 1] != ' ' || at - 1 < in) {
      from = at + 1;
      continue;
    }
    std::memmove(p + out, p + in, at - 1 - in);
    out += at - 1 - in;
    p[out++] = ';';
    in = at + 2;
    from = in + 1;
  }
  std::memmove(p + out, p + in, n - in);
  s.resize(out + n - in);
}

// "INT xx" in columns 1-6 with a blank in column 7.
bool HasIntPrefix(const std::string& t) {
  return t.size() >= 7 && t.compare(0, 4, "INT ") == 0 && t[6] == ' ';
}

// Writes into room made beforehand: the keywords are a dozen short pieces
// for every topic of the list.
struct Pen {
  char* p;
  void put(std::string_view s) {
    platform::copy_short(p, s.data(), s.size());
    p += s.size();
  }
  void put(char c) { *p++ = c; }
};

// The most one register's keywords take (twice the entry text of 96 bytes).
constexpr size_t kRegisterRoom = 2 * 96;

// The keywords of one register, "AH = 30;INT 21 AH = 30;21 30;": the entry
// text "INT xx" + template + value ";" xx " " value ";" is written first
// (for AL without the "--" of its value), then the register text taken from
// it is put in front.
void PutRegisterKeywords(const Tolvarin& st, Pen& w, std::string_view xx, char reg,
                         std::string_view value) {
  // Built on the stack: the template is at most a few characters.
  char e[96];
  size_t n = 0;
  auto put = [&](std::string_view s) {
    s = s.substr(0, std::min(s.size(), sizeof e - n));
    platform::copy_short(e + n, s.data(), s.size());
    n += s.size();
  };
  put("INT ");
  put(xx);
  size_t templ = n;
  put(st.set.RegisterTemplate);
  if (templ + 2 < n) e[templ + 2] = reg;
  put(value);
  put(";");
  put(xx);
  put(" ");
  put(value);
  put(";");
  if (reg == 'L') {  // the "--" of the AL value
    size_t at = std::min(n, size_t(st.set.RegisterBlanks + 10));
    size_t cut = std::min<size_t>(2, n - at);
    std::memmove(e + at, e + at + cut, n - at - cut);
    n -= cut;
  }
  std::string_view entry(e, n);
  size_t len = st.set.RegisterBlanks + (reg == 'X' ? 8 : 6);
  w.put(entry.substr(std::min<size_t>(7, entry.size()), len));
  w.put(entry);
}

void PutCategoryKeywords(const Tolvarin& st, Pen& w, char kind) {
  if (kind == kTitlePage || kind == '-') return;
  w.put(kind);
  w.put(kind >= 'A' && kind <= 'Z' ? "!;" : ";");
  const std::string& keys = st.CategoryKeys.Get(kind);
  if (!keys.empty()) {
    w.put(keys);
    w.put(';');
  }
}

}  // namespace


void BuildKeywords(const Tolvarin& st, const std::string& title, char kind,
                   std::string& keywords, std::string& displayed) {
  std::string& w = keywords;
  // Room for every piece; cut to what was written at the end.
  w.resize(4 + st.CategoryKeys.Get(kind).size() + 10 + 2 * kRegisterRoom + 2 * title.size());
  Pen pen{&w[0]};
  PutCategoryKeywords(st, pen, kind);
  const std::string_view t(title);
  if (HasIntPrefix(title) && title.size() > 14 && title[11] == ' ' &&
      title.compare(12, 2, "- ") == 0) {
    displayed.resize(title.size() + 4);
    Pen shown{&displayed[0]};
    shown.put("{{");
    shown.put(t.substr(0, 6));
    shown.put("}}");
    shown.put(t.substr(6));
    std::string_view xx = t.substr(4, 2);
    std::string_view ahal = t.substr(7, 4);
    pen.put("INT ");
    pen.put(xx);
    pen.put(';');
    pen.put(xx);
    pen.put(';');
    if (ahal != "----") {
      if (ahal[2] == '-') {
        PutRegisterKeywords(st, pen, xx, 'H', ahal.substr(0, 2));
      } else if (ahal[0] == '-') {
        PutRegisterKeywords(st, pen, xx, 'L', ahal);
      } else {
        // X is inserted first and H in front of it.
        PutRegisterKeywords(st, pen, xx, 'H', ahal.substr(0, 2));
        PutRegisterKeywords(st, pen, xx, 'X', ahal);
      }
    }
    pen.put(t.substr(14));
  } else {
    displayed = title;
    if (HasIntPrefix(title) && title.size() == 11 && title.compare(7, 4, "List") == 0) {
      pen.put("INT ");
      pen.put(t.substr(4, 2));
      pen.put(';');
      pen.put(t.substr(4, 2));
      pen.put(';');
    }
    pen.put(t);
  }
  w.resize(size_t(pen.p - w.data()));
  DashesToSemicolons(w);
}

}  // namespace tolvarin
