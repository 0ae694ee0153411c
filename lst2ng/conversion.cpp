#include "lst2ng/conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "listformat/line_kinds.h"
#include "platform/file_lookup.h"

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

bool IsDivider(std::string_view line) { return starts_with(line, "-----"); }

// What an entry takes from the line that ends the entry before it.
struct DividerColumns {
  char category = ' ';
  char code[4] = {' ', ' ', ' ', ' '};  // columns 13 to 16

  void From(std::string_view line) {
    category = column(line, 9, ' ');
    for (size_t i = 0; i < 4; ++i) code[i] = column(line, 13 + i, ' ');
  }
  void ApplyTo(RunState& st) const {
    st.CategoryLetter = category;
    st.FunctionCode.assign(code, 2);
    st.SubfunctionCode.assign(code + 2, 2);
    if (st.FunctionCode == "--") st.FunctionCode = "  ";
    if (st.SubfunctionCode == "--") st.SubfunctionCode = "  ";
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
  if (!f.out.is_open()) return CheckOutput(st, f);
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

std::string NormalizeTitle(const RunState& st, std::string_view text) {
  std::string s(text.substr(0, kTextCapacity));
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  for (size_t i = 0; i < s.size(); ++i) {
    if ((i == 0 || s[i - 1] == ' ') && s[i] >= 'a' && s[i] <= 'z') s[i] = char(s[i] - 'a' + 'A');
  }
  for (const auto& [from, to] : st.ConvertTable) {
    size_t at = s.find(from);
    if (at == std::string::npos) continue;
    s.replace(at, from.size(), to);
    Cut(s);
  }
  return s;
}

std::string BuildHeading(const RunState& st) {
  bool has_fn = st.FunctionCode != "  ";
  bool has_sub = st.SubfunctionCode != "  ";
  const std::string& format = has_fn && has_sub ? st.settings.FormatFnSub
                              : has_fn          ? st.settings.FormatFn
                                                : st.settings.FormatNone;
  std::string s = format.substr(0, kFormatCapacity);
  size_t f = s.find("%f"), sub = s.find("%s"), c = s.find("%c");
  // The codes have two characters each, so no position moves before "%c".
  if (f != std::string::npos) s.replace(f, 2, st.FunctionCode);
  if (sub != std::string::npos) s.replace(sub, 2, st.SubfunctionCode);
  if (c != std::string::npos) s.replace(c, 2, st.FlagLetters);
  Cut(s, kFormatCapacity);
  return s;
}

std::string HeadingOf(RunState& st, std::string_view title) {
  if (!starts_with(title, "INT")) return NormalizeTitle(st, title);
  std::string heading = "Int";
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
  heading += BuildHeading(st);
  heading += NormalizeTitle(st, description);
  Cut(heading);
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
  platform::OutputWriter& out = st.CurrentFile->out;
  std::string_view short76 = heading.substr(0, 76);
  out.write("!Short: ");
  out.line(short76);
  out.line("");
  out.write("^U");
  if (with_category && starts_with(heading, "Int")) {
    std::string padded(heading.substr(0, 73));
    padded.resize(73, ' ');
    out.write(padded);
    out.write("^U  [^B");
    out.put(st.CategoryLetter);
    out.line("^B]");
  } else {
    out.write(short76);
    out.line("^U");
  }
  out.line("");
}

std::string_view MarkKeywords(RunState&, OutputFile& f, std::string_view line, std::string& buf) {
  struct Keyword {
    std::string_view text, bold;
    bool empty_line_before;
  };
  static const Keyword kKeywords[] = {
      {"Desc:", "^BDesc:^B", false},         {"Note:", "^BNote:^B", true},
      {"SeeAlso:", "^BSee Also:^B", true},   {"Return:", "^BReturn:^B", true},
      {"Notes:", "^BNotes:^B", true},
  };
  std::string_view result = line;
  bool copied = false;
  for (const Keyword& k : kKeywords) {
    size_t at = result.find(k.text);
    if (at == std::string_view::npos) continue;
    if (!copied) {
      buf.assign(line);
      copied = true;
    }
    buf.replace(at, k.text.size(), k.bold);
    Cut(buf);
    result = buf;
    if (k.empty_line_before) f.out.line("");
  }
  return result;
}

std::string_view ExpandTabs4(std::string_view line, std::string& buf) {
  if (line.find('\t') == std::string_view::npos) return line;
  buf.clear();
  for (char c : line) {
    if (c == '\t') {
      buf.append(4 - (buf.size() + 1) % 4, ' ');
    } else {
      buf.push_back(c);
    }
  }
  Cut(buf);
  return buf;
}

std::string_view ConvertLine(RunState& st, OutputFile& f, std::string_view line, unsigned marks) {
  if (marks & platform::LineInput::kColon) line = MarkKeywords(st, f, line, st.line_buf);
  if (marks & platform::LineInput::kTab) line = ExpandTabs4(line, st.tab_buf);
  return line;
}

void ShowProgress(RunState& st, std::string_view heading) {
  Console& con = *st.console;
  if (con.screen) {
    MoveToLineAbove(con);
    Write(con, std::string(79, ' '));
    MoveToColumn(con, 1);
  }
  Write(con, std::to_string(st.EntryNumber));
  Write(con, " ");
  WriteLine(con, heading.substr(0, 60));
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
  std::string heading = HeadingOf(st, title);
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
  st.EntryTitle = heading;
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
  std::string title;
  for (;;) {
    if (st.volume.lines.at_end()) {
      NextVolume next = OpenNextVolume(st);
      if (next == NextVolume::kFailed) return false;
      if (next == NextVolume::kListEnded) break;
      continue;
    }
    std::string_view line;
    st.volume.lines.next(line);
    title.assign(line);
    if (!ConvertEntry(st, title)) return false;
  }
  if (st.CurrentFile == &st.section && !CloseOutput(st, st.section)) return false;
  st.CurrentFile = nullptr;
  return CloseOutput(st, st.index);
}

}  // namespace lst2ng
