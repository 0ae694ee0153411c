/*
 * Writes the guide files that surround the interrupt entries and ends the run. WriteComments
 * consumes the first volume through the divider of interrupt 00h, so reading can go on from the
 * first real entry. ConvertCompanions hands each companion file to its own cut function, which
 * drives a Cutter to begin, fill and end sections. Both write through st.section, one guide file
 * at a time, so each file is closed before the next is started. FinishRun must come last, because
 * it closes the batch file and the link script.
 */
#include "lst2ng/companions.h"

#include <cstring>

#include "listformat/line_kinds.h"

namespace lst2ng {

using listformat::column;
using listformat::starts_with;

namespace {
const char* const kCreditNote[] = {
    "Converted from the list's released text format to the Norton Guides format",
    "by LST2NG.",
    "",
    "Author:  the LST2NG authors",
    "",
    "Address: the interrupt list tools project (no postal address)",
    "",
    "E-mail:  none published",
    "",
};

// Why CopyTopicText stopped. Only kDivider makes WriteComments start another topic.
enum class TopicEnd { kDivider, kInterrupt00, kEndOfVolume };

// The divider line of interrupt 00h: the entries proper begin there.
bool IsInterrupt00Divider(std::string_view line) {
  // The two digits and 33 hyphens fill the 35 characters after the first ten, which are not
  // compared. The size test must come first, since substr(10) throws on a line shorter than ten
  // characters.
  return line.size() == 45 && line.substr(10) == "00" + std::string(33, '-');
}

void WriteText(RunState& st, OutputFile& f, std::string_view line, unsigned marks) {
  f.out.line(ConvertLine(st, f, line, marks));
}

// Copies the first volume's lines up to the next divider line, which is
// not written.
TopicEnd CopyTopicText(RunState& st, OutputFile& f) {
  platform::LineInput& in = st.volume.lines;
  std::string_view line;
  while (in.next(line)) {
    if (starts_with(line, "-----")) {
      // The divider is used up here, so its category letter is saved before the next read replaces
      // the line.
      st.CategoryLetter = column(line, 9, ' ');
      return IsInterrupt00Divider(line) ? TopicEnd::kInterrupt00 : TopicEnd::kDivider;
    }
    WriteText(st, f, line, in.line_marks());
  }
  return TopicEnd::kEndOfVolume;
}

// The title is written twice, as the short entry in the menu and as the heading of the text it
// opens.
void WriteTopicHead(OutputFile& f, const std::string& title) {
  f.out.line("!Short: " + title);
  f.out.line("");
  f.out.line("^U" + title + "^U");
  f.out.line("");
}
}  // namespace

bool WriteComments(RunState& st) {
  std::string name = NextGuideFileName(st);
  st.batch.out.line("CALL NGC " + name);
  OutputFile& f = st.section;
  if (!RegisterGuideFile(st, "Comments", name) || !CreateOutput(st, f, DiskName(name))) {
    return false;
  }
  WriteTopicHead(f, "Credits");
  TopicEnd end = CopyTopicText(st, f);
  f.out.line("");
  for (const char* line : kCreditNote) f.out.line(line);
  // The Credits topic is not counted. With two ordinary dividers before that of interrupt 00h, the
  // file holds Credits, Comment 1 and Comment 2.
  for (unsigned n = 1; end == TopicEnd::kDivider; ++n) {
    WriteTopicHead(f, "Quistvar's Comment " + std::to_string(n));
    end = CopyTopicText(st, f);
    f.out.line("");
  }
  // The batch file is only checked, not closed, because FinishRun still adds a line to it.
  return CloseOutput(st, f) && CheckOutput(st, st.batch);
}

namespace {
// One companion file being cut into sections.
struct Cutter {
  RunState& st;
  InputFile& in;
  bool open = false;  // a section has begun and not ended
  std::string heading_buf;

  OutputFile& out() { return st.section; }

  // Ends a section still open, so a cut function can call this for one heading after another.
  void Begin(std::string_view heading) {
    End();
    ShowProgress(st, heading);
    WriteShortEntryHead(st, heading, false);
    open = true;
  }
  // Does nothing when no section is open, so EntryNumber moves once per section: starting from 1,
  // it is 4 after three sections.
  void End() {
    if (!open) return;
    out().out.line("");
    ++st.EntryNumber;
    open = false;
  }
  // Takes the marks of the line last read, so it must be called before the next line is fetched.
  void Body(std::string_view line) { WriteText(st, out(), line, in.lines.line_marks()); }
};

bool IsEmpty(std::string_view line) { return line.empty(); }

void DropHeadLines(InputFile& in) {
  std::string_view line;
  for (int i = 0; i < 3 && in.lines.next(line); ++i) {
  }
}

// Only blanks are trimmed, not tabs. An all-blank line returns early because substr would throw on
// npos. "  AB C " has b = 2 and its last character at 5, which gives four characters.
std::string_view TrimBlanks(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Headings and definitions up to an empty line.
void CutGlossary(Cutter& c) {
  DropHeadLines(c.in);
  std::string_view line;
  while (c.in.lines.next(line)) {
    if (!c.open) {
      if (!IsEmpty(line)) c.Begin(line);
    } else if (IsEmpty(line)) {
      c.End();
    } else {
      c.Body(line);
    }
  }
}

// "Format of" opens each section; the heading loses its final ":".
void CutMemory(Cutter& c) {
  DropHeadLines(c.in);
  std::string_view line;
  auto heading = [](std::string_view l) {
    return !l.empty() && l.back() == ':' ? l.substr(0, l.size() - 1) : l;
  };
  while (c.in.lines.next(line)) {
    if (!c.open) {
      if (!IsEmpty(line)) c.Begin(heading(line));
    } else if (starts_with(line, "Format of")) {
      // Only the first section may open with some other line. Empty lines are left out of the
      // text, unlike in the ports, CMOS and bugs files.
      c.Begin(heading(line));
    } else if (!IsEmpty(line)) {
      c.Body(line);
    }
  }
}

// Sections end at a separator of nine hyphens; the next line that is
// neither empty nor a separator is the next heading.
void CutPorts(Cutter& c) {
  std::string_view line;
  while (c.in.lines.next(line)) {
    bool separator = starts_with(line, "---------");
    if (!c.open) {
      if (!IsEmpty(line) && !separator) c.Begin(ExpandTabs4(line, c.heading_buf));
    } else if (separator) {
      c.End();
    } else {
      c.Body(line);
    }
  }
}

// A line of seven leading blanks after an empty line opens a section; a
// long section continues after an empty line past its 250th line.
void CutCmos(Cutter& c) {
  constexpr unsigned kLinesPerPart = 250;
  std::string continuation_title;
  unsigned count = 0;
  bool after_empty = false;
  auto begin = [&](std::string_view heading) {
    heading = TrimBlanks(heading);
    // Copied rather than kept as a view, because a continuation needs the title many lines after
    // the heading was read.
    continuation_title.assign(heading.substr(0, 68));
    c.Begin(heading);
    count = 0;
    after_empty = false;
  };
  std::string_view line;
  while (c.in.lines.next(line)) {
    if (!c.open) {
      if (!IsEmpty(line)) begin(ExpandTabs4(line, c.heading_buf));
      continue;
    }
    bool indented = starts_with(line, "       ");
    // An indented line opens a section only directly after an empty one; elsewhere it is ordinary
    // text.
    if (after_empty && indented) {
      begin(line);
      continue;
    }
    if (++count > kLinesPerPart && after_empty) {
      platform::OutputWriter& out = c.out().out;
      out.line("!Short: " + continuation_title + "  ^B(Cont.)^B");
      out.line("");
      out.line("^U" + continuation_title + "  ^B(Cont.)^B");
      out.line("");
      // The current line is already the first of the new part.
      count = 1;
    }
    // Set after the tests above, which need to know about the line before this one.
    after_empty = IsEmpty(line);
    c.Body(line);
  }
}

// A line with ":" in its first nine characters opens each section.
void CutBugs(Cutter& c) {
  std::string_view line;
  while (c.in.lines.next(line)) {
    if (!c.open) {
      if (!IsEmpty(line)) c.Begin(line);
    } else if (line.substr(0, 9).find(':') != std::string_view::npos) {
      c.Begin(line);
    } else {
      c.Body(line);
    }
  }
}

struct Companion {
  const char* file;
  const char* label;
  void (*cut)(Cutter&);
};
const Companion kCompanions[] = {
    {"GLOSSARY.LST", "Glossary", CutGlossary}, {"MEMORY.LST", "Memory", CutMemory},
    {"PORTS.LST", "Ports", CutPorts},          {"CMOS.LST", "CMOS", CutCmos},
    {"86BUGS.LST", "86 Bugs", CutBugs},
};

bool ConvertCompanion(RunState& st, const Companion& companion) {
  InputFile in;
  // A companion that does not open is skipped before a guide file name is taken or registered.
  if (!in.Open(st.settings.SourceDir + companion.file)) return true;
  st.EntryNumber = 1;
  std::string name = NextGuideFileName(st);
  if (!RegisterGuideFile(st, companion.label, name) || !StartGuideFile(st, st.section, name)) {
    return false;
  }
  st.section.out.line("");
  st.CurrentFile = &st.section;
  Cutter cutter{st, in, false, {}};
  companion.cut(cutter);
  // Ends the last section when the file ran out inside it.
  cutter.End();
  st.CurrentFile = nullptr;
  // The cut functions just stop when no line comes, so a read error is told from the end of the
  // file only here.
  if (in.lines.error() != 0) {
    st.error = "cannot read " + in.path + ": " + std::strerror(in.lines.error());
    return false;
  }
  return CloseOutput(st, st.section);
}
}  // namespace

bool ConvertCompanions(RunState& st) {
  for (const Companion& companion : kCompanions) {
    if (!ConvertCompanion(st, companion)) return false;
  }
  return true;
}

bool FinishRun(RunState& st) {
  st.batch.out.line("CALL NGML QVINT");
  bool closed = CloseOutput(st, st.link_script);
  // CloseOutput stands before the && so that the batch file is closed even when the link script
  // failed.
  closed = CloseOutput(st, st.batch) && closed;
  if (!closed) return false;
  Console& con = *st.console;
  ClearScreen(con);
  WriteLine(con, "Complete.");
  WriteLine(con);
  WriteLine(con, "Now, go to the output directory and type CQV to compile the database.");
  WriteLine(con, "The database will be around 4 megabytes when complete.");
  WriteLine(con);
  WriteLine(con, "Make sure the NGC (Norton Guides Compiler) and the NGML (Norton Guides");
  WriteLine(con, "Menu Linker) programs are on the path (or setup a batch file).");
  WriteLine(con);
  return true;
}

}  // namespace lst2ng
