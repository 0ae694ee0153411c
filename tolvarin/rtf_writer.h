// Writing RTF for the Windows 3.1 help compiler: files with the font and
// colour tables, paragraphs, hotspots, tab stops and topic headings with
// their footnotes.
#pragma once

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
// The escaping of ReadRtfLine, into `line` (replaced).
void EscapeRtfTo(std::string_view raw, std::string& line);
// A line as read that no escape and no body-line rule touches and that is
// no divider line: written as it is. Most lines of an entry are such.
bool IsPlainBodyLine(std::string_view raw);

void WritePar(RtfFile& f, std::string_view text);
std::string ExpandTabs(std::string_view text);
void WriteJump(RtfFile& f, std::string_view text, std::string_view id);
void WriteTabStops(const Tolvarin& st, RtfFile& f, int n);
void WriteTopicHeader(Tolvarin& st, RtfFile& f, const std::string& title, const std::string& id,
                      const std::string& browse, char kind);


}  // namespace tolvarin
