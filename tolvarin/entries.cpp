/*
 * Turns the lines of the interrupt list into RTF topics. ConvertList picks the input files and
 * ConvertVolume reads one of them line by line: divider lines go to HandleDivider, which ends the
 * running topic, sets the section state and opens the next topic, while other lines go to
 * HandleTextLine or, when plain, straight to the body. They share the Tolvarin state, so tables
 * filled by an earlier section serve later entries, and entry counts run on from volume to volume.
 * TakeAlias has to load the first alias before converting; ReportAliases belongs after it.
 */
#include "tolvarin/entries.h"

#include <algorithm>
#include <cstring>

#include "listformat/definitions.h"
#include "listformat/line_kinds.h"
#include "platform/file_lookup.h"
#include "tolvarin/index_pages.h"
#include "tolvarin/rtf_writer.h"
#include "tolvarin/text_ops.h"
#include "tolvarin/volume_reader.h"

namespace tolvarin {

using listformat::column;

namespace {

// A file that cannot be opened is reported and skipped with a true result, so conversion goes on
// without it; a read error halfway is fatal.
bool ReadCompanion(Tolvarin& st, const std::string& name, const std::string& shown,
                   void (*parse)(Tolvarin&, const std::string&)) {
  platform::TextInput in;
  int err = OpenListFile(in, st.set.InPath + name);
  if (err != 0) {
    st.out() << "Unable to open " << st.set.InPath << shown << "\n";
    return true;
  }
  std::string line;
  while (in.read_line(line)) parse(st, line);
  if (in.error() != 0) return FailIo(st, st.set.InPath + shown, in.error());
  return true;
}

// The pieces go out without a "\par", so they run on in the paragraph of the line just written.
// Call this right after that line's WritePar; the list is emptied so that nothing slips into the
// next line.
void WriteContinuation(Tolvarin& st) {
  if (st.continuation.empty()) return;
  for (const std::string& piece : st.continuation) st.body.out.line(piece);
  st.continuation.clear();
}

}  // namespace

bool ReadHex2(const std::string& text, int& n) {
  if (text.size() != 2) return false;
  int v = 0;
  for (char c : text) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) return false;
    v = v * 16 + d;
  }
  n = v;
  return true;
}

void ParseDefinitions(const std::string& line, CharTable& table) {
  listformat::parse_definitions(
      line, [&](char key, std::string_view text) { table.Set(key, std::string(text)); });
}

void ParseOverview(const std::string& line, std::array<std::string, 256>& titles) {
  int n = 0;
  if (line.compare(0, 4, "INT ") == 0 && column(line, 7) == ' ' && ReadHex2(CopyAt(line, 5, 2), n))
    titles[n] = line;
}

bool ReadCompanionTables(Tolvarin& st) {
  if (!ReadCompanion(st, "category.key", "CATEGORY.KEY",
                     [](Tolvarin& s, const std::string& l) { ParseDefinitions(l, s.CategoryKeys); }))
    return false;
  return ReadCompanion(st, "overview.lst", "OVERVIEW.LST",
                       [](Tolvarin& s, const std::string& l) { ParseOverview(l, s.OverviewTitles); });
}

namespace {

// Columns col to col + 3 hold four digits.
bool FourDigitsAt(const std::string& line, size_t col) {
  if (col < 1 || col + 3 > line.size()) return false;
  for (size_t i = col - 1; i < col + 3; ++i)
    if (!IsDigit(line[i])) return false;
  return true;
}

// Index of the last "#" before index `end`, or npos.
size_t LastHashBefore(const std::string& line, size_t end) {
  const void* at = memrchr(line.data(), '#', end);
  return at ? size_t(static_cast<const char*>(at) - line.data()) : std::string::npos;
}

}  // namespace

void ApplyBodyLineRules(Tolvarin& st, std::string& line) {
  static const std::string_view kKeywords[] = {"Desc:",  "Notes:",   "Note:", "Warning:", "Index:",
                                               "SeeAlso:", "Return:", "BUG:", "Program:", "Range:"};
  constexpr size_t kNone = sizeof kKeywords / sizeof kKeywords[0];
  // Every rule starts at a ":", "(" or "#"; most lines hold none.
  if (!HasAnyOf(line, ':', '(', '#')) return;
  // Every keyword ends in its only ":", so an occurrence ends at one of the
  // line's colons. Taken in line order, the first colon where a keyword
  // ends gives its first occurrence; the earliest keyword of the list wins.
  size_t best = kNone, best_p = 0;
  // The inner loop tries only keywords ahead of `best`, and rank 0 ends the search. In "Return:
  // Notes: Note:" the first colon gives rank 6, the second rank 1, and "Note:" (rank 2) is no
  // longer tried.
  for (size_t at = line.find(':'); at != std::string::npos && best > 0; at = line.find(':', at + 1)) {
    for (size_t k = 0; k < best; ++k) {
      std::string_view kw = kKeywords[k];
      size_t start = at + 1 - kw.size();
      if (at + 1 >= kw.size() && line[at - 1] == kw[kw.size() - 2] &&
          line.compare(start, kw.size(), kw) == 0) {
        best = k;
        best_p = start + 1;
        break;
      }
    }
  }
  if (best != kNone) {
    WrapAt(line, best_p, kKeywords[best].size(), "{\\b ", "}");
  }

  if (size_t p = PosOf(line, "(Table ")) {
    // A ")" in this column makes the line a caption even when the four characters before it are
    // not all digits; references in a caption stay unlinked. "(Table 0123)" in topic 21_5 gives
    // the alias "t0123=21_5".
    if (column(line, p + 11) == ')') {
      if (FourDigitsAt(line, p + 7))
        st.TableAliasList.push_back(("t" + CopyAt(line, p + 7, 4) + "=" + st.topic_id).substr(0, 67));
      return;
    }
  }

  // Columns from (line length - 4) down to 1; only those holding "#" can
  // start a reference, and all changes lie at or after the column taken.
  if (line.size() < 5) return;
  // Working from right to left, text inserted by WrapAt moves nothing that is still to be
  // searched. The min is needed because a split below can leave the line shorter than `at`, and
  // LastHashBefore must not look past its end.
  for (size_t at = LastHashBefore(line, line.size() - 4); at != std::string::npos;
       at = LastHashBefore(line, std::min(at, line.size()))) {
    size_t q = at + 1;
    // Exactly four digits count, so "#01234" is refused; a reference that ends the line has no
    // next column to test.
    if (!FourDigitsAt(line, q + 1) || (q + 4 != line.size() && IsDigit(column(line, q + 5)))) continue;
    char jump[] = "}{\\v t0000}";
    line.copy(jump + 6, 4, q);
    WrapAt(line, q, 5, "{\\uldb ", jump);
    // The length includes the 18 characters of markup just added. Splits are found from the right,
    // so push_front keeps the pieces in text order. A reference in the first 20 columns stays in
    // place, however long the rest is.
    if (line.size() - q + 1 > 150 && q > 20) {
      st.continuation.push_front(CopyAt(line, q));
      line.resize(q - 2);
    }
  }
}

void LinkFirstFile(std::string& line) {
  // The upper-case copy has the same positions as `line`, whose own spelling is kept in the link.
  std::string upper = line.substr(0, 119);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  size_t p = PosOf(upper, "INTERRUP.1ST");
  if (p == 0) return;
  WrapAt(line, p, 12, "{\\uldb ", "}{\\v id1st}");
}

void HandleTextLine(Tolvarin& st, std::string& line) {
  switch (st.section) {
    case SectionState::kEntry: ApplyBodyLineRules(st, line); break;
    case SectionState::kNote: LinkFirstFile(line); break;
    case SectionState::kOverview: ParseOverview(line, st.OverviewTitles); break;
    case SectionState::kFlags: ParseDefinitions(line, st.FlagTexts); break;
    case SectionState::kCategories: ParseDefinitions(line, st.CategoryNames); break;
    case SectionState::kCategoryKeys: ParseDefinitions(line, st.CategoryKeys); break;
    case SectionState::kSkipped: return;
  }
  WritePar(st.body, line);
  WriteContinuation(st);
}

namespace {

SectionState StateOf(const std::string& name) {
  if (name == "OVERVIEW") return SectionState::kOverview;
  if (name == "FLAGS") return SectionState::kFlags;
  if (name == "CATEGORIES") return SectionState::kCategories;
  if (name == "CATEGORYKEYS") return SectionState::kCategoryKeys;
  if (name == "Section") return SectionState::kSkipped;
  return SectionState::kNote;
}

// Flag characters from column 8 on become note lines; the register text
// then takes their place.
void BuildEntryTitle(Tolvarin& st, std::string& title, const std::string& registers) {
  // Flags lie between column 8 and the first "-". "INT 2F Ux - M" with registers "30--" yields two
  // notes and the title "INT 2F 30-- - M". Without a dash the whole rest counts as flags.
  size_t end = title.size() < 8 ? title.size() : title.find('-', 7);
  if (end == std::string::npos) end = title.size();
  for (size_t i = 7; i < end; ++i) {
    if (title[i] == ' ') continue;
    const std::string& text = st.FlagTexts.Get(title[i]);
    st.pending_notes += "\r\n\\par ";
    st.pending_notes += text.empty() ? "<unknown note in header>" : text;
  }
  if (end > 7) title.erase(7, end - 7);
  InsertAt(title, 8, registers + " ");
}

}  // namespace

bool HandleDivider(Tolvarin& st, platform::TextInput& in, const std::string& line, bool& stop) {
  stop = false;
  if (!st.list_id.empty()) WriteJump(st.body, st.list_title, st.list_id);
  // In "--------D-2130----" column 9 holds the category D, columns 11-12 the interrupt 21 and
  // 13-16 the registers "30--". A "!" divider has dashes for its group and its name from column 13
  // on.
  std::string g = listformat::columns(line, 11, 12);
  std::string registers = listformat::columns(line, 13, 16);
  char c = column(line, 9, '-');
  std::string& title = st.scratch.title;
  title.clear();

  if (c == '!') {
    std::string name = CopyAt(line, 13);
    name = name.substr(0, name.find('-'));
    st.section = StateOf(name);
    if (st.section == SectionState::kSkipped) {
      st.list_id.clear();
      return true;
    }
    if (name.empty()) name = "Note";
    // A "!" divider at the very end of the input has no text to follow, so it ends the volume
    // before a topic is counted or written.
    if (in.at_end()) {
      stop = true;
      return true;
    }
    ++st.topic_counter;
    st.topic_id = std::to_string(st.topic_counter);
    title = name;
  } else {
    if (g != st.group_text && !ReadHex2(g, st.current_number)) {
      st.out() << "Cannot interpret interrupt number in line " << st.line_number << ": \"" << g
               << "\".\n";
      return Fail(st, kExitFatal, "Please correct the file and try again.");
    }
    st.section = SectionState::kEntry;
    ReadRtfLine(in, title);
    ++st.line_number;
    int count = ++st.EntryCount[st.current_number];
    st.topic_id = g + "_" + std::to_string(count);
    BuildEntryTitle(st, title, registers);
    // Comes after BuildEntryTitle because alias titles include the register text. The loop lets
    // several queued aliases name the same entry, as each match loads the next one.
    while (st.alias_pending && st.alias_title == title) {
      st.AliasList.push_back((st.alias_id + st.topic_id).substr(0, 67));
      if (!TakeAlias(st)) return false;
    }
  }

  if (g != st.group_text) {
    if (c == '!') {
      StartNotesGroup(st);
    } else {
      // previous_number is moved by entries alone, so a notes section in between does not hide a
      // wrong order, and returning from it to the same interrupt starts no new interrupt group.
      if (st.current_number < st.previous_number) {
        st.out() << "Inconsistent sorting in file " << st.volume_name << " line " << st.line_number
                 << "\n";
        st.out() << "INT " << g << " appears after INT " << st.group_text << "\n";
        if (st.set.indexColumns > 1) {
          st.out() << "This can be tolerated only with a single column index.\n";
          return Fail(st, kExitFatal, "Please correct the file and try again.");
        }
        st.out() << "It is recommended to correct the file.\n";
      }
      if (st.current_number != st.previous_number) {
        st.out() << g << st.progress_end << std::flush;
        StartInterruptGroup(st, g, st.current_number, title);
        st.previous_number = st.current_number;
      }
    }
    OpenListTopic(st);
    // Set last, as the sorting message above still needs the old group.
    st.group_text = g;
  }

  // topic_counter counts "!" sections, so entries after the first section get this kind too, until
  // a second one is counted.
  char kind = st.topic_counter == 1 ? kTitlePage : c;
  WriteTopicHeader(st, st.body, title, st.topic_id, "l:0", kind);
  if (!st.pending_notes.empty()) {
    st.body.out.line("{\\cf0 " + st.pending_notes + "}");
    st.body.out.line("\\par ");
    st.pending_notes.clear();
  }
  st.body.out.write("\\par {\\cf0 Category: ");
  st.body.out.put(c);
  st.body.out.write(" - ");
  st.body.out.write(st.CategoryNames.Get(c));
  st.body.out.line("}\\par");
  if (c == '!') WriteTabStops(st, st.body, 10);
  else WritePar(st.body, "{\\b Inp.:}");
  LinkTopic(st, title, st.topic_id);
  return true;
}

VolumeResult ConvertVolume(Tolvarin& st, const std::string& name) {
  platform::TextInput in;
  int err = OpenListFile(in, st.set.InPath + name);
  if (err != 0) {
    if (IsMissing(err)) return VolumeResult::kMissing;
    FailIo(st, st.set.InPath + name, err);
    return VolumeResult::kFailed;
  }
  st.volume_name = name;
  st.out() << "Processing : " << st.set.InPath << name << "\n";
  if (!CreateBodyRtf(st, st.body)) return VolumeResult::kFailed;
  st.out() << st.group_text << st.progress_end << std::flush;

  std::string line, spill;
  ReadRtfLine(in, line);
  ReadRtfLine(in, line);
  st.line_number = 2;
  st.pending_notes.clear();
  std::string_view raw;
  while (in.read_line_view(raw, spill)) {
    ++st.line_number;
    // Limited to entries: in other sections a line may have to fill a table, get a link or be
    // dropped, which HandleTextLine does.
    if (st.section == SectionState::kEntry && IsPlainBodyLine(raw)) {
      WritePar(st.body, raw);
      if ((st.body.out.failed() || st.hpj.failed()) && !OutputsOk(st)) return VolumeResult::kFailed;
      continue;
    }
    EscapeRtfTo(raw, line);
    if (IsDividerLine(line)) {
      bool stop = false;
      if (!HandleDivider(st, in, line, stop)) return VolumeResult::kFailed;
      if (stop) break;
      if (!OutputsOk(st)) return VolumeResult::kFailed;
    } else {
      HandleTextLine(st, line);
      // A text line writes to the body file only; the other outputs are as
      // the last full check left them.
      if ((st.body.out.failed() || st.hpj.failed()) && !OutputsOk(st)) return VolumeResult::kFailed;
    }
  }
  if (in.error() != 0) {
    FailIo(st, st.set.InPath + name, in.error());
    return VolumeResult::kFailed;
  }
  in.close();
  CloseRtf(st.body);
  return OutputsOk(st) ? VolumeResult::kConverted : VolumeResult::kFailed;
}

bool ConvertList(Tolvarin& st) {
  VolumeResult r = ConvertVolume(st, ListFileName(-1));
  if (r != VolumeResult::kMissing) return r == VolumeResult::kConverted;
  // Stops at the first gap: with volumes A, B and D present, D is not read. Finding no file at all
  // still returns true.
  for (int i = 0; !ListFileName(i).empty(); ++i) {
    r = ConvertVolume(st, ListFileName(i));
    if (r == VolumeResult::kMissing) break;
    if (r == VolumeResult::kFailed) return false;
  }
  return true;
}

// The old alias is cleared first, so an empty queue leaves none pending. alias_id keeps its "=",
// so that appending a topic id completes the alias: "alMem=" and "21_2" give "alMem=21_2".
bool TakeAlias(Tolvarin& st) {
  st.alias_pending = false;
  st.alias_id.clear();
  st.alias_title.clear();
  if (st.AliasQueue.empty()) return true;
  std::string line = st.AliasQueue.front().substr(0, 119);
  st.AliasQueue.pop_front();
  size_t p = PosOf(line, "=");
  // Below 2 covers both a missing "=" (0) and an empty id (1); the limit of 19 allows ids of 18
  // characters.
  if (p < 2) return Fail(st, kExitFatal, "Missing alias Id in " + line);
  if (p > 19) return Fail(st, kExitFatal, "Alias Id too long in " + line);
  st.alias_id = line.substr(0, p);
  st.alias_title = line.substr(p);
  st.alias_pending = true;
  return true;
}

void ReportAliases(Tolvarin& st) {
  if (st.alias_pending) {
    st.out() << "\aAlias string not found:\n";
    st.out() << "  \"" << st.alias_title << "\"\n";
  }
  // Aliases are taken in queue order, so one that finds no match holds up those behind it, which
  // were not compared with any title.
  if (!st.AliasQueue.empty()) st.out() << "One or more alias strings not processed.\n";
}

}  // namespace tolvarin
