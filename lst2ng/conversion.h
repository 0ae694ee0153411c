// The conversion of the list volumes into guide source files: file names
// and the batch and link lines of every guide file, entry headings, bold
// keywords, tabs, the section files of the index, continuations, and the
// change from one volume to the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lst2ng/console.h"
#include "lst2ng/setup.h"
#include "platform/line_input.h"
#include "platform/output.h"

namespace lst2ng {

// Texts keep at most this many characters.
constexpr size_t kTextCapacity = 255;
// A short entry's text is continued past this many characters...
constexpr unsigned kEntryTextLimit = 11500;
// ...and a guide file past this many short entries.
constexpr unsigned kEntriesPerFile = 200;

// One output file, named for messages.
struct OutputFile {
  platform::OutputWriter out;
  std::string path;
};

// One input file read line by line.
struct InputFile {
  int fd = -1;
  std::string path;
  platform::LineInput lines;
  int open_error = 0;  // errno of a failed Open
  ~InputFile() { Close(); }
  // False when the file does not exist or is no file.
  bool Open(const std::string& designed_path);
  void Close();
};

struct RunState {
  Settings settings;
  Console* console = nullptr;
  std::string error;  // what ended the run, when it failed
  bool written = false;  // output files may have been created

  std::vector<std::pair<std::string, std::string>> ConvertTable;

  OutputFile link_script;  // QVINT
  OutputFile batch;        // CQV.BAT
  OutputFile index;        // the "Interrupts" file
  OutputFile section;      // the section or companion file being written
  OutputFile* CurrentFile = nullptr;

  InputFile volume;
  char volume_letter = 'A';

  unsigned GuideFileCounter = 0;
  unsigned LastInterrupt = 65000;
  std::string SectionTitle;
  unsigned EntriesInFile = 0;
  std::string EntryTitle;
  unsigned EntryTextSize = 0;
  char CategoryLetter = ' ';
  std::string FunctionCode = "  ";
  std::string SubfunctionCode = "  ";
  std::string FlagLetters;
  uint32_t EntryNumber = 0;

  std::string line_buf;  // converted lines, reused
  std::string tab_buf;
  // A short line's conversion, with room to be written sixteen bytes at a time.
  char pad_out[4 * kTextCapacity + 64];
};

// "QV001.", "QV002.", ...: the designed name; on disk it has no final dot.
std::string NextGuideFileName(RunState& st);
std::string DiskName(const std::string& guide_name);
std::string CompiledName(const std::string& guide_name);

bool CreateOutput(RunState& st, OutputFile& f, const std::string& disk_name);
bool RegisterGuideFile(RunState& st, std::string_view label, const std::string& guide_name);
bool StartGuideFile(RunState& st, OutputFile& f, const std::string& guide_name);
bool CloseOutput(RunState& st, OutputFile& f);
// False (with the message in st.error) once a write to `f` has failed.
bool CheckOutput(RunState& st, const OutputFile& f);

void LoadConvertTable(RunState& st);
std::string NormalizeTitle(const RunState& st, std::string_view text);
std::string BuildHeading(const RunState& st);
// The heading of a title line; sets FlagLetters.
void BuildEntryHeading(RunState& st, std::string_view title, std::string& heading);
std::string HeadingOf(RunState& st, std::string_view title);

struct SectionCheck {
  bool new_section = false;
  std::string title;
};
SectionCheck CheckSection(RunState& st, std::string_view heading);

void WriteShortEntryHead(RunState& st, std::string_view heading, bool with_category);
// The line with bold keywords; the empty lines due before it go to `f`.
std::string_view MarkKeywords(RunState& st, OutputFile& f, std::string_view line,
                              std::string& buf);
std::string_view ExpandTabs4(std::string_view line, std::string& buf);
// Both, as every text line gets them. `line` and `marks` as the line reader
// hands them out: the LineInput::kReadPast bytes after the line are read.
std::string_view ConvertLine(RunState& st, OutputFile& f, std::string_view line, unsigned marks);

// The progress line: "N heading", written over the line above.
void ShowProgress(RunState& st, std::string_view heading);

// Opens the first volume; false when it cannot be opened.
bool OpenFirstVolume(RunState& st);
bool ConvertList(RunState& st);

}  // namespace lst2ng
