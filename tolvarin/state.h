// The whole state of one TOLVARIN run: settings, open output files, lookup
// tables, the run state of the entry converter and of the index builder,
// and the outcome. One value of it is passed to every operation.
#pragma once

#include <array>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/output.h"
#include "tolvarin/rtf_out.h"
#include "tolvarin/config.h"
#include "tolvarin/settings.h"

namespace tolvarin {

// The kind byte of a title-page topic heading.
constexpr char kTitlePage = '\x01';

// Exit statuses: 1 for option errors and faults in the list, 2 for an unexpected read
// or write failure.
constexpr int kExitFatal = 1;
constexpr int kExitIo = 2;
// The help project, in the destination directory.
constexpr char kProjectFile[] = "MERVAK.HPJ";

struct RtfFile {
  RtfOut out;
  std::string name;
};

enum class SectionState { kNote, kOverview, kFlags, kCategories, kCategoryKeys, kSkipped, kEntry };

// A text for each character from "!" to "~"; others look up as empty.
struct CharTable {
  std::array<std::string, 94> texts;
  const std::string& Get(char c) const;
  void Set(char c, const std::string& text);
};

struct Tolvarin {
  Settings set;
  ConfigFile cfg;
  std::ostream* console = nullptr;
  // Progress numbers overwrite each other on a terminal; elsewhere each
  // stands on a line of its own.
  char progress_end = '\n';
  // A terminal echoes the line end of an answer; otherwise the prompt ends
  // its own line, so that the next line does not run on after it.
  bool prompt_ends_line = true;

  std::string title_head;  // title page pieces (built once)
  std::string title_tail;
  std::string stamp;

  platform::OutputWriter hpj;
  RtfFile index;
  RtfFile ints;
  RtfFile subint;
  RtfFile body;
  int body_counter = 0;

  CharTable FlagTexts;
  CharTable CategoryNames;
  CharTable CategoryKeys;
  std::array<std::string, 256> OverviewTitles;
  std::array<int, 256> EntryCount{};

  // Entry converter.
  SectionState section = SectionState::kNote;
  int topic_counter = 0;
  std::string group_text;
  int current_number = 0;
  int previous_number = -1;
  std::string list_title;
  std::string list_id;
  std::string topic_id;
  std::string pending_notes;
  std::deque<std::string> continuation;  // pieces split off, in text order
  long line_number = 0;
  std::string volume_name;

  // Aliases.
  std::deque<std::string> AliasQueue;
  bool alias_pending = false;
  std::string alias_id;  // with its "="
  std::string alias_title;
  std::vector<std::string> AliasList;
  std::vector<std::string> TableAliasList;

  // Index builder.
  std::string pending_main_line;
  int notes_counter = 0;

  // Buffers reused from topic to topic.
  struct Scratch {
    std::string title;
    std::string keywords;
    std::string displayed;
  } scratch;

  // Outcome of a failed run.
  int exit_status = 0;
  std::string error;

  Tolvarin();
  std::ostream& out() { return *console; }
};

// Records a fatal error; always false, so callers can `return Fail(...)`.
bool Fail(Tolvarin& st, int status, const std::string& message);
// Records an input/output failure on `path` with the system's reason.
bool FailIo(Tolvarin& st, const std::string& path, int err);
// False (with the failure recorded) once any output file has failed a write.
bool OutputsOk(Tolvarin& st);

}  // namespace tolvarin
