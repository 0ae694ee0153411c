// The two-pass conversion of one list file into help source: pass 1 numbers
// the entries and records their headers, pass 2 writes every entry as a
// topic, an index topic before each run of one interrupt's entries, and each
// "SeeAlso:" line as links. The core reaches the user only through a
// FrontEnd (console or full screen) and its one "Error on line" message.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lsthelp/entry_header.h"
#include "platform/line_input.h"
#include "lsthelp/topic_index.h"
#include "platform/output.h"

namespace lsthelp {

struct FileNames {
  std::string input;
  std::string output;  // empty: standard output
};

// What each edition shows of the run.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // False when no names could be had (the front end has said why).
  virtual bool GetFileNames(FileNames& names) = 0;
  virtual void ShowPassOne(const FileNames& names) = 0;
  virtual void ShowLineNumber(uint64_t line_count) = 0;
  virtual void ShowPassTwo(const FileNames& names, uint64_t pass_one_lines) = 0;
  virtual void ShowFinished(uint32_t highest_topic) = 0;
  // The console edition shows pass 1 only once the header directives are written.
  virtual bool ShowsPassOneAfterHeader() const { return false; }
  // Once, just before ShowFinished, when the run has something to tell about
  // its input (one line, without its end). By default it is kept for the
  // front end to show with or after its closing lines (Note()).
  virtual void ShowNote(const std::string& note) { note_ = note; }

 protected:
  const std::string& Note() const { return note_; }

 private:
  std::string note_;
};

// The note for a list in the newer form: `count` divider lines with a
// category letter in column 9, which this conversion reads as text.
std::string CategoryNote(uint64_t count);

// Where messages go: standard output, unless the converted text goes there.
std::FILE* MessageStream(const FileNames& names);

// The state of one run.
struct Conversion {
  explicit Conversion(FrontEnd& fe) : front_end(fe) {}
  ~Conversion();
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  FrontEnd& front_end;
  FileNames names;
  std::FILE* messages = nullptr;  // null: MessageStream(names)

  int input_fd = -1;
  platform::LineInput input;
  platform::OutputWriter output;

  uint32_t TopicCount = 0;  // last topic number given out
  uint64_t LineCount = 0;   // lines read in the current pass
  int CurrentInt = -1;      // interrupt of the entry being written; -1 none
  std::array<EntryList, 256> IntEntries;
  std::array<TopicIndex, 256> indexes;  // built after pass 1, for FindTopic's lookups
  // Interrupt number of every recorded entry, in file order; pass 2 walks
  // it with one cursor into each interrupt's list.
  std::vector<uint8_t> AllEntries;
  size_t next_entry = 0;
  std::array<size_t, 256> next_of_int{};
  // Divider lines that pass 1 rejected (by line number): in pass 2 they
  // and the line after them are text.
  std::vector<uint64_t> rejected;
  size_t next_rejected = 0;
  uint64_t pass_one_lines = 0;
  uint64_t category_dividers = 0;  // divider lines with a category letter, read as text

  int error = 0;  // run-time error number that ended the run
  std::string scratch;  // a line buffer kept between lines
  std::vector<EntryHeader> references;  // headers of one "SeeAlso:" line, reused
  std::vector<char> staged;  // output lines gathered for `output` in large blocks
  size_t staged_size = 0;
};

bool StartConversion(Conversion& c);
bool PassOne(Conversion& c);
bool PassTwo(Conversion& c);
void FinishConversion(Conversion& c);

// Reads the next line (at most 255 characters kept; an empty line past the
// end), counts it and shows the count. The line stays valid until the next
// read. False only when reading failed.
bool ReadLine(Conversion& c, std::string_view& line);

// The whole run; returns the exit code (0, 1 when the front end gave up,
// or the run-time error number).
int RunConversion(FrontEnd& fe);

}  // namespace lsthelp
