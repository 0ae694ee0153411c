// Converting the list into topics: every entry and every "!" section
// becomes a topic in the body file of its volume; FLAGS, CATEGORIES,
// CATEGORYKEYS and OVERVIEW also fill lookup tables; aliases are matched and
// the order of the interrupt numbers is checked.
#pragma once

#include <array>
#include <string>

#include "platform/text_input.h"
#include "tolvarin/state.h"

namespace tolvarin {

enum class VolumeResult { kConverted, kMissing, kFailed };

// Reads CATEGORY.KEY and OVERVIEW.LST (without RTF escaping).
bool ReadCompanionTables(Tolvarin& st);
// INTERRUP.LST, or else INTERRUP.A, INTERRUP.B, ... False on a fatal error.
bool ConvertList(Tolvarin& st);
VolumeResult ConvertVolume(Tolvarin& st, const std::string& name);

// One line of the list, by the section state (divider lines aside).
void HandleTextLine(Tolvarin& st, std::string& line);
// One divider line; `in` supplies an entry's title line. `stop` ends the volume.
bool HandleDivider(Tolvarin& st, platform::TextInput& in, const std::string& line, bool& stop);

// Definitions "k - text, k - text" into `table`.
void ParseDefinitions(const std::string& line, CharTable& table);
// "INT xx ..." into `titles`.
void ParseOverview(const std::string& line, std::array<std::string, 256>& titles);
// Bold keyword, table caption and table references of an entry's line.
void ApplyBodyLineRules(Tolvarin& st, std::string& line);
void LinkFirstFile(std::string& line);

// Two hexadecimal digits; false when `text` is not exactly that.
bool ReadHex2(const std::string& text, int& n);

bool TakeAlias(Tolvarin& st);
void ReportAliases(Tolvarin& st);

}  // namespace tolvarin
