// The configuration file's settings and topics, and the "!!" sections of
// the include files chosen by the section mask.
#include <gtest/gtest.h>

#include "tests/peldoran/fixture.h"

using namespace peldoran_test;

namespace {
// A list with a single interrupt, so that nearly all else in the output comes from the
// configuration and include files. Each test writes those into its own Fixture, runs the program
// and looks for exact pieces of its output.
const char kList[] = "Header\r\n----------21---------------------------------\r\nINT 21 - DOS\r\n";

std::string link(int n, const std::string& text) { return "\x04" + std::to_string(n) + "\x05" + text + "\x05"; }

// Returns the text from the first `from`, included, up to the next `to`, left out. Without a `to`
// it runs to the end; without a `from` it is empty.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  size_t a = text.find(from);
  if (a == std::string::npos) return "";
  size_t b = text.find(to, a + from.size());
  return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}
}  // namespace

TEST(PeldoranConfig, SettingsSection) {
  Fixture f;
  f.write("INTERRUP.LST", kList);
  f.write("peldoran.cfg",
          "PELDORANE CONFIG file of the site\r\n"
          "1 10\r\n"
          "; a comment\r\n"
          "W 76\r\n"
          "width 70\r\n"
          "Max 32000\r\n"
          "C\r\n"
          "=\r\n");
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  const std::string start = dos(";INTERRUPT help text for MAKEHELP/GUIDE.\n;\n!WIDTH 76\n;\n!TOPIC");
  EXPECT_EQ(r.out.substr(0, start.size()), start);
  // The 57 characters end in the start of the list's own name, which shows that width 70 was the
  // only line complained of; the width stays at the 76 set before it.
  EXPECT_EQ(after_banner(r.err).substr(0, 57), "\nWARNING: Error in configuration file:\nwidth 70\ninterrup.");
}

TEST(PeldoranConfig, ConfiguredTopics) {
  Fixture f;
  f.write("INTERRUP.LST", kList);
  f.write("ports.txt", dos("!port text\n"));
  f.write("Extra.SRC", dos("!!1\nskipped\n!!4\nsection four\n!!0\nalways\n"));
  // After the = line a group has five lines: file, topic name, link title, description and three
  // numbers. The second number sets topics aside: Extra is 7 and its 3 fill 8 to 10. The third is
  // the section mask: 4 & 0x0C is not 0, so that section is kept, while 1 & 0x0C is 0; section 0
  // is always kept.
  f.write("peldoran.cfg",
          "PELDORANE CONFIG\r\n"
          "1 7\r\n"
          "=\r\n"
          "; ports, plain text\r\n"
          "ports.txt\r\n"
          "PORTS topic name is long\r\n"
          "Ports\r\n"
          "I/O ports\r\n"
          "0 0 0\r\n"
          "extra.src\r\n"
          "Extra\r\n"
          "Exactly12chr+\r\n"
          "Extra topics\r\n"
          "1 3 0x0C\r\n"
          "absent.txt\r\n"
          "Absent\r\n"
          "Abs\r\n"
          "Not there\r\n"
          "0 0 -1\r\n");
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  // Topic names keep 14 characters; sections 4 and 8 are chosen by 0x0C.
  EXPECT_EQ(between(r.out, "!TOPIC 6 ", "!TOPIC 11 "),
            dos("!TOPIC 6 PORTS topic na\n!INDEX 5\n !port text\n!NOWRAP\n"
                "!TOPIC 7 Extra\n!INDEX 6\nsection four\nalways\n!NOWRAP\n"));
  // Three topic numbers are the include file's own: the next is 11.
  EXPECT_NE(r.out.find(dos("!TOPIC 11 Absent\n!INDEX 7\nInformation was not available\n!TOPIC 12 21\n")),
            std::string::npos);
  // Link titles are padded to 11 columns but cut only at 12: Ports gets six blanks, Exactly12chr+
  // loses its plus sign. The absent file still has its link.
  EXPECT_NE(r.out.find(dos(link(5, "GUIDE      ") + "  Popup Reference Engine.\n" +
                           link(6, "Ports      ") + "  I/O ports\n" + link(7, "Exactly12chr") +
                           "  Extra topics\n" + link(11, "Abs        ") + "  Not there\n" + link(12, "21") +
                           "  - DOS\n")),
            std::string::npos);
  EXPECT_NE(r.err.find("peldoran.gui\nports.txt\nextra.src\nabsent.txt\nWARNING: Could not open absent.txt\n21\r"),
            std::string::npos);
}

TEST(PeldoranConfig, OldFormatHasTopicsFromLine3) {
  Fixture f;
  f.write("INTERRUP.LST", kList);
  f.write("C", "cee file\r\n");
  // With 1 5 on the second line there is no settings section, so C, M 1 and W are the file, name
  // and title of a topic, and the width stays 80.
  f.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 5\r\nC\r\nM 1\r\nW\r\nDesc\r\n0 0 0\r\n");
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(dos("!WIDTH 80\n")), std::string::npos);
  EXPECT_NE(r.out.find(dos("!TOPIC 6 M 1\n!INDEX 5\ncee file\n!NOWRAP\n")), std::string::npos);
  EXPECT_NE(r.out.find(dos(link(6, "W          ") + "  Desc\n")), std::string::npos);
}

TEST(PeldoranConfig, GroupsCutShortAreFormatErrors) {
  // The first group stops before its description, the second has two numbers instead of three, the
  // third has letters for numbers.
  const char* bodies[] = {
      "PELDORANE CONFIG\r\n1 10\r\n=\r\nfile\r\nname\r\ntitle\r\n",
      "PELDORANE CONFIG\r\n1 10\r\n=\r\nfile\r\nname\r\ntitle\r\ndesc\r\n1 2\r\n",
      "PELDORANE CONFIG\r\n1 10\r\n=\r\nfile\r\nname\r\ntitle\r\ndesc\r\nx y z\r\n",
  };
  for (const char* body : bodies) {
    Fixture f;
    f.write("INTERRUP.LST", kList);
    f.write("peldoran.cfg", body);
    RunResult r = f.run("-nofilter");
    EXPECT_EQ(r.status, 1) << body;
    const std::string message = "\nFormat error in configuration file.\n\n";
    EXPECT_EQ(r.err.substr(r.err.size() - message.size()), message) << body;
  }
}

TEST(PeldoranConfig, ReferenceSectionsChosenByTheMask) {
  struct Case {
    const char* args;
    const char* copyright;
  } cases[] = {
      {"-nofilter", "full only\nfull or partial\nalways\n"},
      {"-fmy.flt", "partial only\nfull or partial\nalways\n"},
      {"-fmy.flt -nofilter", "full only\nfull or partial\nalways\n"},
  };
  // An unfiltered run uses mask 1, a filtered one mask 2. Section 3 has both bits and shows in
  // either. In the last case -nofilter overrides the -f before it.
  for (const Case& c : cases) {
    Fixture f;
    f.write("INTERRUP.LST", kList);
    f.write("my.flt", "flt\r\n");
    f.write("peldoran.ref", dos("!!1\nfull only\n!!2\npartial only\n!!3\nfull or partial\n!!0\nalways\n"));
    f.write("peldoran.re2", dos("re2 always\n!!1\nre2 never\n"));
    // Section 2 of this file stays out even in the filtered run, so the mask used for peldoran.ref
    // does not govern it.
    f.write("peldoran.gui", dos("!!2\ngui never\n!!0\ngui always\n"));
    RunResult r = f.run(c.args);
    ASSERT_EQ(r.status, 0) << c.args;
    EXPECT_NE(r.out.find(dos(std::string("!INDEX 1\n") + c.copyright + "!NOWRAP\n")), std::string::npos)
        << c.args;
    EXPECT_EQ(r.out.find("!!"), std::string::npos) << c.args;
    EXPECT_EQ(r.out.find("never"), std::string::npos) << c.args;
    EXPECT_NE(r.out.find(dos("!INDEX 4\ngui always\n!NOWRAP\n")), std::string::npos) << c.args;
    bool filter = std::string(c.args) == "-fmy.flt";
    // The search must succeed with a filter in use and fail without one. \x01 stands apart from
    // flt because f is a hex digit and would join the escape.
    EXPECT_EQ(r.out.find(dos("!TOPIC 200 Filter File\nre2 always\n!NOWRAP\n\x01" "flt\n!NOWRAP\n\x01\n")) !=
                  std::string::npos,
              filter)
        << c.args;
  }
}

// A Linux path is not cut to a DOS length: a long include file name opens.
TEST(PeldoranConfig, IncludeFileNameKeepsItsFullLength) {
  Fixture f;
  f.write("INTERRUP.LST", kList);
  const std::string name(120, 'n');
  f.write(name, "kept name\r\n");
  f.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 7\r\n=\r\n" + name + "\r\nLong\r\nLong\r\nLong name\r\n0 0 0\r\n");
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(dos("!TOPIC 6 Long\n!INDEX 5\nkept name\n!NOWRAP\n")), std::string::npos);
}
