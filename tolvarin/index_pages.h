// The ways into the help file: the contents topic and the full index
// (INDEX.RTF), the main index "Interrupts" in one column or as a grid of
// 4, 8 or 16 columns (INT.RTF), and one list topic per group (SUBINT.RTF).
#pragma once

#include <string>

#include "tolvarin/state.h"

namespace tolvarin {

// Run-order steps before the conversion.
bool StartContents(Tolvarin& st);  // creates INDEX.RTF with the contents topic
bool CreateIndexFiles(Tolvarin& st);  // creates INT.RTF and SUBINT.RTF
void WriteContentsJumps(Tolvarin& st);  // up to the window jumps
void StartIndexTopics(Tolvarin& st);  // full index and main index

// Calls from the entry converter.
void StartNotesGroup(Tolvarin& st);
void StartInterruptGroup(Tolvarin& st, const std::string& g, int number, const std::string& title);
void OpenListTopic(Tolvarin& st);
void LinkTopic(Tolvarin& st, const std::string& title, const std::string& id);

void FinishMainIndex(Tolvarin& st);

}  // namespace tolvarin
