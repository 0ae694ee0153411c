/*
 * Prepares the two pieces of RTF that stand before and after the varying part of a title-page
 * heading. BuildTitlePage sets the stamp, reads two lines of the list and hands them to
 * BuildTitlePieces, which leaves the result in the shared state. DeriveSettings has to run before,
 * since the font size and filter mode go into the text.
 */
#include "tolvarin/title_page.h"

#include <cerrno>
#include <cstdio>

#include "platform/file_lookup.h"
#include "tolvarin/rtf_writer.h"
#include "tolvarin/text_ops.h"

namespace tolvarin {

std::string CompileStamp(const std::tm& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d - %d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min);
  return buf;
}

std::string CloseTitleGaps(std::string line) {
  for (int pass = 0; pass < 2; ++pass) {
    // Tabs go first: blanks are looked for only when no tab is left, even if they stand further
    // left.
    size_t start = line.find('\t');
    char run = '\t';
    if (start == std::string::npos) {
      start = line.find("        ");
      run = ' ';
    }
    if (start == std::string::npos) continue;
    size_t end = line.find_first_not_of(run, start);
    if (end == std::string::npos) end = line.size();
    line.replace(start, end - start, "      ");
  }
  return line;
}

void BuildTitlePieces(Tolvarin& st, const std::string& line1, const std::string& line2) {
  // Cut before the gaps are closed, so the limit of 99 applies to the escaped line as read.
  std::string first = CloseTitleGaps(CutRtf(line1, 99));
  std::string second = CutRtf(line2, 99);
  st.title_head = "{\\keep " + first + "\r\n\\par{" + st.set.Header2Size + " " + second +
                  "\r\n\\par MERVAK.HLP compiled " + st.stamp + ".";
  st.title_tail.clear();
  if (st.set.FilterMode) st.title_tail = "    {\\ul Partial compilation.}{\\v partComp}";
  // title_head leaves two groups open; this brace closes the inner one and the last brace the
  // outer.
  st.title_tail += "}\r\n\\par";
  if (st.set.scrollIndexTitle) st.title_tail += "\\pard";
  st.title_tail += "\r\n\\par}";
}

bool BuildTitlePage(Tolvarin& st, const std::tm& now) {
  st.stamp = CompileStamp(now);
  platform::TextInput in;
  std::string path = st.set.InPath + "interrup.lst";
  int err = in.open(platform::find_input_file(path));
  // Reassigning path makes a later message name the file tried last.
  if (err != 0) err = in.open(platform::find_input_file(path = st.set.InPath + "interrup.a"));
  if (err != 0) {
    if (err == ENOENT || err == ENOTDIR) return Fail(st, kExitFatal, "Unable to open INTERRUP file");
    return FailIo(st, path, err);
  }
  std::string line1, line2;
  ReadRtfLine(in, line1);
  ReadRtfLine(in, line2);
  if (in.error() != 0) return FailIo(st, path, in.error());
  BuildTitlePieces(st, line1, line2);
  return true;
}

}  // namespace tolvarin
