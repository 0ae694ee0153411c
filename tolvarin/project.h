// The help project MERVAK.HPJ and the topics that do not come from the list
// proper: credits, the INTERRUP.1ST text, the partial-compilation notice
// and filter file, and the extra windows described in TOLVARIN.CFG.
#pragma once

#include <string>

#include "tolvarin/state.h"

namespace tolvarin {

bool WriteProjectHead(Tolvarin& st);
void WriteWindowJumps(Tolvarin& st);
void WriteCredits(Tolvarin& st);
bool WriteFirstTopic(Tolvarin& st);
bool WritePartialTopics(Tolvarin& st);
bool WriteWindows(Tolvarin& st);
void WriteAliasSection(Tolvarin& st);

// Lines of a plain text file as paragraphs of the latest INDEX.RTF topic.
bool CopyTextFile(Tolvarin& st, const std::string& name, const std::string& dir);
// A list-structured file into a body file of its own, one topic per divider.
bool ConvertCompanion(Tolvarin& st, const std::string& name);

// A name that begins with "/" or "." stays as it is; any other gets `dir`
// in front. The result is made absolute against `CurDir`.
bool UsedUnchanged(const std::string& name);
std::string ResolvePath(const std::string& name, const std::string& dir,
                        const std::string& CurDir);
// An absolute path with "." and ".." resolved, without a final "/" (but "/").
std::string ExpandPath(const std::string& path, const std::string& CurDir);

}  // namespace tolvarin
