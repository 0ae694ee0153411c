// Whole-program tests: the built lst2html run on fixture lists and the
// sample list, its pages read back as HTML.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/lst2html/html_scan.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

using namespace lst2html_test;
using testing_support::RunResult;
using testing_support::run_in;
using testing_support::TempDir;

namespace {

// The single quotes make the path one shell word, because callers splice the result into command
// strings that a shell runs.
std::string program() { return std::string("'") + LST2HTML_PROGRAM + "'"; }

// Each line gets its own "\r\n", the last one too, so a fixture file ends in a complete line.
std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Two volumes cut inside an entry, every SeeAlso form (found, ambiguous,
// missing), a table caption in the second volume referred to from the
// first, a "!" section right before an entry, markup in the text, frame
// characters and high bytes, and companion files of the divider form and
// of the older shapes.
void write_fixture(const TempDir& d) {
  // The first volume holds five entries: 2130, 214B00, 214C and 2F1600 twice. The second adds
  // four: 03 twice, 676100 and 2159. The tests rest on these numbers (9 entries in the summary, 5
  // when the second volume is reached, 4 on the page of INT 21), so an entry added here means
  // changing them too.
  d.write("INTERRUP.A", crlf({
      "Fixture list <script>alert(1)</script> & co",
      "--------!---FLAGS----------------------------",
      "\tU - undocumented function",
      "--------!---CATEGORIES-----------------------",
      "\tD - DOS kernel, W - Windows",
      "--------D-2130-------------------------------",
      "INT 21 - DOS 2+ - GET DOS VERSION",
      "\tAH = 30h",
      "SeeAlso: AX=4B00h,AH=4Ch,AH=99h,INT 2F/AX=1600h,INT 03\"Acme\",INT 67/AX=6100h\"XYZ\"",
      "\t  ,#01234,PORT 0061h,MEM 0040h:0017h,CMOS 10h,OPCODE \"AAD\",CALL F000h:FFF0h",
      "\t  ,INT 2F/AX=1600h\"beta\",INT 77,#09999,PORT 9999h,AH=59h/BX=0000h,INT 21",
      "--------D-214B00-----------------------------",
      "INT 21 - DOS 2+ - EXEC - LOAD AND EXECUTE <b>PROGRAM</b>",
      "\tAX = 4B00h",
      "\tES:BX -> parameter block (see #01234)",
      "Note:\tframes \xDA\xC4\xBF \xB3 \xC0\xC4\xD9, bytes \x80\x9B\xE1\xFF and </pre><a href=x>",
      "--------!---NOTE-----------------------------",
      "A note before the next entry, see INT 21/AH=4Ch and INTERRUP.B.",
      "--------D-214C-------------------------------",
      "INT 21 U - DOS 2+ - EXIT",
      "\tAH = 4Ch",
      "SeeAlso: INT 21/AX=4B00h",
      "--------W-2F1600-----------------------------",
      "INT 2F - MULTIPLEX - ALPHA - INSTALLATION CHECK",
      "\tAX = 1600h",
      "--------W-2F1600-----------------------------",
      "INT 2F - MULTIPLEX - BETA - INSTALLATION CHECK",
      "\tAX = 1600h",
  }));
  // No divider comes before the first five lines, so they continue the last entry of the first
  // volume, the BETA one. That puts the caption of table 01234 on int-2f.html, where the
  // references to #01234 are expected to lead.
  d.write("INTERRUP.B", crlf({
      "Fixture list, part 2 of 2",
      "\tthe beta entry goes on after the cut",
      "(Table 01234)",
      "Values for the fixture table:",
      " 00h\tzero",
      "--------C-03---------------------------------",
      "INT 03 - CPU - BREAKPOINT",
      "--------U-03---------------------------------",
      "INT 03 - Acme debugger - BREAKPOINT HOOK",
      "--------E-676100-----------------------------",
      "INT 67 - EMS - GET SOMETHING",
      "\tAX = 6100h",
      "--------D-2159--BX0000-----------------------",
      "INT 21 - DOS 3+ - GET EXTENDED ERROR",
      "\tAH = 59h",
      "SeeAlso: #01234,INT 2F/AX=1600h",
  }));
  // The divider gives a range, 0060 to 006F, so the reference to PORT 0061h must be found by lying
  // inside it and not by an equal number. PORT 9999h lies in neither range and stays text.
  d.write("PORTS.LST", crlf({"Fixture port list", "----------P0060006F--------------------------",
                              "PORT 0060-006F - KEYBOARD CONTROLLER", "0060\tr\tkeyboard data",
                              "----------P00200021--------------------------", "PORT 0020-0021 - PIC"}));
  d.write("MEMORY.LST", crlf({"Fixture memory list", "----------M00400017--------------------------",
                               "MEM 0040h:0017h - KEYBOARD - SHIFT FLAGS", "(Table M0001)",
                               "----------M00400010--------------------------",
                               "MEM 0040h:0010h - EQUIPMENT WORD (see INT 21/AH=30h, #M0001)"}));
  // This list has no divider lines; its item is known by the heading "CMOS 10h" alone.
  d.write("CMOS.LST", crlf({"Fixture CMOS list", "", "CMOS 10h - DISKETTE TYPES", " 7-4\tfirst drive"}));
  d.write("OPCODES.LST", crlf({"Fixture opcodes", "----------O0D5--------------------------------",
                                "AAD - ASCII ADJUST BEFORE DIVISION"}));
  // The offset xxxx stands for any value: CALL F000h:FFF0h has to match on the segment F000 and
  // link to call-F000-XXXX.
  d.write("FARCALL.LST", crlf({"Fixture far calls", "----------CF000xxxx----------------------------",
                                "CALL F000h:xxxxh - BIOS - ENTRY POINTS"}));
  d.write("OVERVIEW.LST", crlf({"INT 21 - DOS FUNCTION CALLS", "INT 2F - MULTIPLEX"}));
  // D is explained here as "DOS" but as "DOS kernel" in the CATEGORIES section of the first
  // volume. The different wording lets the index test tell which of the two was used.
  d.write("CATEGORY.KEY", crlf({"\tD - DOS, C - processor exception"}));
}

// One run of the program: the directory it ran in, its result, and its output files as read into
// memory right after it. Files added to or removed from the directory later do not change the map.
struct Edition {
  TempDir dir;
  RunResult run;
  std::map<std::string, std::string> files;
  std::string page(const std::string& name) const {
    // A missing page reads as an empty string, so a test that looks for something in it fails its
    // expectation instead of throwing.
    auto it = files.find(name);
    return it == files.end() ? "" : it->second;
  }
};

// The program runs inside the edition's own directory, so the relative "out" lands there, while
// the list directory is passed quoted. The files are read whatever the exit status was; callers
// check the status themselves.
void build(Edition& e, const std::string& list_dir, const std::string& args = "") {
  e.run = run_in(e.dir.path(), program() + " -o out " + args + " '" + list_dir + "' </dev/null");
  e.files = read_dir(e.dir.file("out"));
}

// The href of the link with `text` on a page; "(text)" when the text is
// there without a link, "(absent)" when it is not there.
std::string link_for(const std::string& page, const std::string& text) {
  // Link texts are compared whole and with references undone, so a text with quotes is given as
  // the list has it. The first match wins. The fallback below is looser: it finds the text
  // anywhere on the page, even inside a longer word.
  for (const Link& l : links(page))
    if (l.text == text) return l.href;
  return text_of(page).find(text) != std::string::npos ? "(text)" : "(absent)";
}

// The program runs once for the whole suite, and the tests share the list and the edition. A test
// must therefore leave both as it found them; the browser test, which adds a page to the output
// directory, removes it again.
class FixtureEdition : public ::testing::Test {
 protected:
  // The list has to be on disk before build runs the program on it. A failed run does not stop the
  // suite here; it shows in the test that checks the exit status.
  static void SetUpTestSuite() {
    list_ = new TempDir;
    write_fixture(*list_);
    edition_ = new Edition;
    build(*edition_, list_->path());
  }
  static void TearDownTestSuite() {
    delete edition_;
    delete list_;
  }
  static TempDir* list_;
  static Edition* edition_;
};
TempDir* FixtureEdition::list_ = nullptr;
Edition* FixtureEdition::edition_ = nullptr;

}  // namespace

TEST_F(FixtureEdition, RunsCleanAndSaysWhatItMade) {
  EXPECT_EQ(edition_->run.status, 0) << edition_->run.err;
  EXPECT_EQ(edition_->run.err, "");
  EXPECT_NE(edition_->run.out.find("lst2html: 9 entries"), std::string::npos) << edition_->run.out;
  // The four are AH=99h, INT 77, #09999 and PORT 9999h, all in the SeeAlso lines of the first
  // entry; nothing in the fixture answers to them.
  EXPECT_NE(edition_->run.out.find("4 references left as text"), std::string::npos) << edition_->run.out;
  for (const char* name : {"index.html", "notes.html", "search.html", "style.css", "search.js", "search-index.js",
                           "int-03.html", "int-21.html", "int-2f.html", "int-67.html", "ports.html", "memory.html",
                           "cmos.html", "opcodes.html", "farcall.html", "overview.html", "category-key.html"})
    EXPECT_TRUE(edition_->files.count(name)) << name;
}

// The anchors come from the dividers: interrupt, a dash, then the four places of AH and AL, with
// dashes where a value is not given. So 2130 becomes 21-30--, 2159--BX0000 becomes 21-59--BX0000,
// and 03 becomes 03-----. A second entry with the same key gets ".2". A target on the same page is
// written as the bare "#" part, any other with its page name in front.
TEST_F(FixtureEdition, SeeAlsoItemsLinkWhereTheListPoints) {
  struct Case {
    const char* text;
    const char* href;
  } cases[] = {
      {"AX=4B00h", "#21-4B00"},
      {"AH=4Ch", "#21-4C--"},
      {"AH=99h", "(text)"},                                // missing
      {"INT 2F/AX=1600h", "int-2f.html#2F-1600"},          // ambiguous: the first
      {"INT 2F/AX=1600h\"beta\"", "int-2f.html#2F-1600.2"},  // the quote picks
      {"INT 03\"Acme\"", "int-03.html#03-----.2"},
      {"INT 67/AX=6100h\"XYZ\"", "int-67.html#67-6100"},   // no title has it: the registers decide
      {"#01234", "int-2f.html#T01234"},                    // caption in the other volume
      {"PORT 0061h", "ports.html#port-0060-006F"},
      {"MEM 0040h:0017h", "memory.html#mem-0040-0017"},
      {"CMOS 10h", "cmos.html#cmos-10"},
      {"OPCODE \"AAD\"", "opcodes.html#item-AAD"},
      {"CALL F000h:FFF0h", "farcall.html#call-F000-XXXX"},
      {"INT 77", "(text)"},
      {"#09999", "(text)"},
      {"PORT 9999h", "(text)"},
      {"AH=59h/BX=0000h", "#21-59--BX0000"},
      {"INT 21", "int-21.html"},  // no entry for the whole interrupt: its page
  };
  // The items all stand in the SeeAlso lines of the entry for AH=30h, so those without an
  // interrupt of their own, such as AH=4Ch, mean INT 21.
  std::string page = edition_->page("int-21.html");
  for (const Case& c : cases) EXPECT_EQ(link_for(page, c.text), c.href) << c.text;
}

TEST_F(FixtureEdition, TextReferencesTablesAndNotesLink) {
  std::string page21 = edition_->page("int-21.html");
  EXPECT_EQ(link_for(page21, "#01234"), "int-2f.html#T01234");
  EXPECT_EQ(link_for(page21, "INT 21/AX=4B00h"), "#21-4B00");
  // The links above only show where the references point; this checks that the anchor is really
  // there.
  EXPECT_TRUE(ids(edition_->page("int-2f.html")).count("T01234"));
  std::string notes = edition_->page("notes.html");
  EXPECT_EQ(link_for(notes, "INT 21/AH=4Ch"), "int-21.html#21-4C--");
  // The name of a volume leads to the place where that volume begins. The second one begins inside
  // the BETA entry, so the anchor is on the page of INT 2F.
  EXPECT_EQ(link_for(notes, "INTERRUP.B"), "int-2f.html#vol-B");
  std::string memory = edition_->page("memory.html");
  // The anchor is "T" and the number as the list writes it, so M0001 gives TM0001.
  EXPECT_EQ(link_for(memory, "#M0001"), "#TM0001");
  EXPECT_EQ(link_for(memory, "INT 21/AH=30h"), "int-21.html#21-30--");
}

TEST_F(FixtureEdition, EntryTextStaysAsItIsEscapedAndInUnicode) {
  std::vector<EntrySection> es = entries(edition_->page("int-21.html"));
  // The checks below index into the vector, so a wrong count has to end the test here. In list
  // order the four are AH=30h, AX=4B00h, AH=4Ch and AH=59h, which makes es[1] the EXEC entry and
  // es[2] the EXIT one.
  ASSERT_EQ(es.size(), 4u);
  EXPECT_EQ(es[1].id, "21-4B00");
  EXPECT_EQ(es[1].title, "INT 21 - DOS 2+ - EXEC - LOAD AND EXECUTE <b>PROGRAM</b>");
  // Code page 437 bytes come out as their Unicode characters, for example DA as U+250C and 80 as
  // U+00C7. The "</pre>" in the note also tests the escaping: pre_text stops at the first real end
  // tag, so an unescaped one would cut the text short.
  EXPECT_EQ(es[1].text,
            "\tAX = 4B00h\n\tES:BX -> parameter block (see #01234)\n"
            "Note:\tframes \u250C\u2500\u2510 \u2502 \u2514\u2500\u2518, bytes \u00C7\u00A2\u00DF\u00A0 and "
            "</pre><a href=x>\n");
  // The "!" section between two entries belongs to neither.
  EXPECT_EQ(es[2].id, "21-4C--");
  EXPECT_EQ(es[2].text, "\tAH = 4Ch\nSeeAlso: INT 21/AX=4B00h\n");
  EXPECT_NE(text_of(edition_->page("notes.html")).find("A note before the next entry"), std::string::npos);
  std::string page = edition_->page("int-21.html");
  // The pointer to the note must stand between the two entries, as the section does in the list.
  // If it were missing, find would return npos, the largest size_t, and the first comparison would
  // fail.
  size_t pointer = page.find("<p class=\"note-link\">");
  EXPECT_LT(pointer, page.find("id=\"21-4C--\""));
  EXPECT_GT(pointer, page.find("id=\"21-4B00\""));
  EXPECT_EQ(link_for(page, "NOTE"), "notes.html#note-NOTE");
  // The entry cut by the volumes holds the head of the second volume.
  std::vector<EntrySection> mux = entries(edition_->page("int-2f.html"));
  ASSERT_EQ(mux.size(), 2u);
  // The head of the second volume follows straight on from the last line of the first, up to the
  // divider of INT 03, whose own line is not part of the text.
  EXPECT_EQ(mux[1].text,
            "\tAX = 1600h\nFixture list, part 2 of 2\n\tthe beta entry goes on after the cut\n(Table 01234)\n"
            "Values for the fixture table:\n 00h\tzero\n");
  // No markup of the list reaches a page.
  for (const auto& f : edition_->files) {
    // The maps hold scripts and the style sheet as well as pages, so the search index is checked
    // for raw markup too.
    EXPECT_EQ(f.second.find("<script>alert"), std::string::npos) << f.first;
    EXPECT_EQ(f.second.find("<b>PROGRAM"), std::string::npos) << f.first;
    EXPECT_EQ(f.second.find("<a href=x>"), std::string::npos) << f.first;
  }
}

TEST_F(FixtureEdition, IndexAndPagesListWhatTheyHold) {
  std::string index = edition_->page("index.html");
  EXPECT_EQ(link_for(index, "21"), "int-21.html");
  // The name of the interrupt comes from OVERVIEW.LST, and 4 is the number of its entries over
  // both volumes.
  EXPECT_NE(index.find("DOS FUNCTION CALLS</td><td class=\"n\">4</td>"), std::string::npos);
  EXPECT_NE(index.find("<abbr title=\"DOS kernel\">D</abbr>"), std::string::npos);
  EXPECT_EQ(link_for(index, "PORTS.LST"), "ports.html");
  std::string page = edition_->page("int-21.html");
  EXPECT_EQ(link_for(page, "AH=30h"), "#21-30--");
  // The letter U stands in the title "INT 21 U", and its meaning in the FLAGS section of the list.
  EXPECT_NE(page.find("flag U (undocumented function)"), std::string::npos);
  std::string js = edition_->page("search-index.js");
  EXPECT_NE(js.find("[33,\"21-4B00\",\"INT 21 - DOS 2+ - EXEC - LOAD AND EXECUTE \\u003cb\\u003ePROGRAM"),
            std::string::npos);
}

TEST_F(FixtureEdition, EveryLinkLeadsSomewhere) {
  // Comparing with an empty vector makes a failure print each bad link with its page. A link to an
  // address outside the edition would count as broken too, since its target is not among the
  // files.
  EXPECT_EQ(broken_links(edition_->files), std::vector<std::string>{});
}

namespace {

bool have_tidy() { return std::system("command -v tidy >/dev/null 2>&1") == 0; }

// The messages of tidy for every page that has errors.
std::string tidy_errors(const std::string& dir, const std::map<std::string, std::string>& files) {
  std::string all;
  for (const auto& f : files) {
    if (f.first.find(".html") == std::string::npos) continue;
    RunResult r = run_in(dir, "tidy -errors -quiet '" + f.first + "'");
    // tidy exits with 1 for warnings alone and with 2 for errors, so warnings do not count. A
    // shell that cannot find tidy returns 127, which would be reported as an error of the page;
    // callers ask have_tidy first.
    if (r.status >= 2) all += f.first + ":\n" + r.err;
  }
  return all;
}

// The sample list read as one text into its entries, each title line and
// the lines after it, converted from code page 437 by iconv.
struct ListEntry {
  std::string title, text;
};
// A second, much simpler reader, which shares no code with the program, so the two can be
// compared. Joining the volumes with cat first makes an entry cut between them one run of lines,
// with no special case for the cut.
std::vector<ListEntry> read_entries_directly(const std::string& dir) {
  RunResult r = run_in(dir, "cat INTERRUP.A INTERRUP.B | tr -d '\\r' | iconv -f CP437 -t UTF-8");
  std::vector<std::string> lines;
  size_t p = 0;
  while (p < r.out.size()) {
    size_t nl = r.out.find('\n', p);
    lines.push_back(r.out.substr(p, nl - p));
    p = nl + 1;
  }
  std::vector<ListEntry> out;
  bool in_entry = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    bool divider = l.compare(0, 8, "--------") == 0;
    // A divider opens an entry only when a title follows it. The ++i below takes the title line as
    // well, which keeps it out of the text.
    if (divider && i + 1 < lines.size() && lines[i + 1].compare(0, 4, "INT ") == 0) {
      out.push_back({lines[++i], ""});
      in_entry = true;
    } else if (divider && l.size() > 8 && l[8] == '!') {
      // Lines of a "!" section are dropped until the next entry opens. Other lines that begin with
      // dashes fall through to the branch below and stay part of the entry's text.
      in_entry = false;
    } else if (in_entry) {
      // in_entry is set only after an entry has been added, so back() has an element here; the
      // lines before the first entry are passed over.
      out.back().text += l + "\n";
    }
  }
  return out;
}

}  // namespace

TEST_F(FixtureEdition, EveryPagePassesTidy) {
  if (!have_tidy()) FAIL() << "tidy is not installed (scripts/setup.sh installs it)";
  EXPECT_EQ(tidy_errors(edition_->dir.file("out"), edition_->files), "");
}

TEST(SampleEdition, EntriesEqualTheListReadDirectly) {
  std::string sample = testing_support::source_dir() + "/examples/list";
  Edition e;
  build(e, sample);
  ASSERT_EQ(e.run.status, 0) << e.run.err;
  std::vector<ListEntry> expected = read_entries_directly(sample);
  // Without a lower bound, a reader that found nothing would agree with a program that wrote
  // nothing.
  ASSERT_GT(expected.size(), 30u);
  // The pages in the order of the list; entries of one interrupt stand together.
  std::vector<EntrySection> got;
  std::set<std::string> seen;
  for (const ListEntry& le : expected) {
    // Characters 4 and 5 of the title are the interrupt number: "INT 2F - ..." gives int-2F.html,
    // and the loop below makes it int-2f.html.
    std::string page = "int-" + le.title.substr(4, 2) + ".html";
    for (char& c : page) c = char(std::tolower(static_cast<unsigned char>(c)));
    // A page is read when its interrupt is first met and gives all its entries at once; later
    // entries of the same interrupt must not add them again.
    if (!seen.insert(page).second) continue;
    for (const EntrySection& s : entries(e.page(page))) got.push_back(s);
  }
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].title, expected[i].title) << i;
    EXPECT_EQ(got[i].text, expected[i].text) << got[i].id;
  }
  EXPECT_EQ(broken_links(e.files), std::vector<std::string>{});
  if (!have_tidy()) FAIL() << "tidy is not installed (scripts/setup.sh installs it)";
  EXPECT_EQ(tidy_errors(e.dir.file("out"), e.files), "");
}

namespace {

// The first of these paths that can be executed is used; an empty string means that none was
// found.
std::string chromium() {
  for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/bin/google-chrome"})
    if (access(p, X_OK) == 0) return p;
  return "";
}

// Headless Chromium on `url`, with `action` (--dump-dom, --screenshot=FILE).
RunResult browse(const TempDir& profile, const std::string& action, const std::string& url) {
  // The time limit turns a hung browser into a failed run. The caller passes a new profile
  // directory, so no state of an earlier run or of the user's own browser comes in. Chromium
  // refuses to start as root with its sandbox on, hence the switch for that case.
  std::string cmd = "timeout 120 '" + chromium() +
                    "' --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                    " --disable-component-update --disable-sync --window-size=1200,900 --user-data-dir='" +
                    profile.path() + "'" + (geteuid() == 0 ? " --no-sandbox" : "") + " " + action + " '" + url + "'";
  return run_in(profile.path(), cmd);
}

}  // namespace

TEST_F(FixtureEdition, ChromiumSearchesFromTheDiskAndShowsThePages) {
  std::string browser = chromium();
  ASSERT_FALSE(browser.empty()) << "Chromium is not installed (scripts/setup.sh installs the package chromium)";
  std::string out = edition_->dir.file("out");
  std::string artefacts = LST2HTML_ARTEFACTS;
  ASSERT_EQ(std::system(("mkdir -p '" + artefacts + "'").c_str()), 0);

  // The queries are percent-encoded as in an address: AX%3D4B00 is "AX=4B00" and 21%204C is "21
  // 4C".
  struct Query {
    const char* q;
    const char* href;  // a result that must be there
  } queries[] = {
      {"AX%3D4B00", "int-21.html#21-4B00"},
      {"21%204C", "int-21.html#21-4C--"},
      {"beta", "int-2f.html#2F-1600.2"},
      {"BX%3D0000", "int-21.html#21-59--BX0000"},
      {"keyboard", "ports.html#port-0060-006F"},
  };
  for (const Query& q : queries) {
    TempDir profile;
    RunResult r = browse(profile, "--dump-dom", "file://" + out + "/search.html?q=" + q.q);
    ASSERT_EQ(r.status, 0) << r.err;
    size_t list = r.out.find("<ol id=\"search-results\">");
    ASSERT_NE(list, std::string::npos) << r.out;
    // Only the result list is searched, so a link elsewhere on the page cannot pass for a result.
    std::string results = r.out.substr(list, r.out.find("</ol>", list) - list);
    EXPECT_NE(results.find(std::string("href=\"") + q.href + "\""), std::string::npos) << q.q << "\n" << results;
  }
  // "AX=4B00" finds that one entry only.
  TempDir profile;
  RunResult r = browse(profile, "--dump-dom", "file://" + out + "/search.html?q=AX%3D4B00");
  EXPECT_NE(r.out.find("1 entry found."), std::string::npos) << r.out;

  // The box of every page searches as one types: a copy of a page that
  // types "mouse" into it once it has loaded.
  std::string typing = edition_->page("int-2f.html");
  // The added script enters "alpha" and sends the input event itself, since setting the value from
  // a script does not raise one. The 7 is the length of "</body>", which the new text puts back at
  // its end.
  typing.replace(typing.rfind("</body>"), 7,
               "<script>document.addEventListener('DOMContentLoaded', function () {"
               " var i = document.querySelector('input[name=q]'); i.value = 'alpha';"
               " i.dispatchEvent(new Event('input')); });</script></body>");
  // The copy goes beside the real pages, so their relative links to scripts and styles work from
  // it as well.
  edition_->dir.write("out/typing.html", typing);
  TempDir typing_profile;
  r = browse(typing_profile, "--dump-dom", "file://" + out + "/typing.html");
  // Removed before the assertions, so that a failure among them does not leave the page in the
  // shared output directory.
  unlink(edition_->dir.file("out/typing.html").c_str());
  // The tag is left open in the search, so the box is found whether or not it carries the hidden
  // attribute; the last check then requires that it does not.
  size_t box = r.out.find("<div class=\"results\"");
  ASSERT_NE(box, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("href=\"int-2f.html#2F-1600\"", box), std::string::npos) << r.out.substr(box, 400);
  EXPECT_EQ(r.out.find("<div class=\"results\" hidden"), std::string::npos);

  // Each shot is taken in a directory of this run's own and then copied
  // out for a person to look at: the suite runs twice at once (the SSE2
  // run), and both keep the artefacts under the same names.
  for (const char* page : {"index.html", "int-21.html"}) {
    TempDir shot_profile;
    std::string shot = shot_profile.file("shot.png");
    RunResult s = browse(shot_profile, "--screenshot='" + shot + "'", "file://" + out + "/" + page);
    EXPECT_EQ(s.status, 0) << s.err;
    struct stat st;
    EXPECT_TRUE(stat(shot.c_str(), &st) == 0 && st.st_size > 1000) << page;
    // A copy that fails is passed over: copy_file reports into this variable instead of throwing,
    // and the picture itself has been checked already.
    std::error_code ignored;
    std::filesystem::copy_file(shot, artefacts + "/" + page + ".png",
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }
}

TEST(Lst2htmlFailures, MessagesExitCodesAndPartialEditions) {
  struct Case {
    const char* what;
    std::function<void(TempDir& list, TempDir& work)> setup;
    std::string args;      // after the program; LIST and WORK stand for the directories
    // In these cases 1 means that the run itself failed and 2 that the command line was wrong.
    int status;
    const char* message;   // part of standard error
  } cases[] = {
      {"no list", [](TempDir&, TempDir&) {}, "-o WORK/out LIST", 1, "neither INTERRUP.LST nor INTERRUP.A"},
      {"list directory missing", [](TempDir&, TempDir&) {}, "-o WORK/out LIST/none", 1,
       "cannot open the list directory"},
      {"list directory a file", [](TempDir& l, TempDir&) { l.write("f", "x"); }, "-o WORK/out LIST/f", 1,
       "not a directory"},
      {"output under a file", [](TempDir& l, TempDir& w) { write_fixture(l); w.write("f", "x"); },
       "-o WORK/f/out LIST", 1, "is not a directory"},
      {"a page on /dev/full",
       [](TempDir& l, TempDir& w) {
         write_fixture(l);
         // The output directory is made beforehand so that the link can wait under the name of a
         // page. /dev/full can be opened, but writes to it fail with "No space left on device", so
         // the error comes at writing and not at opening.
         mkdir(w.file("out").c_str(), 0777);
         if (symlink("/dev/full", w.file("out/int-21.html").c_str()) != 0) ADD_FAILURE();
       },
       "-o WORK/out LIST", 1, "cannot write WORK/out/int-21.html: No space left on device"},
      {"a page that is a link to the list",
       [](TempDir& l, TempDir& w) {
         write_fixture(l);
         mkdir(w.file("out").c_str(), 0777);
         // Writing through this link would overwrite the list, which the comparison with a fresh
         // fixture further down would show.
         if (symlink(l.file("INTERRUP.A").c_str(), w.file("out/int-21.html").c_str()) != 0) ADD_FAILURE();
       },
       "-o WORK/out LIST", 1, "is a file of the list; not writing over it"},
      {"random bytes",
       [](TempDir& l, TempDir&) {
         std::string junk;
         // A fixed seed gives the same 300000 bytes on each run. The product wraps at 32 bits, and
         // the shift takes higher bits because the low bits of such a generator repeat after a
         // short period.
         uint32_t x = 12345;
         for (int i = 0; i < 300000; ++i) junk += char((x = x * 1103515245 + 12345) >> 16);
         l.write("INTERRUP.LST", junk);
       },
       "-o WORK/out LIST", 1, "holds no entries"},
      {"unknown option", [](TempDir&, TempDir&) {}, "-x LIST", 2, "unknown option -x"},
      {"two list directories", [](TempDir&, TempDir&) {}, "LIST LIST", 2, "one list directory at most"},
  };
  for (const Case& c : cases) {
    TempDir list, work;
    c.setup(list, work);
    std::string args = c.args;
    // The search goes on after the inserted path, so a path that itself contains the word is not
    // replaced again.
    for (auto [from, to] : {std::pair<std::string, std::string>{"LIST", list.path()}, {"WORK", work.path()}})
      for (size_t p = args.find(from); p != std::string::npos; p = args.find(from, p + to.size()))
        args.replace(p, from.size(), to);
    RunResult r = run_in(work.path(), program() + " " + args + " </dev/null");
    std::string message = c.message;
    // The program prints the path as it was given, so the expected message needs the real
    // directory too.
    for (size_t p = message.find("WORK"); p != std::string::npos; p = message.find("WORK"))
      message.replace(p, 4, work.path());
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(message), std::string::npos) << c.what << "\n" << r.err;
    // The list is never written to; no output is left in the list directory.
    if (list.exists("INTERRUP.A")) {
      // The list may have been changed by the run, so the comparison is with a second copy of the
      // fixture, written anew.
      TempDir fresh;
      write_fixture(fresh);
      EXPECT_EQ(list.read("INTERRUP.A"), fresh.read("INTERRUP.A")) << c.what;
    }
    EXPECT_FALSE(list.exists("html")) << c.what;
    // What was written is sound even when the list was not.
    if (std::string(c.what) == "random bytes") {
      // The exit status is 1 in this case, yet pages are written, and they have to hold together
      // like those of a good list.
      std::map<std::string, std::string> files = read_dir(work.file("out"));
      EXPECT_TRUE(files.count("notes.html")) << c.what;
      EXPECT_EQ(broken_links(files), std::vector<std::string>{});
      if (have_tidy()) {
        EXPECT_EQ(tidy_errors(work.file("out"), files), "");
      }
    }
  }
}

// Root writes into a read-only directory all the same: as root, this runs as nobody.
TEST(Lst2htmlFailures, OutputNotWritable) {
  // The path is worked out before run_unprivileged begins, with the rights of the caller.
  std::string lst2html = "'" + testing_support::runnable_by_all(LST2HTML_PROGRAM) + "'";
  testing_support::run_unprivileged([&] {
    // Both directories are made inside the lambda, so they belong to the user the program runs as.
    // What stops the program is then the missing write permission of "ro" and not a foreign owner.
    TempDir list, work;
    write_fixture(list);
    ASSERT_EQ(mkdir(work.file("ro").c_str(), 0555), 0);
    RunResult r = run_in(work.path(), lst2html + " -o ro/out '" + list.path() + "' </dev/null");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot make the output directory"), std::string::npos) << r.err;
    EXPECT_FALSE(list.exists("html"));
  });
}

TEST(Lst2htmlRun, DefaultOutputAndClosedStandardOutput) {
  TempDir list;
  write_fixture(list);
  // Run in the list directory itself: html/ beside the list, nothing else.
  RunResult r = run_in(list.path(), program() + " </dev/null");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(list.exists("html/index.html"));
  // A summary that cannot be written makes the run fail.
  TempDir work;
  // The inner redirection wins over the one run_in adds.
  r = run_in(work.path(), "( " + program() + " '" + list.path() + "' >/dev/full )");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write to standard output"), std::string::npos) << r.err;
  // Here descriptor 1 is closed altogether, unlike /dev/full, which opens but takes no data. The
  // next file a process opens gets the lowest free number, so a page could end up as descriptor 1
  // and receive the summary.
  r = run_in(work.path(), "( " + program() + " '" + list.path() + "' >&- )");
  EXPECT_EQ(r.status, 1);
  // Without -o the pages go to html/ in the working directory, even when the list is elsewhere.
  EXPECT_TRUE(work.exists("html/int-21.html"));
  r = run_in(work.path(), program() + " --help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: lst2html [-o OUTDIR]"), std::string::npos);
}

TEST(Lst2htmlRun, ProgressLineOnATerminalOnly) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1) to give a terminal";
  TempDir list, work;
  write_fixture(list);
  // script runs the command on a terminal of its own and, with -e, returns the command's exit
  // status. The single quotes around the paths sit inside the double quotes of -c. A terminal has
  // one stream, so messages of either kind arrive in r.out.
  RunResult r = run_in(work.path(), "script -qfec \"" + program() + " -o out '" + list.path() + "'\" /dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  // The carriage return puts each progress text over the one before it. The count is what had been
  // read when the second volume was opened, the five entries of the first.
  EXPECT_NE(r.out.find("\rlst2html: reading INTERRUP.B, 5 entries"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\rlst2html: writing INTERRUP.B"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("lst2html: 9 entries"), std::string::npos) << r.out;
}
