#include "tolvarin/rtf_writer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/file_lookup.h"
#include "tolvarin/text_ops.h"

namespace tolvarin {

bool CreateRtf(Tolvarin& st, RtfFile& f, const std::string& name) {
  f.name = name;
  if (f.out.create(st.set.OutPath + name) != 0)
    return Fail(st, kExitFatal, "Error craeting " + st.set.OutPath + name);
  f.out.line("{\\rtf1\\pc \\deff1{\\fonttbl{\\f0\\f" + st.set.headerFont + ";}");
  f.out.line("{\\f1\\f" + st.set.textFont + ";}}");
  f.out.line("{\\colortbl \\red255\\green0\\blue0;\\red0\\green0\\blue0;");
  f.out.line("\\red0\\green0\\blue255;\\red255\\green255\\blue255;}");
  f.out.line("\\plain" + st.set.TextSize + "\\pard\\keep");
  return true;
}

bool CreateBodyRtf(Tolvarin& st, RtfFile& f) {
  std::string name = "MERVAK" + std::to_string(st.body_counter) + ".RTF";
  if (!CreateRtf(st, f, name)) return false;
  st.hpj.line(name);
  ++st.body_counter;
  return true;
}

void CloseRtf(RtfFile& f) {
  if (!f.out.is_open()) return;
  f.out.line("}");
  f.out.close();
}

namespace {

struct EscapeTable {
  bool special[256] = {};
  EscapeTable() {
    for (int c = 128; c < 256; ++c) special[c] = true;
    special[int('\\')] = special[int('{')] = special[int('}')] = true;
  }
};
const EscapeTable kEscape;

bool NeedsEscape(char c) { return kEscape.special[static_cast<unsigned char>(c)]; }

void AppendEscaped(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  size_t i = 0;
  while (i < text.size()) {
    size_t run = i;
    while (run < text.size() && !NeedsEscape(text[run])) ++run;
    out.append(text.data() + i, run - i);
    if (run == text.size()) break;
    unsigned char u = static_cast<unsigned char>(text[run]);
    if (u >= 128) {
      char esc[4] = {'\\', '\'', hex[u >> 4], hex[u & 15]};
      out.append(esc, 4);
    } else {
      char esc[2] = {'\\', char(u)};
      out.append(esc, 2);
    }
    i = run + 1;
  }
}

}  // namespace

std::string EscapeRtf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  AppendEscaped(out, text);
  return out;
}

bool ReadRtfLine(platform::TextInput& in, std::string& line) {
  if (!in.read_line_bulk(line)) {
    line.clear();
    return false;
  }
  // Most lines need no escape; the others swap buffers with a scratch
  // string, so neither allocates again.
  size_t first = 0;
  while (first < line.size() && !NeedsEscape(line[first])) ++first;
  if (first == line.size()) return true;
  static std::string scratch;
  scratch.assign(line, 0, first);
  AppendEscaped(scratch, std::string_view(line).substr(first));
  line.swap(scratch);
  return true;
}

void WritePar(RtfFile& f, std::string_view text) {
  f.out.write("\\par ");
  f.out.line(text);
}

std::string ExpandTabs(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') {
      out.append(8 - out.size() % 8, ' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void WriteJump(RtfFile& f, std::string_view text, std::string_view id) {
  f.out.write("\\par {\\uldb ");
  if (text.find('\t') == std::string_view::npos) f.out.write(text);
  else f.out.write(ExpandTabs(text));
  f.out.write("}{\\v ");
  f.out.write(id);
  f.out.line("}");
}

void WriteTabStops(const Tolvarin& st, RtfFile& f, int n) {
  std::string line;
  for (int i = 1; i <= n; ++i)
    line += "\\tx" + std::to_string(int64_t(i) * st.set.deciPoints * 9356 / 1000);
  f.out.line(line);
}

namespace {

void WriteFootnote(RtfFile& f, char mark, const std::string& text) {
  char head[] = "x{\\footnote{x} ";
  head[0] = head[12] = mark;
  f.out.write(head);
  f.out.write(text);
  f.out.line("}");
}

// Replaces every " - " by ";" in place, left to right.
void DashesToSemicolons(std::string& s) {
  size_t at = s.find(" - ");
  if (at == std::string::npos) return;
  size_t out = at;
  size_t in = at;
  for (;;) {
    std::memmove(&s[out], &s[in], at - in);  // the text before this " - ", moved down
    out += at - in;
    s[out++] = ';';
    in = at + 3;
    at = s.find(" - ", in);
    if (at == std::string::npos) break;
  }
  std::memmove(&s[out], &s[in], s.size() - in);
  s.resize(out + s.size() - in);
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
  size_t start = w.size();
  w += "INT ";
  w += xx;
  size_t templ = w.size();
  w += st.set.RegisterTemplate;
  w[templ + 2] = reg;
  w += value;
  w += ';';
  w += xx;
  w += ' ';
  w += value;
  w += ';';
  if (reg == 'L') w.erase(start + st.set.RegisterBlanks + 10, 2);
  size_t len = st.set.RegisterBlanks + (reg == 'X' ? 8 : 6);
  std::string piece = w.substr(start + 7, len);
  w.insert(start, piece);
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
  std::string w;
  w.reserve(title.size() + 128);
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
  keywords.swap(w);
}

void WriteTopicHeader(Tolvarin& st, RtfFile& f, const std::string& title, const std::string& id,
                      const std::string& browse, char kind) {
  f.out.line("\\page\\pard\\keepn\\li1060\\fi-1060");
  WriteFootnote(f, '#', id);
  if (!title.empty()) WriteFootnote(f, '$', title);
  if (!browse.empty()) WriteFootnote(f, '+', browse);
  std::string keywords, displayed;
  BuildKeywords(st, title, kind, keywords, displayed);
  WriteFootnote(f, 'K', keywords);
  f.out.write("{\\f0");
  f.out.write(st.set.HeaderSize);
  f.out.write(" ");
  if (kind == kTitlePage) {
    f.out.write(st.title_head);
    f.out.write(st.title_tail);
  }
  f.out.write(displayed);
  f.out.line("}");
  f.out.line("\\par\\pard\\keep");
}

std::string CompileStamp(const std::tm& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d - %d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min);
  return buf;
}

std::string CloseTitleGaps(std::string line) {
  for (int pass = 0; pass < 2; ++pass) {
    size_t start = line.find('\t');
    char run = '\t';
    if (start == std::string::npos) {
      start = line.find("        ");
      run = ' ';
    }
    if (start == std::string::npos) continue;
    size_t end = line.find_first_not_of(run, start);
    if (end == std::string::npos) end = line.size();
    line.replace(start, end - start, "      ");
  }
  return line;
}

void BuildTitlePieces(Tolvarin& st, const std::string& line1, const std::string& line2) {
  std::string first = CloseTitleGaps(CutRtf(line1, 99));
  std::string second = CutRtf(line2, 99);
  st.title_head = "{\\keep " + first + "\r\n\\par{" + st.set.Header2Size + " " + second +
                  "\r\n\\par MERVAK.HLP compiled " + st.stamp + ".";
  st.title_tail.clear();
  if (st.set.FilterMode) st.title_tail = "    {\\ul Partial compilation.}{\\v partComp}";
  st.title_tail += "}\r\n\\par";
  if (st.set.scrollIndexTitle) st.title_tail += "\\pard";
  st.title_tail += "\r\n\\par}";
}

bool BuildTitlePage(Tolvarin& st, const std::tm& now) {
  st.stamp = CompileStamp(now);
  platform::TextInput in;
  int err = in.open(platform::find_input_file(st.set.InPath + "interrup.lst"));
  if (err != 0) err = in.open(platform::find_input_file(st.set.InPath + "interrup.a"));
  if (err != 0) {
    if (err == ENOENT || err == ENOTDIR) return Fail(st, kExitFatal, "Unable to open INTERRUP file");
    return FailIo(st, err);
  }
  std::string line1, line2;
  ReadRtfLine(in, line1);
  ReadRtfLine(in, line2);
  if (in.error() != 0) return FailIo(st, in.error());
  BuildTitlePieces(st, line1, line2);
  return true;
}

}  // namespace tolvarin
