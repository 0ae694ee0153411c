#include "lsthelp/conversion.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "listformat/line_kinds.h"
#include "lsthelp/runtime_error.h"
#include "lsthelp/text.h"
#include "platform/file_lookup.h"
#include "platform/std_streams.h"

namespace lsthelp {

namespace {

constexpr char kEmphasis = '\x01';
constexpr char kLinkStart = '\x04';
constexpr char kLinkEnd = '\x05';
const std::string kCutLine(45, '-');

// The message names the input for a failure in reading, else the output.
bool Fail(Conversion& c, int number, Direction dir) {
  if (!c.error) {
    c.error = number;
    if (!c.messages) c.messages = MessageStream(c.names);
    const std::string& file = dir == Direction::kRead ? c.names.input : c.names.output;
    std::string message = RuntimeErrorMessage(number, file.empty() ? "standard output" : file);
    std::fprintf(c.messages, "%s\n", message.c_str());
    std::fflush(c.messages);
  }
  return false;
}

bool Fail(Conversion& c, Direction dir) { return Fail(c, TransferErrorNumber(dir), dir); }

// Output lines are gathered here and handed to the writer in blocks of at
// least its own buffer size, which it writes without copying them again.
constexpr size_t kStageBlock = 1 << 16;

void Flush(Conversion& c) {
  c.output.write(std::string_view(c.staged.data(), c.staged_size));
  c.staged_size = 0;
}

// Room for `n` more bytes at the end of the stage.
char* Room(Conversion& c, size_t n) {
  if (c.staged.size() < c.staged_size + n) c.staged.resize(c.staged_size + n + kStageBlock);
  return c.staged.data() + c.staged_size;
}

void Commit(Conversion& c, size_t n) {
  c.staged_size += n;
  if (c.staged_size >= kStageBlock) Flush(c);
}

void Put(Conversion& c, char ch) {
  *Room(c, 1) = ch;
  c.staged_size += 1;
}

void Line(Conversion& c, std::string_view text) {
  char* p = Room(c, text.size() + 2);
  CopyBytes(p, text);
  p[text.size()] = '\r';
  p[text.size() + 1] = '\n';
  Commit(c, text.size() + 2);
}

// A line written with its tabs expanded.
void ExpandedLine(Conversion& c, std::string_view text) {
  char* p = Room(c, kExpandRoom + 2);
  size_t n = ExpandTabsInto(text, p);
  p[n] = '\r';
  p[n + 1] = '\n';
  Commit(c, n + 2);
}

bool CheckOutput(Conversion& c) {
  return c.output.failed() ? Fail(c, Direction::kWrite) : true;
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
    return Fail(c, OpenErrorNumber(err, path, Direction::kRead), Direction::kRead);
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
  if (fstat(c.input_fd, &in) != 0) return Fail(c, Direction::kRead);
  bool exists = c.names.output.empty() ? fstat(1, &out) == 0 : stat(c.names.output.c_str(), &out) == 0;
  if (exists && SameFile(in, out) && S_ISREG(in.st_mode)) return Fail(c, 5, Direction::kWrite);
  if (c.names.output.empty()) {
    c.output.attach(1);
    return true;
  }
  int err = c.output.create(c.names.output);
  return err ? Fail(c, OpenErrorNumber(err, c.names.output, Direction::kWrite), Direction::kWrite)
             : true;
}

bool RewindInput(Conversion& c) {
  if (lseek(c.input_fd, 0, SEEK_SET) != 0) return Fail(c, Direction::kRead);
  c.input.attach(c.input_fd);
  c.input.set_want_marks(true);
  return true;
}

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

char* PutDecimal(char* p, uint64_t n) {
  char digits[20];
  size_t k = 0;
  do digits[k++] = char('0' + n % 10);
  while ((n /= 10) != 0);
  while (k > 0) *p++ = digits[--k];
  return p;
}

// One index line: 04h, the topic number, 05h, `text`, 05h.
void IndexLine(Conversion& c, uint64_t topic, std::string_view text) {
  char* start = Room(c, 22 + text.size() + 3);
  char* p = start;
  *p++ = kLinkStart;
  p = PutDecimal(p, topic);
  *p++ = kLinkEnd;
  p = CopyBytes(p, text);
  *p++ = kLinkEnd;
  *p++ = '\r';
  *p++ = '\n';
  Commit(c, size_t(p - start));
}

void WriteReferences(Conversion& c, std::string_view line) {
  static constexpr Separators kColon(":");
  std::string_view text = Trim(Word(line, 2, kColon));
  Line(c, "SeeAlso : ");
  size_t count = ParseSeeAlsoListInto(text, c.references);
  for (size_t i = 0; i < count; ++i) {
    const EntryHeader& r = c.references[i];
    int in = IsBlankIntNo(r) ? c.CurrentInt : HexNumber(r.IntNo);
    uint32_t topic = in >= 0 ? FindIndexedTopic(r, c.IntEntries[size_t(in)], c.indexes[size_t(in)]) : 0;
    // The link text is made in place; only one with a tab is copied to be expanded.
    char* start = Room(c, 2 + 22 + kFormRoom + kExpandRoom + 3);
    char* p = CopyBytes(start, "  ");
    *p++ = kLinkStart;
    p = PutDecimal(p, topic);
    *p++ = kLinkEnd;
    size_t n = LinkTextInto(r, p);
    if (std::memchr(p, '\t', n)) {
      char copy[kFormRoom];
      std::memcpy(copy, p, n);
      n = ExpandTabsInto(std::string_view(copy, n), p);
    }
    p += n;
    *p++ = kLinkEnd;
    *p++ = '\r';
    *p++ = '\n';
    Commit(c, size_t(p - start));
  }
}

void WriteNote(Conversion& c, std::string_view line) {
  size_t w = line.find(':');
  if (w == std::string_view::npos) w = line.size();
  std::string& marked = c.scratch;
  marked.assign(line.substr(0, w));
  marked += kEmphasis;
  marked.append(line.substr(w));
  Put(c, kEmphasis);
  ExpandedLine(c, marked);
}

// "SeeAlso:" anywhere in the line; found by its colon, the rarer byte.
bool IsReferenceLine(std::string_view line) {
  constexpr std::string_view kMark = "SeeAlso:";
  for (size_t colon = line.find(':', kMark.size() - 1); colon != std::string_view::npos;
       colon = line.find(':', colon + 1)) {
    if (std::memcmp(line.data() + colon + 1 - kMark.size(), kMark.data(), kMark.size()) == 0) return true;
  }
  return false;
}

// A line that is not an entry's divider line; `marks` tells what it may hold.
void WriteText(Conversion& c, std::string_view line, unsigned marks) {
  if ((marks & platform::LineInput::kColon) && IsReferenceLine(line)) {
    WriteReferences(c, line);
  } else if (line.size() >= 4 && std::memcmp(line.data(), "Note", 4) == 0) {
    WriteNote(c, line);
  } else if (!(marks & platform::LineInput::kTab)) {
    Line(c, line);
  } else {
    ExpandedLine(c, line);
  }
}

// "!TOPIC ", the number, `rest`: written in place.
void TopicLine(Conversion& c, uint64_t topic, std::string_view rest) {
  char* start = Room(c, 7 + 20 + rest.size() + 2);
  char* p = CopyBytes(start, "!TOPIC ");
  p = PutDecimal(p, topic);
  p = CopyBytes(p, rest);
  *p++ = '\r';
  *p++ = '\n';
  Commit(c, size_t(p - start));
}

bool WriteEntry(Conversion& c) {
  int n = c.AllEntries[c.next_entry++];
  const EntryHeader& h = c.IntEntries[size_t(n)][c.next_of_int[size_t(n)]++];
  char text[kFormRoom];
  if (c.CurrentInt != n) {
    c.CurrentInt = n;
    ++c.TopicCount;
    char* p = CopyBytes(text, " INT ");
    TopicLine(c, c.TopicCount, std::string_view(text, size_t(CopyBytes(p, h.IntNo) - text)));
    p = CopyBytes(text, "!INDEX ");
    Line(c, std::string_view(text, size_t(PutDecimal(p, uint64_t(n)) - text)));
    for (const EntryHeader& e : c.IntEntries[size_t(n)])
      IndexLine(c, e.Topic, std::string_view(text, IndexLineTextInto(e, text)));
  }
  text[0] = ' ';
  TopicLine(c, h.Topic, std::string_view(text, 1 + TopicNameInto(h, text + 1)));
  Line(c, "!NOINDEX");
  ExpandedLine(c, h.Title);
  std::string_view title;
  return ReadLine(c, title);
}

// Converts one current line by its kind.
bool ConvertLine(Conversion& c, std::string_view& line) {
  // `line` is always the last line read, so the input's marks describe it.
  if (!IsDividerLine(line)) {
    WriteText(c, line, c.input.line_marks());
  } else if (!IsRejectedDivider(c)) {
    if (!WriteEntry(c)) return false;
  } else {
    WriteText(c, line, c.input.line_marks());
    if (!AtEnd(c)) {
      if (!ReadLine(c, line)) return false;
      WriteText(c, line, c.input.line_marks());
    }
  }
  return CheckOutput(c);
}

// A divider line of the list's newer form: eight hyphens, a category letter
// in column 9, a hyphen. Only counted; it is text like any other line.
bool HasCategoryLetter(std::string_view line) {
  if (line.size() < 10 || line[0] != '-') return false;
  char letter = listformat::column(line, 9);
  return listformat::is_divider_candidate(line) && listformat::column(line, 10) == '-' &&
         ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'));
}

// First bytes of the lines that may be divider lines (hexadecimal digits,
// then hyphens), and the end mark, which the line reader itself handles.
struct MayBeDivider {
  bool first[256] = {};
  constexpr MayBeDivider() {
    for (const char* c = "-0123456789ABCDEF\x1A"; *c; ++c) first[static_cast<unsigned char>(*c)] = true;
  }
};
constexpr MayBeDivider kMayBeDivider;

}  // namespace

std::string CategoryNote(uint64_t count) {
  return "Note: " + std::to_string(count) +
         (count == 1 ? " divider line carries a category letter and was read as text"
                     : " divider lines carry a category letter and were read as text") +
         "; this converter reads the older form of the list (see README)";
}

std::FILE* MessageStream(const FileNames& names) { return names.output.empty() ? stderr : stdout; }

Conversion::~Conversion() {
  if (input_fd >= 0) ::close(input_fd);
}

bool ReadLine(Conversion& c, std::string_view& line) {
  // Reading past the end gives an empty line, no error.
  if (!c.input.next(line)) line = {};
  ++c.LineCount;
  c.front_end.ShowLineNumber(c.LineCount);
  if (c.input.error()) return Fail(c, Direction::kRead);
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
  c.category_dividers = 0;
  bool after = c.front_end.ShowsPassOneAfterHeader();
  if (!after) c.front_end.ShowPassOne(c.names);
  Line(c, "!WIDTH 76");
  Line(c, "!NOWRAP");
  Flush(c);
  if (after) c.front_end.ShowPassOne(c.names);
  return CheckOutput(c);
}

bool PassOne(Conversion& c) {
  c.input.set_want_marks(false);  // pass 1 only looks for divider lines
  std::string_view line;
  while (!AtEnd(c)) {
    // The other lines are only counted, many at a time.
    for (uint64_t n = c.input.skip_lines(kMayBeDivider.first); n > 0; --n)
      c.front_end.ShowLineNumber(++c.LineCount);
    if (AtEnd(c)) break;
    if (!ReadLine(c, line)) return false;
    if (!IsDividerLine(line)) {
      if (HasCategoryLetter(line)) ++c.category_dividers;
      continue;
    }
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
  if (c.input.error()) return Fail(c, Direction::kRead);
  for (size_t n = 0; n < c.IntEntries.size(); ++n) c.indexes[n] = BuildTopicIndex(c.IntEntries[n]);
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
  if (c.input.error()) return Fail(c, Direction::kRead);
  Flush(c);
  if (!c.output.close()) return Fail(c, Direction::kWrite);
  return true;
}

void FinishConversion(Conversion& c) {
  // The designed counter is 16 bits wide: with no topic at all, "less one"
  // wraps to 65535 there. Past 65535 topics the wider counter goes on.
  if (c.category_dividers > 0) c.front_end.ShowNote(CategoryNote(c.category_dividers));
  c.front_end.ShowFinished(c.TopicCount > 0 ? c.TopicCount - 1 : 65535);
}

int RunConversion(FrontEnd& fe) {
  platform::hold_closed_standard_streams();
  Conversion c(fe);
  if (!StartConversion(c) || !PassOne(c) || !PassTwo(c)) return c.error;
  FinishConversion(c);
  return 0;
}

}  // namespace lsthelp
