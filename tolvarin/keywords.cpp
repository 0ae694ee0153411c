#include "tolvarin/keywords.h"

#include <algorithm>
#include <cstring>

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

// The keywords of one register, "AH = 30;INT 21 AH = 30;21 30;", appended
// to `w`: the entry text "INT xx" + template + value ";" xx " " value ";"
// is written first (for AL without the "--" of its value), then the
// register text taken from it is put in front.
void AppendRegisterKeywords(const Tolvarin& st, std::string& w, std::string_view xx, char reg,
                            std::string_view value) {
  // Built on the stack: the template is at most a few characters.
  char e[96];
  size_t n = 0;
  auto put = [&](std::string_view s) {
    s = s.substr(0, std::min(s.size(), sizeof e - n));
    std::memcpy(e + n, s.data(), s.size());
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
  w.append(entry.substr(std::min<size_t>(7, entry.size()), len));
  w.append(entry);
}

void AppendCategoryKeywords(const Tolvarin& st, std::string& w, char kind) {
  if (kind == kTitlePage || kind == '-') return;
  w += kind;
  w += kind >= 'A' && kind <= 'Z' ? "!;" : ";";
  const std::string& keys = st.CategoryKeys.Get(kind);
  if (!keys.empty()) {
    w += keys;
    w += ';';
  }
}

}  // namespace


void BuildKeywords(const Tolvarin& st, const std::string& title, char kind,
                   std::string& keywords, std::string& displayed) {
  displayed = title;
  std::string& w = keywords;
  w.clear();
  AppendCategoryKeywords(st, w, kind);
  if (HasIntPrefix(title) && title.size() > 14 && title[11] == ' ' &&
      title.compare(12, 2, "- ") == 0) {
    displayed.clear();
    displayed.reserve(title.size() + 4);
    displayed += "{{";
    displayed.append(title, 0, 6);
    displayed += "}}";
    displayed.append(title, 6, std::string::npos);
    std::string_view xx = std::string_view(title).substr(4, 2);
    std::string_view ahal = std::string_view(title).substr(7, 4);
    w += "INT ";
    w += xx;
    w += ';';
    w += xx;
    w += ';';
    if (ahal != "----") {
      if (ahal[2] == '-') {
        AppendRegisterKeywords(st, w, xx, 'H', ahal.substr(0, 2));
      } else if (ahal[0] == '-') {
        AppendRegisterKeywords(st, w, xx, 'L', ahal);
      } else {
        // X is inserted first and H in front of it.
        AppendRegisterKeywords(st, w, xx, 'H', ahal.substr(0, 2));
        AppendRegisterKeywords(st, w, xx, 'X', ahal);
      }
    }
    w.append(title, 14, std::string::npos);
  } else if (HasIntPrefix(title) && title.size() == 11 && title.compare(7, 4, "List") == 0) {
    w += "INT ";
    w.append(title, 4, 2);
    w += ';';
    w.append(title, 4, 2);
    w += ';';
    w += title;
  } else {
    w += title;
  }
  DashesToSemicolons(w);
}

}  // namespace tolvarin
