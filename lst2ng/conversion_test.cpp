// The conversion after the dialogue, on small lists: continuation files and
// split entries, the change of volumes, the comments, the companion files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "lst2ng/run.h"
#include "tests/support/temp_dir.h"

namespace lst2ng {
namespace {

using testing_support::TempDir;

// Every line, the last included, ends in CR LF, the ending the expected output files use too. An
// empty string gives a bare CR LF, which is how the tests write an empty line.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// "--------" and the category, "-", the code, filled with "-" to 45.
std::string Divider(char category, const std::string& code) {
  // The eight hyphens put the category in column 9 and the code from column 11 on, where
  // DividerColumns looks. For "214B00" columns 13 to 16 hold "4B00", so the function is "4B" and
  // the subfunction "00".
  std::string d = std::string("--------") + category + "-" + code;
  // The filling also stands for codes left out. With "2130" columns 15 and 16 are "--" and there
  // is no subfunction; with "00" alone columns 13 to 16 are all hyphens and the heading gets
  // neither code.
  d.resize(45, '-');
  return d;
}

// The head of a list whose entries begin at once with interrupt 00h.
const std::string kHead = Lines({"A test list", Divider('C', "00"), "INT 00 - CPU - DIVIDE ERROR"});

// The search goes on one character after each match, so overlapping matches would count as well.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A whole run in its own directory, one object for each run. The console has no terminal and no
// output descriptor, so all it shows stays in con.pending for the tests to read.
struct Conversion {
  // Members are destroyed in reverse order, so an input file that st still holds is closed before
  // dir goes.
  TempDir dir;
  RunState st;
  Console con;

  Conversion() {
    mkdir(dir.file("src").c_str(), 0777);
    mkdir(dir.file("out").c_str(), 0777);
    // The conversion joins directory and file name as they stand, so both settings must end in a
    // slash.
    st.settings.SourceDir = dir.file("src") + "/";
    st.settings.OutputDir = dir.file("out") + "/";
    // The headings expected below, with their "Fn" and double blanks, depend on the formats in
    // these settings; another style would change nearly every expected text.
    SetStyle(st.settings, '3');
    // The run state keeps a pointer to the member con, so a Conversion must stay where it was
    // built and not be copied or moved.
    st.console = &con;
  }
  void Source(const std::string& name, const std::string& text) { dir.write("src/" + name, text); }
  std::string Out(const std::string& name) { return dir.read("out/" + name); }
  // A failed ASSERT_TRUE leaves only Run, not the test that called it: the checks after the call
  // are still carried out, on whatever was written.
  void Run() { ASSERT_TRUE(Convert(st)) << st.error; }
};

// What WriteShortEntryHead writes for an interrupt heading.
std::string EntryHead(const std::string& heading, char category) {
  // The shown line is padded or cut to 73 columns, so that the category stands in the same place
  // for each entry. The "!Short: " line takes the heading whole, which matches the converter only
  // up to 76 characters.
  std::string padded = heading;
  padded.resize(73, ' ');
  return Lines({"!Short: " + heading, "", "^U" + padded + "^U  [^B" + category + "^B]", ""});
}

TEST(ConvertList, TheTwoHundredAndFirstEntryStartsAContinuationFile) {
  Conversion c;
  std::string entry = Divider('D', "2130") + "\r\nINT 21 - DOS - ENTRY\r\ntext\r\n";
  std::string other = Divider('D', "2130") + "\r\nA TITLE WITHOUT INT\r\ntext\r\n";
  // There are 401 entries for INT 21 with one other title after the first hundred. Each divider
  // ends the entry before it, and the last entry is ended by the end of the volume.
  c.Source("INTERRUP.A", kHead + "text\r\n" + Repeat(entry, 100) + other + Repeat(entry, 101) +
                             Repeat(entry, 200));
  c.Run();
  // SectionTitle keeps the plain title when a continuation file is opened, so the third file for
  // INT 21 is marked "(Cont.)" once, not twice.
  EXPECT_EQ(c.Out("QV002"), Lines({"",
                                   "!Short: Interrupt 00h  (  0) ^Bto^B 0Fh  ( 15)", "!File:QV003.NGO", "",
                                   "!Short: Interrupt 21h  ( 33)", "!File:QV004.NGO", "",
                                   "!Short: Interrupt 21h  ( 33)  ^B(Cont.)^B", "!File:QV005.NGO", "",
                                   "!Short: Interrupt 21h  ( 33)  ^B(Cont.)^B", "!File:QV006.NGO", ""}));
  // A heading that is no "Int " heading is not counted.
  EXPECT_EQ(Count(c.Out("QV004"), "!Short: "), 201u);
  // The 201st INT 21 heading raises the count above 200, so it opens QV005 and counts there as the
  // first. Entries 201 to 400 fit, and the 401st opens QV006.
  EXPECT_EQ(Count(c.Out("QV005"), "!Short: "), 200u);
  EXPECT_EQ(Count(c.Out("QV006"), "!Short: "), 1u);
  EXPECT_EQ(c.Out("QV006"), EntryHead("Int 21 Fn 30  - Dos - Entry", 'D') + "text\r\n\r\n");
  EXPECT_EQ(c.Out("CQV.BAT"), Lines({"@Echo Off", "CALL NGC QV001.", "CALL NGC QV002.",
                                     "CALL NGC QV003.", "CALL NGC QV004.", "CALL NGC QV005.",
                                     "CALL NGC QV006.", "CALL NGML QVINT"}));
}

TEST(ConvertList, AnEntryOverTheLimitContinuesInTheSameFileAndCountsTwice) {
  // 115 lines of 100 characters make exactly 11500, which is still allowed. The 116th gives 11600,
  // and the check comes before the line is written, so the notice stands ahead of it. The count
  // then restarts at 0 without that line.
  Conversion c;
  // 98 characters read, 100 once the tab is expanded: the limit is passed
  // at the 116th line.
  std::string line = "\t" + std::string(97, 'x');
  std::string text;
  for (int i = 0; i < 120; ++i) text += line + "\r\n";
  // The same interrupt again opens no section, so only the entry count can start a new file.
  std::string next = Divider('C', "00") + "\r\nINT 00 - NEXT\r\nt\r\n";
  c.Source("INTERRUP.A", kHead + text + Repeat(next, 199));
  c.Run();
  std::string heading = "Int 00  - Cpu - Divide Error";
  std::string shown = "   " + std::string(97, 'x') + "\r\n";
  // The head of a continuation differs from that of an entry: it has no padding, no category and
  // no closing ^U. After it come the 5 lines left of the 120.
  std::string first = EntryHead(heading, 'C') + Repeat(shown, 115) +
                      Lines({"", "^B.NG limit reached, continued in next section...^B", "",
                             "!Short: " + heading + "  ^B(Cont.)^B", "",
                             "^U" + heading + "  ^B(Cont.)^B", ""}) +
                      Repeat(shown, 5) + "\r\n";
  std::string qv003 = c.Out("QV003");
  EXPECT_EQ(qv003.substr(0, first.size()), first);
  // Two short entries for it, and 198 more make the file full.
  EXPECT_EQ(Count(qv003, "!Short: "), 200u);
  // The long entry counts as 2 and the next 198 bring the file to 200, so the 199th is alone in
  // QV004.
  EXPECT_EQ(c.Out("QV004"), EntryHead("Int 00  - Next", 'C') + "t\r\n\r\n");
}

TEST(ConvertList, EachVolumeGoesOnFromItsHeadLines) {
  Conversion c;
  // The second entry runs to the end of the volume without a closing divider. Its text line
  // becomes the last line read, but the divider at the head of the next volume replaces the fields
  // taken from it.
  c.Source("INTERRUP.A", kHead + Lines({"text a", Divider('D', "214B00"), "INT 21 - DOS 2+ - EXEC",
                                        "\tAX = 4B00h"}));
  // The first entry of a volume takes its fields from the divider among
  // the dropped head lines; a volume without one keeps those of the last
  // line read, here a title line at the very end of a volume.
  c.Source("interrup.b", Lines({"Interrupt List, part 2", "Copyright", Divider('D', "214C"),
                                "INT 21 - DOS 2+ - EXIT", "text b", Divider('B', "2150")}) +
                             "INT 21 - LAST IN B");
  // None of the three head lines is a divider, so the first entry here gets its fields from "INT
  // 21 - LAST IN B": column 9 is a blank, columns 13 and 14 are "T " and columns 15 and 16 are
  // "IN". That explains the odd "Fn T IN" expected below.
  c.Source("INTERRUP.C", Lines({"part 3", "h2", "h3", "INT 21 - IN C", "text c"}));
  // There is no volume D, and the first letter that cannot be opened ends the list, so this volume
  // is not reached.
  c.Source("INTERRUP.E", Lines({"part 5", "h2", "h3", "INT 22 - NOT READ"}));
  c.Run();
  EXPECT_EQ(c.Out("QV003"), EntryHead("Int 00  - Cpu - Divide Error", 'C') + "text a\r\n\r\n");
  // All four entries are for INT 21, and LastInterrupt outlives the change of volume, so they
  // share one section file across three volumes.
  EXPECT_EQ(c.Out("QV004"), EntryHead("Int 21 Fn 4B00  - Dos 2+ - Exec", 'D') + "   AX = 4B00h\r\n\r\n" +
                                EntryHead("Int 21 Fn 4C  - Dos 2+ - Exit", 'D') + "text b\r\n\r\n" +
                                EntryHead("Int 21 Fn 50  - Last In B", 'B') + "\r\n" +
                                EntryHead("Int 21 Fn T IN  - In C", ' ') + "text c\r\n\r\n");
  // INT 22 would have needed a new section, and QV005 would have been its file.
  EXPECT_FALSE(c.dir.exists("out/QV005"));
}

TEST(ConvertList, AVolumeThatIsADirectoryEndsTheListAndOneThatFailsToReadEndsTheRun) {
  {
    Conversion c;
    c.Source("INTERRUP.A", kHead);
    // Open refuses a directory, which counts as having no further volume: the run ends well with
    // what volume A held.
    mkdir(c.dir.file("src/INTERRUP.B").c_str(), 0777);
    c.Run();
  }
  Conversion c;
  c.Source("INTERRUP.A", kHead);
  // On Linux this file opens like a regular one, but reading it from the start fails. The error is
  // found when the volume seems to have ended and the next one is due, which keeps a failed read
  // from passing for the end of the list.
  ASSERT_EQ(symlink("/proc/self/mem", c.dir.file("src/INTERRUP.B").c_str()), 0);
  EXPECT_FALSE(Convert(c.st));
  EXPECT_EQ(c.st.error, "cannot read " + c.dir.file("src/INTERRUP.B") + ": Input/output error");
}

// The credits topic up to the converter's own note, whose wording is free.
std::string CreditsUpToTheNote(const std::string& qv001) {
  // The 4 keeps both CR LF pairs, the end of the last credits line and the empty line after it.
  // Without the note, npos + 4 wraps round to 3, and the three characters left fail the
  // comparison.
  return qv001.substr(0, qv001.find("\r\n\r\nConverted from") + 4);
}

TEST(WriteComments, OneTopicPerIntroductorySectionUpToInterrupt00h) {
  Conversion c;
  c.Source("INTERRUP.A", Lines({"The list", "Tab\tline, Note: x", Divider('!', "--FLAGS"), "flags",
                                Divider('!', "--NOTES"), "SeeAlso: INT 21", Divider('K', "00"),
                                "INT 00 - X", "t"}));
  c.Run();
  std::string qv001 = c.Out("QV001");
  // "Tab" fills three columns, so its tab becomes 4 - (3 + 1) % 4 = 4 blanks. The empty line
  // before that line is the one "Note:" asks for.
  EXPECT_EQ(CreditsUpToTheNote(qv001),
            Lines({"!Short: Credits", "", "^UCredits^U", "", "The list", "",
                   "Tab    line, ^BNote:^B x", ""}));
  EXPECT_EQ(qv001.substr(qv001.find("!Short: Quistvar's")),
            Lines({"!Short: Quistvar's Comment 1", "", "^UQuistvar's Comment 1^U", "", "flags", "",
                   "!Short: Quistvar's Comment 2", "", "^UQuistvar's Comment 2^U", "", "",
                   "^BSee Also:^B INT 21", ""}));
  // The category K comes from the divider that ended the comments, so the first entry depends on
  // its fields being handed on.
  EXPECT_EQ(c.Out("QV003"), EntryHead("Int 00  - X", 'K') + "t\r\n\r\n");
  EXPECT_EQ(c.Out("QVINT").substr(0, 17), "!Name: Quistvar\r\n");
}

TEST(WriteComments, TheDividerOfInterrupt00hMayEndTheCredits) {
  Conversion c;
  c.Source("INTERRUP.A", Lines({"The list", Divider('Z', "00"), "INT 00 - X", "t"}));
  c.Run();
  std::string qv001 = c.Out("QV001");
  EXPECT_EQ(CreditsUpToTheNote(qv001),
            Lines({"!Short: Credits", "", "^UCredits^U", "", "The list", ""}));
  EXPECT_EQ(qv001.find("Quistvar's Comment"), std::string::npos);
  EXPECT_EQ(c.Out("QV003"), EntryHead("Int 00  - X", 'Z') + "t\r\n\r\n");
}

TEST(WriteComments, AVolumeEndingInTheCommentsEndsThemAndTheNextVolumeGoesOn) {
  Conversion c;
  // Neither a short divider nor one with more after its hyphens ends them.
  c.Source("INTERRUP.A", Lines({"The list", "-----", "c1", Divider('C', "00") + "  ", "c2"}));
  // The divider is the third of the head lines that are dropped; the category N in QV003 shows
  // that its fields were still taken.
  c.Source("INTERRUP.B", Lines({"part 2", "h2", Divider('N', "00"), "INT 00 - X", "t"}));
  c.Run();
  std::string qv001 = c.Out("QV001");
  EXPECT_EQ(qv001.substr(qv001.find("!Short: Quistvar's")),
            Lines({"!Short: Quistvar's Comment 1", "", "^UQuistvar's Comment 1^U", "", "c1", "",
                   "!Short: Quistvar's Comment 2", "", "^UQuistvar's Comment 2^U", "", "c2", ""}));
  EXPECT_EQ(c.Out("QV003"), EntryHead("Int 00  - X", 'N') + "t\r\n\r\n");
}

TEST(ConvertCompanions, EachFileIsCutByItsOwnRule) {
  Conversion c;
  c.Source("INTERRUP.A", kHead);
  // QV003 holds the INT 00 section, so the companions are numbered from QV004. Expected here: the
  // first three lines are left out, a term after an empty line starts a topic, and several empty
  // lines in a row count as one.
  c.Source("GLOSSARY.LST", Lines({"G1", "G2", "G3", "", "", "ASCIZ", "\ta string, Note: ends", "",
                                  "BCD", "\tdigits", "", "", "PSP", "\tlast line"}));
  // A "Format of" line starts a topic with or without a final colon, which the heading loses; the
  // indented line with a colon stays text. The empty line inside the first topic is not expected
  // in the output.
  c.Source("MEMORY.LST", Lines({"M1", "M2", "M3", "", "Format of BIOS Data Area:", "Offset\tSize", "",
                                "00h\tWORD", "Format of Vector Table:", "\tno colon body:",
                                "Format of X"}));
  // Two dividers in a row and the one before the closing empty lines must not yield topics of
  // their own. The tab after the nine characters of "0020-003F" becomes 4 - 10 % 4 = 2 blanks.
  c.Source("PORTS.LST", Lines({"", "Port list\tR12", "intro", "---------P0020", "0020-003F\tPIC",
                               "---------", "---------", "", "0060\tkbd", "", "Return: x",
                               "---------", "", ""}));
  std::string cmos_body;
  for (int i = 1; i <= 249; ++i) cmos_body += "l" + std::to_string(i) + "\r\n";
  std::string cmos_rest;
  // Number 250 is left out because the empty line between the two parts is the 250th line of the
  // topic, and the continuation is expected right after it.
  for (int i = 251; i <= 260; ++i) cmos_rest += "l" + std::to_string(i) + "\r\n";
  c.Source("CMOS.LST", Lines({"", "  CMOS\thead  ", "intro", "", "       00h\tseconds "}) +
                           cmos_body + "\r\n" + cmos_rest +
                           Lines({"", "       01h alarm", "x"}));
  // Both lines that open with a processor number and a colon become headings, even with no text
  // between them. The indented line and the one with its colon far along stay text.
  c.Source("86BUGS.LST", Lines({"", "Bugs head", "text", "8088: bug one", "8086: same",
                                "\tdetail, see Note: x", "", "long line text with colon: late"}));
  c.Run();
  EXPECT_EQ(c.Out("QVINT").substr(c.Out("QVINT").find("   Comments")),
            Lines({"   Comments  QV001.NGO", "   Interrupts  QV002.NGO", "   Glossary  QV004.NGO",
                   "   Memory  QV005.NGO", "   Ports  QV006.NGO", "   CMOS  QV007.NGO",
                   "   86 Bugs  QV008.NGO"}));
  // These heads have neither padding nor category, as WriteShortEntryHead writes them when
  // with_category is false.
  auto head = [](const std::string& h) { return Lines({"!Short: " + h, "", "^U" + h + "^U", ""}); };
  EXPECT_EQ(c.Out("QV004"), "\r\n" + head("ASCIZ") + Lines({"", "   a string, ^BNote:^B ends", ""}) +
                                head("BCD") + Lines({"   digits", ""}) + head("PSP") +
                                Lines({"   last line", ""}));
  EXPECT_EQ(c.Out("QV005"), "\r\n" + head("Format of BIOS Data Area") +
                                Lines({"Offset Size", "00h    WORD", ""}) +
                                head("Format of Vector Table") + Lines({"   no colon body:", ""}) +
                                head("Format of X") + "\r\n");
  EXPECT_EQ(c.Out("QV006"), "\r\n" + head("Port list  R12") + Lines({"intro", ""}) +
                                head("0020-003F  PIC") + "\r\n" + head("0060   kbd") +
                                Lines({"", "", "^BReturn:^B x", ""}));
  // Section headings are trimmed but keep their tab, while the file's first heading has its tab
  // expanded: six columns come before it there, blanks included, so it turns into a single blank.
  std::string cont = "00h\tseconds  ^B(Cont.)^B";
  EXPECT_EQ(c.Out("QV007"), "\r\n" + head("CMOS head") + Lines({"intro", "", ""}) +
                                head("00h\tseconds") + cmos_body + "\r\n" +
                                Lines({"!Short: " + cont, "", "^U" + cont, ""}) + cmos_rest +
                                Lines({"", ""}) + head("01h alarm") + Lines({"x", ""}));
  EXPECT_EQ(c.Out("QV008"), "\r\n" + head("Bugs head") + Lines({"text", ""}) + head("8088: bug one") +
                                "\r\n" + head("8086: same") +
                                Lines({"", "   detail, see ^BNote:^B x", "",
                                       "long line text with colon: late", ""}));
  EXPECT_EQ(c.Out("CQV.BAT").substr(c.Out("CQV.BAT").find("QV003.")),
            "QV003.\r\n" + Lines({"CALL NGC QV004.", "CALL NGC QV005.", "CALL NGC QV006.",
                                  "CALL NGC QV007.", "CALL NGC QV008.", "CALL NGML QVINT"}));
}

// A missing companion file is no error: it gets no menu line, no guide file and no batch line.
TEST(ConvertCompanions, WithoutThemTheGuideHasCommentsAndInterruptsOnly) {
  Conversion c;
  c.Source("INTERRUP.A", kHead);
  c.Run();
  std::string qvint = c.Out("QVINT");
  EXPECT_EQ(qvint.substr(qvint.find("!Menu:")),
            Lines({"!Menu: Lists", "   Comments  QV001.NGO", "   Interrupts  QV002.NGO"}));
  EXPECT_EQ(c.Out("CQV.BAT"), Lines({"@Echo Off", "CALL NGC QV001.", "CALL NGC QV002.",
                                     "CALL NGC QV003.", "CALL NGML QVINT"}));
}

TEST(ShowProgress, OneLineRewrittenOnATerminalOneLineEachOtherwise) {
  for (bool screen : {true, false}) {
    Conversion c;
    c.con.screen = screen;
    c.Source("INTERRUP.A", kHead + Lines({Divider('C', "01"), "INT 01 - A\x1b" + std::string(70, 'X')}));
    c.Run();
    // The list's control characters do not reach a terminal.
    std::string over = screen ? "\x1b[A\r" + std::string(79, ' ') + "\r" : "";
    // The heading is cut at 60 characters, the entry number not included: 11 for "Int 01  - A",
    // one for the control character and 48 of the 70 letters, lowered by NormalizeTitle.
    std::string second = "2 Int 01  - A" + std::string(screen ? "?" : "\x1b") + std::string(48, 'x') + "\n";
    // The comparison stops where the closing screen begins: at the sequence that clears a
    // terminal, or at its first word in plain output.
    EXPECT_EQ(c.con.pending.substr(0, c.con.pending.find(screen ? "\x1b[H" : "Complete.")),
              over + "1 Int 00  - Cpu - Divide Error\n" + over + second)
        << screen;
  }
}

// A CMOS section heading of blanks alone trims to nothing, a view of no
// bytes that need not point anywhere.
TEST(ShowProgress, ABlankHeadingShowsTheNumberAlone) {
  Conversion c;
  c.Source("INTERRUP.A", kHead);
  c.Source("CMOS.LST", Lines({"       "}));
  c.Run();
  // The line break in front ties the match to a whole line, so neither "1 Int 00" nor a number
  // ending in 1 can satisfy it.
  EXPECT_NE(c.con.pending.find("\n1 \n"), std::string::npos);
  EXPECT_EQ(c.Out("QV004"), Lines({"", "!Short: ", "", "^U^U", "", ""}));
}

}  // namespace
}  // namespace lst2ng
