// A small list in three volumes with a case table and all five companion
// files, and every file that lst2ng makes of it with heading style 3,
// worked out by hand. The converter's own credit note and "!Credits:"
// wording are free; Masked() blanks them out.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace lst2ng_fixture {

// Holds one conversion's input and expected output as strings, so that tests can compare whole
// files byte for byte. WriteSource() puts SourceFiles() on disk; after the run, ExpectTheGuide()
// reads the results back through Masked(), compares them with ExpectedFiles() and checks that no
// other names are there. Masked() and the expected texts share the two credit placeholders. The
// headings appear both in ExpectedFiles() and in ExpectedProgress(), so a changed source title
// must be carried into both. Lines() ends each string with CR LF, the last one included, so ""
// stands for an empty line.
inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// "^U", the heading filled to 73 characters, "^U  [^B", the category, "^B]".
inline std::string Underlined(const std::string& heading, char category) {
  std::string padded = heading;
  // resize() pads with spaces but would also cut a heading longer than 73 characters. "Int 00  -
  // CPU-generated - Divide Error" has 38 characters, so it gets 35 spaces and the category letter
  // lines up from topic to topic.
  padded.resize(73, ' ');
  return "^U" + padded + "^U  [^B" + category + "^B]";
}

inline std::vector<std::pair<std::string, std::string>> SourceFiles() {
  // The companion files differ in how they begin. The first line of PORTS.LST, CMOS.LST and
  // 86BUGS.LST becomes a topic of its own, while that of GLOSSARY.LST and MEMORY.LST is dropped.
  // The bare row of dashes that closes PORTS.LST must not produce a topic.
  return {
      {"INTERRUP.A",
       Lines({"Interrupt List, Release 61, part 1 of 3", "Copyright (c) the list's author", "",
              "Notes: this header line has a keyword",
              "--------!---FLAGS----------------------------",
              "The characters after the number are flags:", "\tU - undocumented",
              "--------!---CATEGORIES-----------------------", "C - CPU-generated, D - DOS kernel",
              "--------C-00---------------------------------",
              "INT 00 - CPU-generated - DIVIDE ERROR", "Desc:\tthe CPU divided by zero",
              "SeeAlso: INT 04", "--------C-01---------------------------------",
              "INT 01 - CPU-generated - SINGLE STEP", "Return:\tnothing, Note: two keywords",
              "--------B-10---------------------------------", "INT 10 - VIDEO - NOTES",
              "\tscreen text\tafter a tab", "--------V-1000-------------------------------",
              "INT 10 - VIDEO - SET VIDEO MODE", "\tAH = 00h",
              "--------D-214B00-----------------------------",
              "INT 21 - DOS 2+ - EXEC - LOAD AND/OR EXECUTE PROGRAM", "\tAX = 4B00h",
              "Notes: see INT 2F"})},
      {"INTERRUP.B",
       Lines({"Interrupt List, Release 61, part 2 of 3", "Copyright (c) the list's author",
              "--------D-2160-------------------------------",
              "INT 21 U - DOS 3.0+ internal - TRUENAME", "\tAH = 60h",
              "--------m-2F1680-----------------------------",
              "INT 2F - MULTIPLEX - MS WINDOWS - RELEASE TIME SLICE", "\tAX = 1680h",
              "--------!---Section--------------------------", "Please Redistribute",
              "\tthe list may be passed on"})},
      // Ends right after a title line, without a line end.
      {"INTERRUP.C",
       Lines({"Interrupt List, Release 61, part 3 of 3", "Copyright",
              "--------V-F000-------------------------------", "INT F0 - BASIC - INTERPRETER DATA",
              "text f0", "--------U-FF---------------------------------"}) +
           "INT FF - no known uses"},
      {"CONVERT.TXT", Lines({"Dos|DOS", "Cpu|CPU", "Ms Windows|MS Windows"})},
      {"GLOSSARY.LST", Lines({"Glossary, Release 61", "", "", "ASCIZ",
                              "\ta string ending in a zero byte", "", "PSP",
                              "\tProgram Segment Prefix"})},
      {"MEMORY.LST", Lines({"Memory list, Release 61", "", "", "Format of BIOS Data Area:",
                            "Offset\tSize\tDescription", "", " 00h\tWORD\tbase I/O address of COM1",
                            "Format of Interrupt Vector Table:", " 00h 256 DWORDs"})},
      {"PORTS.LST", Lines({"Port list, Release 61", "",
                           "---------P0020003F--------------------------", "0020-003F ----\tPIC 1",
                           "Note: see also 00A0h", "---------P00600064--------------------------",
                           "0060-0064 ----\tkeyboard controller", "\tbit 0: output buffer full",
                           "---------", "", ""})},
      {"CMOS.LST", Lines({"CMOS list, Release 61", "", "       00h\tRTC seconds", "\tBCD or binary",
                          "", "       0Ah\tstatus register A", "\tbit 7: update in progress"})},
      {"86BUGS.LST", Lines({"Processor bugs, Release 61", "",
                            "8088: interrupts stay enabled after MOV SS",
                            "\tfixed in later steppings", "80286: POPF may let interrupts through"})},
  };
}

// Carries its own line end because ExpectedFiles() joins it between Lines() blocks and Masked()
// puts it in place of the whole note, final empty line included.
const char* const kCreditNote = "<the converter's credit note>\r\n";
// Has no line end: Lines() adds one in ExpectedFiles(), and Masked() leaves the one already in the
// text.
const char* const kCreditsLine = "!Credits: <wording of its own>";

inline std::vector<std::pair<std::string, std::string>> ExpectedFiles() {
  // Headings as the converter should spell them: capitals are lowered to one per word, then the
  // case table restores its entries, so "MS WINDOWS" passes through "Ms Windows" to "MS Windows".
  // BASIC has no entry and stays "Basic". A letter after a slash or hyphen remains small, as in
  // "And/or". Without code letters there are two spaces before the dash; with them the heading
  // reads "Fn 60  U - ".
  const std::string h00 = "Int 00  - CPU-generated - Divide Error";
  const std::string h01 = "Int 01  - CPU-generated - Single Step";
  const std::string h10 = "Int 10  - Video - Notes";
  const std::string h1000 = "Int 10 Fn 00  - Video - Set Video Mode";
  const std::string h4b = "Int 21 Fn 4B00  - DOS 2+ - Exec - Load And/or Execute Program";
  const std::string h60 = "Int 21 Fn 60  U - DOS 3.0+ Internal - Truename";
  const std::string h2f = "Int 2F Fn 1680  - Multiplex - MS Windows - Release Time Slice";
  const std::string hf0 = "Int F0 Fn 00  - Basic - Interpreter Data";
  const std::string hff = "Int FF  - No Known Uses";
  // The shape of topics that have no category: the title line, an empty line, the title again
  // between "^U" marks and another empty line. Interrupt entries use Underlined() instead, which
  // adds the padding and the letter.
  auto topic = [](const std::string& h) { return Lines({"!Short: " + h, "", "^U" + h + "^U", ""}); };
  // Tabs in body text go to the columns 3, 7, 11 and 15, always moving at least one place.
  // "Offset" ends at 6 and gets one space, "Size" then ends at 11 and gets four, and "Return:"
  // ends at 7 and also gets four. The "^B" marks around a keyword take no part in the count:
  // "Desc:" is five wide and gets two spaces to reach 7. The CMOS titles are the exception and
  // keep their tab. QV002 is the menu that leads to QV003 through QV008, with each interrupt range
  // in hex and decimal, such as 2Fh and 47.
  return {
      {"QVINT", Lines({"!Name: Quistvar", kCreditsLine, "!Menu: Lists", "   Comments  QV001.NGO",
                       "   Interrupts  QV002.NGO", "   Glossary  QV009.NGO", "   Memory  QV010.NGO",
                       "   Ports  QV011.NGO", "   CMOS  QV012.NGO", "   86 Bugs  QV013.NGO"})},
      {"CQV.BAT", Lines({"@Echo Off", "CALL NGC QV001.", "CALL NGC QV002.", "CALL NGC QV003.",
                         "CALL NGC QV004.", "CALL NGC QV005.", "CALL NGC QV006.", "CALL NGC QV007.",
                         "CALL NGC QV008.", "CALL NGC QV009.", "CALL NGC QV010.", "CALL NGC QV011.",
                         "CALL NGC QV012.", "CALL NGC QV013.", "CALL NGML QVINT"})},
      {"QV001", topic("Credits") +
                    Lines({"Interrupt List, Release 61, part 1 of 3", "Copyright (c) the list's author",
                           "", "", "^BNotes:^B this header line has a keyword", ""}) +
                    kCreditNote + topic("Quistvar's Comment 1") +
                    Lines({"The characters after the number are flags:", "   U - undocumented", ""}) +
                    topic("Quistvar's Comment 2") + Lines({"C - CPU-generated, D - DOS kernel", ""})},
      {"QV002", Lines({"", "!Short: Interrupt 00h  (  0) ^Bto^B 0Fh  ( 15)", "!File:QV003.NGO", "",
                       "!Short: Interrupt 10h  ( 16)", "!File:QV004.NGO", "",
                       "!Short: Interrupt 21h  ( 33)", "!File:QV005.NGO", "",
                       "!Short: Interrupt 2Fh  ( 47)", "!File:QV006.NGO", "",
                       "!Short: Final Comments From Quistvar", "!File:QV007.NGO", "",
                       "!Short: Interrupt F0h  (240) ^Bto^B FFh  (255)", "!File:QV008.NGO", ""})},
      {"QV003", Lines({"!Short: " + h00, "", Underlined(h00, 'C'), "",
                       "^BDesc:^B  the CPU divided by zero", "", "^BSee Also:^B INT 04", "",
                       "!Short: " + h01, "", Underlined(h01, 'C'), "", "", "",
                       "^BReturn:^B    nothing, ^BNote:^B two keywords", ""})},
      {"QV004", Lines({"!Short: " + h10, "", Underlined(h10, 'B'), "", "   screen text after a tab",
                       "", "!Short: " + h1000, "", Underlined(h1000, 'V'), "", "   AH = 00h", ""})},
      {"QV005", Lines({"!Short: " + h4b, "", Underlined(h4b, 'D'), "", "   AX = 4B00h", "",
                       "^BNotes:^B see INT 2F", "", "!Short: " + h60, "", Underlined(h60, 'D'), "",
                       "   AH = 60h", ""})},
      {"QV006", Lines({"!Short: " + h2f, "", Underlined(h2f, 'm'), "", "   AX = 1680h", ""})},
      {"QV007", topic("Please Redistribute") + Lines({"   the list may be passed on", ""})},
      {"QV008", Lines({"!Short: " + hf0, "", Underlined(hf0, 'V'), "", "text f0", "",
                       "!Short: " + hff, "", Underlined(hff, 'U'), "", ""})},
      {"QV009", "\r\n" + topic("ASCIZ") + Lines({"   a string ending in a zero byte", ""}) +
                    topic("PSP") + Lines({"   Program Segment Prefix", ""})},
      {"QV010", "\r\n" + topic("Format of BIOS Data Area") +
                    Lines({"Offset Size    Description", " 00h   WORD    base I/O address of COM1", ""}) +
                    topic("Format of Interrupt Vector Table") + Lines({" 00h 256 DWORDs", ""})},
      {"QV011", "\r\n" + topic("Port list, Release 61") + Lines({"", ""}) +
                    topic("0020-003F ---- PIC 1") + Lines({"", "^BNote:^B see also 00A0h", ""}) +
                    topic("0060-0064 ---- keyboard controller") +
                    Lines({"   bit 0: output buffer full", ""})},
      {"QV012", "\r\n" + topic("CMOS list, Release 61") + Lines({"", ""}) +
                    topic("00h\tRTC seconds") + Lines({"   BCD or binary", "", ""}) +
                    topic("0Ah\tstatus register A") + Lines({"   bit 7: update in progress", ""})},
      {"QV013", "\r\n" + topic("Processor bugs, Release 61") + Lines({"", ""}) +
                    topic("8088: interrupts stay enabled after MOV SS") +
                    Lines({"   fixed in later steppings", ""}) +
                    topic("80286: POPF may let interrupts through") + "\r\n"},
  };
}

// The progress lines of the run, as plain output shows them.
inline std::string ExpectedProgress() {
  // Titles are cut to 60 characters here, though not in the files: the EXEC and the time slice
  // headings have 61 each and lose their last letter. The count runs on through all three volumes,
  // includes the closing comment section as number 8 and leaves out the two comment sections at
  // the front. It starts again at 1 for each companion file.
  return "1 Int 00  - CPU-generated - Divide Error\n"
         "2 Int 01  - CPU-generated - Single Step\n"
         "3 Int 10  - Video - Notes\n"
         "4 Int 10 Fn 00  - Video - Set Video Mode\n"
         "5 Int 21 Fn 4B00  - DOS 2+ - Exec - Load And/or Execute Progra\n"
         "6 Int 21 Fn 60  U - DOS 3.0+ Internal - Truename\n"
         "7 Int 2F Fn 1680  - Multiplex - MS Windows - Release Time Slic\n"
         "8 Please Redistribute\n"
         "9 Int F0 Fn 00  - Basic - Interpreter Data\n"
         "10 Int FF  - No Known Uses\n"
         "1 ASCIZ\n"
         "2 PSP\n"
         "1 Format of BIOS Data Area\n"
         "2 Format of Interrupt Vector Table\n"
         "1 Port list, Release 61\n"
         "2 0020-003F ---- PIC 1\n"
         "3 0060-0064 ---- keyboard controller\n"
         "1 CMOS list, Release 61\n"
         "2 00h\tRTC seconds\n"
         "3 0Ah\tstatus register A\n"
         "1 Processor bugs, Release 61\n"
         "2 8088: interrupts stay enabled after MOV SS\n"
         "3 80286: POPF may let interrupts through\n";
}

// A made file with the free wordings replaced by the placeholders above.
inline std::string Masked(const std::string& name, std::string text) {
  if (name == "QVINT") {
    // The search includes the preceding line end so that only a line starting with "!Credits: "
    // matches. If there is none, the text stays as it is and the comparison with the placeholder
    // fails.
    size_t at = text.find("\r\n!Credits: ");
    if (at != std::string::npos) {
      // Starts two characters on, past the CR LF that was just matched; searching from `at` would
      // find that same line end again. The replaced length, end - at - 2, covers the line without
      // either of its line ends.
      size_t end = text.find("\r\n", at + 2);
      text.replace(at + 2, end - at - 2, kCreditsLine);
    }
  } else if (name == "QV001") {
    // The note follows the list header's closing empty line.
    const std::string before = "keyword\r\n\r\n";
    // "keyword" is the last word of the first volume's header, so this string ties the mask to
    // SourceFiles(). If that header line changes, this must change with it, or the note is left
    // unmasked.
    size_t from = text.find(before);
    size_t to = text.find("!Short: Quistvar's Comment 1");
    // Both edges of the note have to be found. Otherwise the text is returned unmasked, and the
    // comparison shows what the converter really wrote.
    if (from != std::string::npos && to != std::string::npos) {
      from += before.size();
      std::string note = text.substr(from, to - from);
      // Each part of it is followed by an empty line.
      bool well_formed = note.size() > 4 && note.substr(note.size() - 4) == "\r\n\r\n";
      // The note must hold some text and end in an empty line, that is in CR LF twice, hence more
      // than four characters. A note that breaks this is swapped for a text that no expected file
      // contains, so masking cannot hide a missing empty line.
      text.replace(from, to - from, well_formed ? kCreditNote : "<note without its empty line>");
    }
  }
  return text;
}

inline void WriteSource(const testing_support::TempDir& dir, const std::string& sub) {
  // Makes one level only, so the parent of `sub` has to exist. It must come before the writes
  // below, which put the files inside it.
  mkdir(dir.file(sub).c_str(), 0777);
  for (const auto& [name, text] : SourceFiles()) dir.write(sub + "/" + name, text);
}

// The names in `dir`, sorted.
inline std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  // -A lists dot files too but leaves out "." and "..", so a stray hidden file would also show up.
  // The order of the names is the one ls gives.
  testing_support::RunResult r = testing_support::run_in(dir, "ls -A");
  // Takes one name per newline and stops when no newline is left, so empty output gives an empty
  // vector.
  for (size_t at = 0, nl; (nl = r.out.find('\n', at)) != std::string::npos; at = nl + 1) {
    names.push_back(r.out.substr(at, nl - at));
  }
  return names;
}

// The fixture's guide in `dir`/out, file by file.
inline void ExpectTheGuide(const testing_support::TempDir& dir) {
  std::vector<std::string> expected_names;
  for (const auto& [name, text] : ExpectedFiles()) {
    expected_names.push_back(name);
    // EXPECT rather than ASSERT, so one wrong file does not keep the others from being compared;
    // the name tells which one failed.
    EXPECT_EQ(Masked(name, dir.read("out/" + name)), text) << name;
  }
  // ExpectedFiles() starts with QVINT and CQV.BAT, so its names need sorting before they can match
  // the sorted listing.
  std::sort(expected_names.begin(), expected_names.end());
  // The loop above looks only at expected names. Comparing the whole listing also catches a file
  // that should not have been made.
  EXPECT_EQ(FilesIn(dir.file("out")), expected_names);
}

}  // namespace lst2ng_fixture
