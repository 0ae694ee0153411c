#include "lst2ng/conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "listformat/line_kinds.h"
#include "platform/file_lookup.h"
#include "platform/short_copy.h"

namespace lst2ng {

using listformat::column;
using listformat::starts_with;

namespace {
void Cut(std::string& s, size_t capacity = kTextCapacity) {
  if (s.size() > capacity) s.resize(capacity);
}

std::string Describe(int err) { return std::strerror(err); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

char UpCase(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool IsDivider(std::string_view line) {
  return line.size() >= 5 && std::memcmp(line.data(), "-----", 5) == 0;
}

// Two columns of a divider as a code; "--" reads as none. Set in place,
// as it is for every entry.
void SetCode(std::string& to, const char* code) {
  const char* c = code[0] == '-' && code[1] == '-' ? "  " : code;
  if (to.size() != 2) to.resize(2);
  to[0] = c[0];
  to[1] = c[1];
}

// What an entry takes from the line that ends the entry before it.
struct DividerColumns {
  char category = ' ';
  char code[4] = {' ', ' ', ' ', ' '};  // columns 13 to 16

  void From(std::string_view line) {
    if (line.size() >= 16) {  // every line is looked at: the common case first
      category = line[8];
      std::memcpy(code, line.data() + 12, 4);
      return;
    }
    category = column(line, 9, ' ');
    for (size_t i = 0; i < 4; ++i) code[i] = column(line, 13 + i, ' ');
  }
  void ApplyTo(RunState& st) const {
    st.CategoryLetter = category;
    // "--" reads as no code.
    SetCode(st.FunctionCode, code);
    SetCode(st.SubfunctionCode, code + 2);
  }
};
}  // namespace

bool InputFile::Open(const std::string& designed_path) {
  Close();
  path = platform::find_input_file(designed_path);
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  open_error = fd < 0 ? errno : 0;
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
    Close();
    open_error = EISDIR;
  }
  if (fd < 0) return false;
  lines.attach(fd);
  return true;
}

void InputFile::Close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::string NextGuideFileName(RunState& st) {
  ++st.GuideFileCounter;
  char number[16];
  std::snprintf(number, sizeof number, "%03u", st.GuideFileCounter);
  return std::string("QV") + number + ".";
}

std::string DiskName(const std::string& guide_name) {
  return guide_name.substr(0, guide_name.size() - 1);
}

std::string CompiledName(const std::string& guide_name) { return guide_name + "NGO"; }

bool CreateOutput(RunState& st, OutputFile& f, const std::string& disk_name) {
  f.path = st.settings.OutputDir + disk_name;
  int err = f.out.create(f.path);
  if (err != 0) st.error = "cannot create " + f.path + ": " + Describe(err);
  return err == 0;
}

bool CheckOutput(RunState& st, const OutputFile& f) {
  if (!f.out.failed()) return true;
  if (st.error.empty()) st.error = "cannot write " + f.path + ": " + Describe(f.out.error());
  return false;
}

bool CloseOutput(RunState& st, OutputFile& f) {
  f.out.close();
  return CheckOutput(st, f);
}

bool RegisterGuideFile(RunState& st, std::string_view label, const std::string& guide_name) {
  platform::OutputWriter& qvint = st.link_script.out;
  qvint.write("   ");
  qvint.write(label);
  qvint.write("  ");
  qvint.line(CompiledName(guide_name));
  return CheckOutput(st, st.link_script);
}

bool StartGuideFile(RunState& st, OutputFile& f, const std::string& guide_name) {
  if (!CreateOutput(st, f, DiskName(guide_name))) return false;
  st.batch.out.line("CALL NGC " + guide_name);
  return CheckOutput(st, st.batch);
}

void LoadConvertTable(RunState& st) {
  st.ConvertTable.clear();
  InputFile file;
  if (!file.Open(st.settings.SourceDir + "CONVERT.TXT")) return;
  std::string_view line;
  while (st.ConvertTable.size() < 99 && file.lines.next(line)) {
    size_t bar = line.find('|');
    if (bar == std::string_view::npos || bar == 0) break;
    st.ConvertTable.emplace_back(std::string(line.substr(0, std::min<size_t>(bar, 10))),
                                 std::string(line.substr(bar + 1, 10)));
  }
}

namespace {
// NormalizeTitle of `text`, appended to `out`.
void AppendNormalized(const RunState& st, std::string_view text, std::string& out) {
  size_t start = out.size();
  text = text.substr(0, kTextCapacity);
  out.resize(start + text.size());
  // A blank stays a blank, so what follows one is read from the input.
  char* to = out.data() + start;
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen at a time: every capital lowered, then a small letter after a
  // blank (or first) raised. Letters are told by a signed compare of c - 'A'.
  auto letters = [](__m128i v, char first) {
    __m128i off = _mm_xor_si128(_mm_sub_epi8(v, _mm_set1_epi8(first)), _mm_set1_epi8(char(0x80)));
    return _mm_cmplt_epi8(off, _mm_set1_epi8(char(0x80 + 26)));
  };
  const __m128i case_bit = _mm_set1_epi8(32), blank = _mm_set1_epi8(' ');
  for (; i + 16 <= text.size(); i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    __m128i before = i == 0 ? _mm_or_si128(_mm_slli_si128(v, 1), _mm_cvtsi32_si128(' '))
                            : _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i - 1));
    v = _mm_add_epi8(v, _mm_and_si128(letters(v, 'A'), case_bit));
    __m128i raise = _mm_and_si128(letters(v, 'a'), _mm_cmpeq_epi8(before, blank));
    v = _mm_sub_epi8(v, _mm_and_si128(raise, case_bit));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v);
  }
#endif
  for (; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool after_blank = i == 0 || text[i - 1] == ' ';
    c = static_cast<unsigned char>(c + (unsigned(c - 'A') < 26 ? 32 : 0));
    c = static_cast<unsigned char>(c - (after_blank && unsigned(c - 'a') < 26 ? 32 : 0));
    to[i] = char(c);
  }
  for (const auto& [from, to] : st.ConvertTable) {
    size_t at = out.find(from, start);
    if (at == std::string::npos) continue;
    out.replace(at, from.size(), to);
    if (out.size() - start > kTextCapacity) out.resize(start + kTextCapacity);
  }
}
}  // namespace

std::string NormalizeTitle(const RunState& st, std::string_view text) {
  std::string s;
  AppendNormalized(st, text, s);
  return s;
}

namespace {
// BuildHeading, appended to `out`: the first "%f", "%s" and "%c" of the
// format are filled in.
void AppendStyle(const RunState& st, std::string& out) {
  auto blank = [](const std::string& code) { return code.size() == 2 && code[0] == ' ' && code[1] == ' '; };
  bool has_fn = !blank(st.FunctionCode);
  bool has_sub = !blank(st.SubfunctionCode);
  std::string_view format = has_fn && has_sub ? st.settings.FormatFnSub
                            : has_fn          ? st.settings.FormatFn
                                              : st.settings.FormatNone;
  format = format.substr(0, kFormatCapacity);
  // Built on the stack and appended once, cut to the capacity: only the
  // first kFormatCapacity characters are kept, so the rest need not be made.
  char built[kFormatCapacity + 48];
  size_t n = 0;
  auto put = [&](const char* text, size_t len) {
    len = std::min(len, kFormatCapacity - n);
    platform::copy_short(built + n, text, len);
    n += len;
  };
  bool filled[3] = {false, false, false};
  size_t literal = 0;  // start of the text not yet copied
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%') continue;
    int kind = format[i + 1] == 'f' ? 0 : format[i + 1] == 's' ? 1 : format[i + 1] == 'c' ? 2 : -1;
    if (kind < 0 || filled[kind]) continue;
    filled[kind] = true;
    put(format.data() + literal, i - literal);
    const std::string& field = kind == 0 ? st.FunctionCode : kind == 1 ? st.SubfunctionCode : st.FlagLetters;
    put(field.data(), field.size());
    literal = ++i + 1;
  }
  put(format.data() + literal, format.size() - literal);
  out.append(built, n);
}
}  // namespace

std::string BuildHeading(const RunState& st) {
  std::string s;
  AppendStyle(st, s);
  return s;
}

void BuildEntryHeading(RunState& st, std::string_view title, std::string& heading) {
  heading.clear();
  if (!starts_with(title, "INT")) {
    AppendNormalized(st, title, heading);
    return;
  }
  heading += "Int";
  for (size_t col = 4; col <= 6; ++col) heading += column(title, col, ' ');
  std::string_view rest = title.size() > 6 ? title.substr(6) : std::string_view();
  std::string_view description = rest;
  st.FlagLetters.clear();
  size_t dash = rest.find('-');
  if (dash != std::string_view::npos) {
    std::string_view flags = rest.substr(0, std::min<size_t>(dash + 1, 9));
    if (flags.size() > 2) st.FlagLetters.assign(flags.substr(0, flags.size() - 2));
    description = rest.substr(dash + 1);
  }
  AppendStyle(st, heading);
  AppendNormalized(st, description, heading);
  Cut(heading);
}

std::string HeadingOf(RunState& st, std::string_view title) {
  std::string heading;
  BuildEntryHeading(st, title, heading);
  return heading;
}

SectionCheck CheckSection(RunState& st, std::string_view heading) {
  SectionCheck result;
  if (starts_with(heading, "Int ")) {
    ++st.EntriesInFile;
    char digits[2] = {UpCase(column(heading, 5, ' ')), UpCase(column(heading, 6, ' '))};
    unsigned n = unsigned(HexValue(digits[0]) * 16 + HexValue(digits[1]));
    if (n != st.LastInterrupt && n <= 240 && (n == 0 || n > 15)) {
      result.new_section = true;
      st.EntriesInFile = 1;
      st.LastInterrupt = n;
      char number[8];
      std::snprintf(number, sizeof number, "%3u", n);
      result.title = "Interrupt " + std::string(digits, 2) + "h  (" + number + ")";
      if (n == 240) result.title += " ^Bto^B FFh  (255)";
      if (n == 0) result.title += " ^Bto^B 0Fh  ( 15)";
    } else if (n > 240 || (n >= 1 && n <= 15)) {
      result.title = "$$NO$$";
    }
  } else if (starts_with(heading, "Please Redistribute")) {
    result.new_section = true;
    result.title = "Final Comments From Quistvar";
  }
  return result;
}

void WriteShortEntryHead(RunState& st, std::string_view heading, bool with_category) {
  std::string_view short76 = heading.substr(0, 76);
  // The five lines in one piece: one write per entry instead of a dozen.
  char head[192];
  size_t n = 0;
  auto put = [&](std::string_view text) {
    platform::copy_short(head + n, text.data(), text.size());
    n += text.size();
  };
  put("!Short: ");
  put(short76);
  put("\r\n\r\n^U");
  if (with_category && starts_with(heading, "Int")) {
    std::string_view shown = heading.substr(0, 73);
    put(shown);
    std::memset(head + n, ' ', 73 - shown.size());
    n += 73 - shown.size();
    put("^U  [^B");
    head[n++] = st.CategoryLetter;
    put("^B]\r\n\r\n");
  } else {
    put(short76);
    put("^U\r\n\r\n");
  }
  st.CurrentFile->out.write(std::string_view(head, n));
}

namespace {
struct Keyword {
  std::string_view text, bold;
  bool empty_line_before;
};
const Keyword kKeywords[] = {
    {"Desc:", "^BDesc:^B", false},       {"Note:", "^BNote:^B", true},
    {"SeeAlso:", "^BSee Also:^B", true}, {"Return:", "^BReturn:^B", true},
    {"Notes:", "^BNotes:^B", true},
};

// A keyword and where it first stands in a line.
struct Found {
  size_t at;
  const Keyword* keyword;
};

// The keyword whose text ends at text[colon], or -1. Every keyword ends
// with ":", and no two with the same letter before it.
int KeywordEndingAt(const char* text, size_t colon) {
  int k;
  switch (text[colon - 1]) {
    case 'c': k = 0; break;
    case 'e': k = 1; break;
    case 'o': k = 2; break;
    case 'n': k = 3; break;
    case 's': k = 4; break;
    default: return -1;
  }
  std::string_view word = kKeywords[k].text;
  if (colon + 1 < word.size() || std::memcmp(text + colon + 1 - word.size(), word.data(), word.size()) != 0) {
    return -1;
  }
  return k;
}

// Where each keyword stands first, in the order of the line.
size_t FindKeywords(std::string_view line, Found (&found)[5]) {
  size_t n = 0;
  bool seen[5] = {false, false, false, false, false};
  for (size_t i = line.find(':', 4); i != std::string_view::npos; i = line.find(':', i + 1)) {
    int k = KeywordEndingAt(line.data(), i);
    if (k < 0 || seen[k]) continue;
    seen[k] = true;
    found[n++] = {i + 1 - kKeywords[k].text.size(), &kKeywords[k]};
  }
  return n;
}
}  // namespace

std::string_view MarkKeywords(RunState&, OutputFile& f, std::string_view line, std::string& buf) {
  Found found[5];
  size_t n = FindKeywords(line, found);
  if (n == 0) return line;
  size_t grown = line.size();
  for (size_t i = 0; i < n; ++i) grown += found[i].keyword->bold.size() - found[i].keyword->text.size();
  unsigned empty_lines = 0;
  if (grown <= kTextCapacity) {
    // The places do not overlap: the bold forms go in in one pass.
    buf.clear();
    size_t from = 0;
    for (size_t i = 0; i < n; ++i) {
      const Keyword& k = *found[i].keyword;
      buf.append(line.data() + from, found[i].at - from);
      buf.append(k.bold);
      from = found[i].at + k.text.size();
      if (k.empty_line_before) ++empty_lines;
    }
    buf.append(line.data() + from, line.size() - from);
  } else {
    // Too long for that: each replacement in turn, the text cut after each,
    // so that a keyword pushed past the end is no longer found.
    buf.assign(line);
    for (const Keyword& k : kKeywords) {
      size_t at = buf.find(k.text);
      if (at == std::string::npos) continue;
      buf.replace(at, k.text.size(), k.bold);
      Cut(buf);
      if (k.empty_line_before) ++empty_lines;
    }
  }
  for (unsigned i = 0; i < empty_lines; ++i) f.out.line("");
  return buf;
}

std::string_view ExpandTabs4(std::string_view line, std::string& buf) {
  size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return line;
  // Room for every tab at its widest; the buffer keeps its size, and the
  // result is cut once at the end.
  if (buf.size() < line.size() * 4) buf.resize(line.size() * 4);
  char* out = buf.data();
  size_t n = 0, from = 0;
  for (; tab != std::string_view::npos; tab = line.find('\t', from)) {
    std::memcpy(out + n, line.data() + from, tab - from);
    n += tab - from;
    size_t blanks = 4 - (n + 1) % 4;
    std::memset(out + n, ' ', blanks);
    n += blanks;
    from = tab + 1;
  }
  std::memcpy(out + n, line.data() + from, line.size() - from);
  n += line.size() - from;
  return std::string_view(out, std::min(n, kTextCapacity));
}

namespace {
// Bold keywords make a line longer by at most this much.
constexpr size_t kMostGrowth = 5 * 5;

#if defined(__SSE2__)
// Copies n bytes sixteen at a time: both sides have room for the excess.
inline void CopyRun(char* to, const char* from, size_t n) {
  for (size_t i = 0; i < n; i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
  }
}

// MarkKeywords and ExpandTabs4 in one pass over a line short enough that no
// bold form can push it past the capacity. A keyword holds no tab, so its
// text has gone out as it stands when its colon comes and is replaced
// there; the tabs after it count their columns from the bold form. Tabs
// and colons are found sixteen bytes at a time, and runs between them are
// copied so: the line reader lets the bytes after a line be read, and the
// output buffer has room for them.
std::string_view ConvertShortLine(RunState& st, OutputFile& f, std::string_view line) {
  const char* in = line.data();
  char* out = st.pad_out;
  const __m128i tab = _mm_set1_epi8('\t'), colon = _mm_set1_epi8(':');
  size_t n = 0, from = 0;
  bool seen[5] = {false, false, false, false, false};
  unsigned empty_lines = 0;
  for (size_t block = 0; block < line.size(); block += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + block));
    unsigned hits = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, colon))));
    if (line.size() - block < 16) hits &= (1u << (line.size() - block)) - 1;
    for (; hits; hits &= hits - 1) {
      size_t at = block + size_t(__builtin_ctz(hits));
      CopyRun(out + n, in + from, at - from);
      n += at - from;
      from = at + 1;
      if (in[at] == '\t') {
        std::memcpy(out + n, "    ", 4);
        n += 4 - (n + 1) % 4;
        continue;
      }
      out[n++] = ':';
      int k = at >= 4 ? KeywordEndingAt(in, at) : -1;
      if (k < 0 || seen[k]) continue;
      seen[k] = true;
      const Keyword& keyword = kKeywords[k];
      n -= keyword.text.size();
      std::memcpy(out + n, keyword.bold.data(), keyword.bold.size());
      n += keyword.bold.size();
      if (keyword.empty_line_before) ++empty_lines;
    }
  }
  CopyRun(out + n, in + from, line.size() - from);
  n += line.size() - from;
  for (unsigned i = 0; i < empty_lines; ++i) f.out.line("");
  return std::string_view(out, std::min(n, kTextCapacity));
}
#endif
}  // namespace

std::string_view ConvertLine(RunState& st, OutputFile& f, std::string_view line, unsigned marks) {
  constexpr unsigned kTab = platform::LineInput::kTab, kColon = platform::LineInput::kColon;
  if (!(marks & (kTab | kColon))) return line;
#if defined(__SSE2__)
  if (line.size() + kMostGrowth <= kTextCapacity) return ConvertShortLine(st, f, line);
#endif
  if (marks & kColon) line = MarkKeywords(st, f, line, st.line_buf);
  if (marks & kTab) line = ExpandTabs4(line, st.tab_buf);
  return line;
}

void ShowProgress(RunState& st, std::string_view heading) {
  Console& con = *st.console;
  if (con.screen) {
    MoveToLineAbove(con);
    Write(con, std::string(79, ' '));
    MoveToColumn(con, 1);
  }
  char line[80];
  char* end = std::to_chars(line, line + 12, st.EntryNumber).ptr;
  *end++ = ' ';
  std::string_view shown = heading.substr(0, 60);
  // An empty heading (a trimmed line of blanks) may point nowhere.
  if (!shown.empty()) std::memcpy(end, shown.data(), shown.size());
  if (con.screen) {
    // Control characters of the list would act on the terminal.
    for (char* c = end; c < end + shown.size(); ++c) {
      if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) *c = *c == '\t' ? ' ' : '?';
    }
  }
  end += shown.size();
  *end++ = '\n';
  Write(con, std::string_view(line, size_t(end - line)));
}

bool OpenFirstVolume(RunState& st) {
  st.volume_letter = 'A';
  if (st.volume.Open(st.settings.SourceDir + "INTERRUP.A")) return true;
  st.error = "cannot open " + st.volume.path + ": " + Describe(st.volume.open_error);
  return false;
}

namespace {
bool CheckInput(RunState& st, const InputFile& f) {
  if (f.lines.error() == 0) return true;
  st.error = "cannot read " + f.path + ": " + Describe(f.lines.error());
  return false;
}

enum class NextVolume { kOpened, kListEnded, kFailed };

// The volume has ended: the next one is opened and its head lines dropped.
// Its first entry takes its fields from its own divider among them.
NextVolume OpenNextVolume(RunState& st) {
  if (!CheckInput(st, st.volume)) return NextVolume::kFailed;
  st.volume.Close();
  if (st.volume_letter >= 'Z') return NextVolume::kListEnded;
  ++st.volume_letter;
  if (!st.volume.Open(st.settings.SourceDir + "INTERRUP." + st.volume_letter)) {
    return NextVolume::kListEnded;
  }
  std::string_view line;
  for (int i = 0; i < 3 && st.volume.lines.next(line); ++i) {
    if (!IsDivider(line)) continue;
    DividerColumns d;
    d.From(line);
    d.ApplyTo(st);
  }
  return NextVolume::kOpened;
}

bool OpenSectionFile(RunState& st, const std::string& title) {
  if (st.CurrentFile == &st.section && !CloseOutput(st, st.section)) return false;
  std::string name = NextGuideFileName(st);
  platform::OutputWriter& index = st.index.out;
  index.write("!Short: ");
  index.line(title);
  index.write("!File:");
  index.line(CompiledName(name));
  index.line("");
  if (!CheckOutput(st, st.index) || !StartGuideFile(st, st.section, name)) return false;
  st.CurrentFile = &st.section;
  return true;
}

void ContinueEntry(RunState& st) {
  ++st.EntriesInFile;
  st.EntryTextSize = 0;
  platform::OutputWriter& out = st.CurrentFile->out;
  out.line("");
  out.line("^B.NG limit reached, continued in next section...^B");
  out.line("");
  out.write("!Short: ");
  out.write(st.EntryTitle);
  out.line("  ^B(Cont.)^B");
  out.line("");
  out.write("^U");
  out.write(st.EntryTitle);
  out.line("  ^B(Cont.)^B");
  out.line("");
}

// One entry from its title line on; false when a write failed.
bool ConvertEntry(RunState& st, std::string_view title) {
  // The heading is kept as EntryTitle for the entry's continuations.
  std::string& heading = st.EntryTitle;
  BuildEntryHeading(st, title, heading);
  DividerColumns last;
  last.From(title);
  SectionCheck check = CheckSection(st, heading);
  if (check.new_section) {
    st.SectionTitle = check.title;
    if (!OpenSectionFile(st, check.title)) return false;
  }
  if (st.EntriesInFile > kEntriesPerFile) {
    if (!OpenSectionFile(st, st.SectionTitle + "  ^B(Cont.)^B")) return false;
    st.EntriesInFile = 1;
  }
  ShowProgress(st, heading);
  WriteShortEntryHead(st, heading, true);
  st.EntryTextSize = 0;

  platform::LineInput& in = st.volume.lines;
  std::string_view line;
  while (in.next(line)) {
    last.From(line);
    bool divider = IsDivider(line);
    std::string_view text = ConvertLine(st, *st.CurrentFile, line, in.line_marks());
    st.EntryTextSize += unsigned(text.size());
    if (divider) break;
    if (st.EntryTextSize > kEntryTextLimit) ContinueEntry(st);
    st.CurrentFile->out.line(text);
  }
  last.ApplyTo(st);
  st.CurrentFile->out.line("");
  ++st.EntryNumber;
  return CheckOutput(st, *st.CurrentFile);
}
}  // namespace

bool ConvertList(RunState& st) {
  std::string name = NextGuideFileName(st);
  if (!RegisterGuideFile(st, "Interrupts", name) || !StartGuideFile(st, st.index, name)) {
    return false;
  }
  st.index.out.line("");
  st.CurrentFile = &st.index;
  st.EntryNumber = 1;
  st.EntriesInFile = 1;
  for (;;) {
    if (st.volume.lines.at_end()) {
      NextVolume next = OpenNextVolume(st);
      if (next == NextVolume::kFailed) return false;
      if (next == NextVolume::kListEnded) break;
      continue;
    }
    // The title is used up before the next line is read.
    std::string_view title;
    st.volume.lines.next(title);
    if (!ConvertEntry(st, title)) return false;
  }
  if (st.CurrentFile == &st.section && !CloseOutput(st, st.section)) return false;
  st.CurrentFile = nullptr;
  return CloseOutput(st, st.index);
}

}  // namespace lst2ng
