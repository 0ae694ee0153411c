/*
 * Builds the ways into the help text in three outputs held in Tolvarin: st.index, st.ints and
 * st.subint. The files are created first, then StartIndexTopics writes the headers that later
 * lines fall under. During the conversion a group start sets list_id and list_title, OpenListTopic
 * turns them into a topic, and LinkTopic adds links below it. Main-index lines that depend on
 * entry counts have to wait: one column holds back the current group's line, and a grid is written
 * whole by FinishMainIndex after the last entry.
 */
#include "tolvarin/index_pages.h"

#include <cstdio>

#include "tolvarin/entries.h"
#include "tolvarin/rtf_writer.h"
#include "tolvarin/text_ops.h"

namespace tolvarin {

bool StartContents(Tolvarin& st) {
  if (!CreateRtf(st, st.index, "INDEX.RTF")) return false;
  WriteTopicHeader(st, st.index, "Interrupt List Contents", "CONTENTS", "m:2", kTitlePage);
  return true;
}

bool CreateIndexFiles(Tolvarin& st) {
  return CreateRtf(st, st.ints, "INT.RTF") && CreateRtf(st, st.subint, "SUBINT.RTF");
}

void WriteContentsJumps(Tolvarin& st) {
  if (st.set.twoIndexes) {
    WriteJump(st.index, "Interrupt Index",
              "!IfThenElse(IsMark(\"Compressed_Index\"), `JumpId(\"\",\"idInterrupts\")', "
              "`JumpId(\"\",\"idIndex\")')");
  } else {
    WriteJump(st.index, "Interrupt Functions", "idInterrupts");
  }
  WriteJump(st.index, "FILELIST", "1");
  WriteJump(st.index, "INTERRUP.1ST File", "id1st");
  if (st.set.FilterMode) {
    WriteJump(st.index, "Filter Method", "idFlt_meth");
    WriteJump(st.index, "Filter File", "idFlt_file");
  }
}

void StartIndexTopics(Tolvarin& st) {
  if (st.set.twoIndexes) {
    WriteTopicHeader(st, st.index, "Interrupt Index", "idIndex", "m:3", kTitlePage);
    // The mark remembers the reader's choice: this jump sets it, "Expand index" deletes it, and
    // the contents jump tests it to open the same index again.
    WriteJump(st.index, "Compress index",
              "!SaveMark(\"Compressed_Index\");JumpId(\"\",\"idInterrupts\")");
  }
  WriteTopicHeader(st, st.ints, "Interrupts", "idInterrupts", "m:4", kTitlePage);
  if (!st.set.twoIndexes) return;
  WriteJump(st.ints, "Expand index",
            "!IfThen(IsMark(\"Compressed_Index\"), `DeleteMark(\"Compressed_Index\")');"
            "JumpId(\"\",\"idIndex\")");
  if (st.set.indexColumns < 16 && st.set.indexHeaders) WritePar(st.ints, "");
  if (st.set.indexColumns > 1) WriteTabStops(st, st.ints, st.set.indexColumns - 1);
}

namespace {

// The main-index line of the group that has just ended (one column only).
void FlushMainLine(Tolvarin& st) {
  if (st.pending_main_line.empty()) return;
  int n = 0;
  ReadHex2(st.group_text, n);
  // Needs the finished count, with group_text and list_title still those of the old group. With
  // singlesInMain, one entry under INT 10 links to 10_1, while two under INT 21 link to 21_0.
  if (st.set.singlesInMain && st.EntryCount[n] == 1)
    WriteJump(st.ints, st.pending_main_line, st.group_text + "_1");
  else
    WriteJump(st.ints, st.list_title, st.group_text + "_0");
  st.pending_main_line.clear();
}

}  // namespace

void StartNotesGroup(Tolvarin& st) {
  // Must come before list_title changes, as the held line may still be written with it.
  if (st.set.indexColumns == 1) FlushMainLine(st);
  st.list_id = "N_" + st.topic_id;
  st.list_title = "Notes";
  if (st.notes_counter % st.set.indexColumns == 0) {
    st.ints.out.write("\\par ");
  } else {
    st.ints.out.write("\\tab ");
    if (st.set.indexColumns == 4) st.ints.out.write("\\tab ");
  }
  ++st.notes_counter;
  st.ints.out.line("{\\uldb Notes}{\\v " + st.list_id + "}");
}

void StartInterruptGroup(Tolvarin& st, const std::string& g, int number, const std::string& title) {
  st.list_id = g + "_0";
  if (st.set.indexColumns == 1) {
    FlushMainLine(st);
    st.pending_main_line = CutRtf(title, 127);
    const std::string& overview = st.OverviewTitles[number & 255];
    st.list_title = overview.empty() ? "INT " + g + " List" : CutRtf(overview, 127);
  } else {
    st.list_title = "INT " + g + (st.set.indexColumns == 4 ? " List" : "");
  }
}

void OpenListTopic(Tolvarin& st) {
  // Lands at the end of the previous list, because the new topic's header follows it.
  WriteJump(st.subint, "Interrupt Functions", "idInterrupts");
  WriteTopicHeader(st, st.subint, st.list_title, st.list_id, "i:0", kTitlePage);
  // Six characters leave "INT 21" of "INT 21 List"; "Notes" fits whole.
  if (st.set.twoIndexes && st.set.indexHeaders)
    WritePar(st.index, "\\par " + CutRtf(st.list_title, 6));
}

void LinkTopic(Tolvarin& st, const std::string& title, const std::string& id) {
  if (st.set.twoIndexes) WriteJump(st.index, title, id);
  WriteJump(st.subint, title, id);
}

void FinishMainIndex(Tolvarin& st) {
  int cols = st.set.indexColumns;
  if (cols == 1) {
    FlushMainLine(st);
    return;
  }
  int blocks = st.set.IndexBlocks;
  for (int b = 0; b < blocks; ++b) {
    for (int r = 0; r < 16; ++r) {
      WritePar(st.ints, "");
      for (int k = 0; k < cols; ++k) {
        // Numbers run down the 16 rows, then across. With 8 columns, block 1, row 0, column 7
        // gives 128 + 0 + 112 = 240, which is INT F0.
        int n = 16 * b * cols + r + 16 * k;
        if (st.EntryCount[n] != 0) {
          char h[16];
          std::snprintf(h, sizeof h, "%02X", n);
          st.ints.out.write(std::string("{\\uldb INT ") + h + (cols == 4 ? " List" : "") +
                            "}{\\v " + h + "_0}");
        } else if (cols == 4) {
          // With four columns an empty cell takes one tab more than a filled one.
          st.ints.out.write("\\tab ");
        }
        if (k != cols - 1) st.ints.out.write("\\tab ");
      }
    }
    if (b != blocks - 1) WritePar(st.ints, "");
  }
}

}  // namespace tolvarin
