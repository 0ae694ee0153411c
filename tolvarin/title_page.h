// The title page: the list's own two title lines and the compile stamp,
// built once at start and carried by the heading of every title-page topic.
#pragma once

#include <ctime>
#include <string>

#include "tolvarin/state.h"

namespace tolvarin {

std::string CompileStamp(const std::tm& t);
// The first title line with its first two gaps (runs of tabs, or of at
// least 8 blanks) each replaced by 6 blanks.
std::string CloseTitleGaps(std::string line);
void BuildTitlePieces(Tolvarin& st, const std::string& line1, const std::string& line2);
// Reads the list's two title lines and builds the title page. Fatal when
// neither interrup.lst nor interrup.a opens.
bool BuildTitlePage(Tolvarin& st, const std::tm& now);

}  // namespace tolvarin
