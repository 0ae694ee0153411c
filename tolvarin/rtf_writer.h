// Writing RTF for the Windows 3.1 help compiler: files with the font and
// colour tables, paragraphs, hotspots, tab stops and topic headings whose
// search keywords are derived from the topic title; and the title page, the
// heading block that carries the list's own title lines and compile stamp.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "platform/text_input.h"
#include "tolvarin/state.h"

namespace tolvarin {

// Creates OutPath + name and writes the RTF head. Fatal when it fails.
bool CreateRtf(Tolvarin& st, RtfFile& f, const std::string& name);
// The next body file MERVAKn.RTF; its name joins the project's file list.
bool CreateBodyRtf(Tolvarin& st, RtfFile& f);
void CloseRtf(RtfFile& f);

std::string EscapeRtf(std::string_view text);
// Reads the next line and escapes it. False at the end of the input.
bool ReadRtfLine(platform::TextInput& in, std::string& line);

void WritePar(RtfFile& f, std::string_view text);
std::string ExpandTabs(std::string_view text);
void WriteJump(RtfFile& f, std::string_view text, std::string_view id);
void WriteTabStops(const Tolvarin& st, RtfFile& f, int n);
void WriteTopicHeader(Tolvarin& st, RtfFile& f, const std::string& title, const std::string& id,
                      const std::string& browse, char kind);

// The "K" footnote text and the title as displayed in the heading.
void BuildKeywords(const Tolvarin& st, const std::string& title, char kind,
                   std::string& keywords, std::string& displayed);

std::string CompileStamp(const std::tm& t);
// The first title line with its first two gaps (runs of tabs, or of at
// least 8 blanks) each replaced by 6 blanks.
std::string CloseTitleGaps(std::string line);
void BuildTitlePieces(Tolvarin& st, const std::string& line1, const std::string& line2);
// Reads the list's two title lines and builds the title page. Fatal when
// neither interrup.lst nor interrup.a opens.
bool BuildTitlePage(Tolvarin& st, const std::tm& now);

}  // namespace tolvarin
