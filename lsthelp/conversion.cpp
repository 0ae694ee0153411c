#include "lsthelp/conversion.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lsthelp/runtime_error.h"
#include "lsthelp/text.h"
#include "platform/file_lookup.h"

namespace lsthelp {

namespace {

constexpr char kEmphasis = '\x01';
constexpr char kLinkStart = '\x04';
constexpr char kLinkEnd = '\x05';
const std::string kCutLine(45, '-');

bool Fail(Conversion& c, int number) {
  if (!c.error) {
    c.error = number;
    if (!c.messages) c.messages = MessageStream(c.names);
    std::fprintf(c.messages, "%s\n", RuntimeErrorMessage(number).c_str());
    std::fflush(c.messages);
  }
  return false;
}

bool CheckOutput(Conversion& c) {
  return c.output.failed() ? Fail(c, TransferErrorNumber(Direction::kWrite)) : true;
}

bool AtEnd(Conversion& c) { return c.input.at_end(); }

bool OpenInput(Conversion& c) {
  std::string path = platform::find_input_file(c.names.input);
  // Non-blocking open so that a FIFO without a writer cannot hang the run.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  int err = fd < 0 ? errno : 0;
  struct stat st;
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) err = EISDIR;
  if (err) {
    if (fd >= 0) ::close(fd);
    return Fail(c, OpenErrorNumber(err, path, Direction::kRead));
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  c.input_fd = fd;
  c.input.attach(fd);
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool CreateOutput(Conversion& c) {
  // The list is never overwritten, whatever name leads to it.
  struct stat in, out;
  if (fstat(c.input_fd, &in) != 0) return Fail(c, TransferErrorNumber(Direction::kRead));
  bool exists = c.names.output.empty() ? fstat(1, &out) == 0 : stat(c.names.output.c_str(), &out) == 0;
  if (exists && SameFile(in, out) && S_ISREG(in.st_mode)) return Fail(c, 5);
  if (c.names.output.empty()) {
    c.output.attach(1);
    return true;
  }
  int err = c.output.create(c.names.output);
  return err ? Fail(c, OpenErrorNumber(err, c.names.output, Direction::kWrite)) : true;
}

bool RewindInput(Conversion& c) {
  if (lseek(c.input_fd, 0, SEEK_SET) != 0) return Fail(c, TransferErrorNumber(Direction::kRead));
  c.input.attach(c.input_fd);
  return true;
}

std::string Decimal(uint64_t n) { return std::to_string(n); }

// True when the divider line just read is no entry: pass 1 rejected it, or
// (if the file changed between the passes) no header is left for it.
bool IsRejectedDivider(Conversion& c) {
  while (c.next_rejected < c.rejected.size() && c.rejected[c.next_rejected] < c.LineCount)
    ++c.next_rejected;
  if (c.next_rejected < c.rejected.size() && c.rejected[c.next_rejected] == c.LineCount) {
    ++c.next_rejected;
    return true;
  }
  return c.next_entry >= c.AllEntries.size();
}

// Reads up to the next divider line that opens an entry, writing nothing.
// False when the input ends first (or reading fails).
bool SkipToEntry(Conversion& c, std::string_view& line) {
  for (;;) {
    if (AtEnd(c)) return false;
    if (!ReadLine(c, line)) return false;
    if (!IsDividerLine(line)) continue;
    if (!IsRejectedDivider(c)) return true;
    if (AtEnd(c)) return false;
    if (!ReadLine(c, line)) return false;  // the rejected entry's title line
  }
}

void WriteReferences(Conversion& c, std::string_view line) {
  std::string_view text = Trim(Word(line, 2, ":"));
  c.output.line("SeeAlso : ");
  for (const EntryHeader& r : ParseSeeAlsoList(text)) {
    int n = IsBlankIntNo(r) ? c.CurrentInt : HexNumber(r.IntNo);
    uint32_t topic = n >= 0 ? FindTopic(r, c.IntEntries[size_t(n)]) : 0;
    std::string out = "  ";
    out += kLinkStart;
    out += Decimal(topic);
    out += kLinkEnd;
    out += ExpandTabs(LinkText(r));
    out += kLinkEnd;
    c.output.line(out);
  }
}

void WriteNote(Conversion& c, std::string_view line) {
  size_t w = line.find(':');
  if (w == std::string_view::npos) w = line.size();
  std::string marked(line.substr(0, w));
  marked += kEmphasis;
  marked.append(line.substr(w));
  c.output.put(kEmphasis);
  c.output.line(ExpandTabs(marked));
}

// A line that is not an entry's divider line.
void WriteText(Conversion& c, std::string_view line) {
  if (line.find("SeeAlso:") != std::string_view::npos) {
    WriteReferences(c, line);
  } else if (line.substr(0, 4) == "Note") {
    WriteNote(c, line);
  } else if (line.find('\t') == std::string_view::npos) {
    c.output.line(line);
  } else {
    c.output.line(ExpandTabs(line));
  }
}

bool WriteEntry(Conversion& c) {
  int n = c.AllEntries[c.next_entry++];
  const EntryHeader& h = c.IntEntries[size_t(n)][c.next_of_int[size_t(n)]++];
  if (c.CurrentInt != n) {
    c.CurrentInt = n;
    ++c.TopicCount;
    c.output.line("!TOPIC " + Decimal(c.TopicCount) + " INT " + h.IntNo);
    c.output.line("!INDEX " + Decimal(uint64_t(n)));
    for (const EntryHeader& e : c.IntEntries[size_t(n)]) {
      std::string out(1, kLinkStart);
      out += Decimal(e.Topic);
      out += kLinkEnd;
      out += IndexLineText(e);
      out += kLinkEnd;
      c.output.line(out);
    }
  }
  c.output.line("!TOPIC " + Decimal(h.Topic) + " " + TopicName(h));
  c.output.line("!NOINDEX");
  c.output.line(ExpandTabs(h.Title));
  std::string_view title;
  return ReadLine(c, title);
}

// Converts one current line by its kind.
bool ConvertLine(Conversion& c, std::string_view& line) {
  if (!IsDividerLine(line)) {
    WriteText(c, line);
  } else if (!IsRejectedDivider(c)) {
    if (!WriteEntry(c)) return false;
  } else {
    WriteText(c, line);
    if (!AtEnd(c)) {
      if (!ReadLine(c, line)) return false;
      WriteText(c, line);
    }
  }
  return CheckOutput(c);
}

}  // namespace

std::FILE* MessageStream(const FileNames& names) { return names.output.empty() ? stderr : stdout; }

Conversion::~Conversion() {
  if (input_fd >= 0) ::close(input_fd);
}

bool ReadLine(Conversion& c, std::string_view& line) {
  // Reading past the end gives an empty line, no error.
  if (!c.input.next(line)) line = {};
  ++c.LineCount;
  c.front_end.ShowLineNumber(c.LineCount);
  if (c.input.error()) return Fail(c, TransferErrorNumber(Direction::kRead));
  return true;
}

bool StartConversion(Conversion& c) {
  if (!c.front_end.GetFileNames(c.names)) {
    c.error = 1;
    return false;
  }
  if (!c.messages) c.messages = MessageStream(c.names);
  if (!OpenInput(c) || !CreateOutput(c)) return false;
  c.TopicCount = 0;
  c.LineCount = 0;
  c.CurrentInt = -1;
  for (EntryList& list : c.IntEntries) list.clear();
  c.AllEntries.clear();
  c.rejected.clear();
  bool after = c.front_end.ShowsPassOneAfterHeader();
  if (!after) c.front_end.ShowPassOne(c.names);
  c.output.line("!WIDTH 76");
  c.output.line("!NOWRAP");
  if (after) c.front_end.ShowPassOne(c.names);
  return CheckOutput(c);
}

bool PassOne(Conversion& c) {
  std::string_view line;
  while (!AtEnd(c)) {
    if (!ReadLine(c, line)) return false;
    if (!IsDividerLine(line)) continue;
    uint64_t divider_line = c.LineCount;
    ++c.TopicCount;
    EntryHeader h = ParseDividerLine(line);
    h.Topic = c.TopicCount;
    if (!ReadLine(c, line)) return false;
    SetTitle(h, line);
    int n = HexNumber(h.IntNo);
    if (n < 0) {
      std::fprintf(c.messages, "Error on line %llu\n", static_cast<unsigned long long>(c.LineCount));
      c.rejected.push_back(divider_line);
      continue;
    }
    c.AllEntries.push_back(uint8_t(n));
    c.IntEntries[size_t(n)].push_back(std::move(h));
  }
  if (c.input.error()) return Fail(c, TransferErrorNumber(Direction::kRead));
  c.pass_one_lines = c.LineCount;
  c.LineCount = 0;
  return RewindInput(c);
}

bool PassTwo(Conversion& c) {
  c.front_end.ShowPassTwo(c.names, c.pass_one_lines);
  c.next_entry = 0;
  c.next_of_int.fill(0);
  c.next_rejected = 0;
  std::string_view line;
  if (SkipToEntry(c, line)) {
    for (;;) {
      if (!ConvertLine(c, line)) return false;
      if (AtEnd(c)) break;
      if (!ReadLine(c, line)) return false;
      if (line == kCutLine && !SkipToEntry(c, line)) break;
    }
  }
  if (c.error) return false;
  if (c.input.error()) return Fail(c, TransferErrorNumber(Direction::kRead));
  if (!c.output.close()) return Fail(c, TransferErrorNumber(Direction::kWrite));
  return true;
}

void FinishConversion(Conversion& c) {
  // With no topic at all there is no highest number to show but 0.
  c.front_end.ShowFinished(c.TopicCount > 0 ? c.TopicCount - 1 : 0);
}

int RunConversion(FrontEnd& fe) {
  Conversion c(fe);
  if (!StartConversion(c) || !PassOne(c) || !PassTwo(c)) return c.error;
  FinishConversion(c);
  return 0;
}

}  // namespace lsthelp
