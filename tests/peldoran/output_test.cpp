// The output of whole runs compared byte for byte: topic numbering, the main
// index, a per-interrupt list, the fixed topics and the filter file topic.
#include <gtest/gtest.h>

#include "tests/peldoran/fixture.h"

using namespace peldoran_test;

namespace {

// Entries 00, 2101, 2102, 2103 and 2F.
std::string five_entries() {
  // Interrupt 21 has three entries and the others one each, so only 21 gets a list topic of its
  // own; the index links 00 and 2F straight to their entries.
  return dos("Interrupt List header\n" +
             divider("00") + "INT 00 - CPU-generated - DIVIDE ERROR\n\tbody 00\n" +
             divider("2101") + "INT 21 - DOS 1+ - READ CHARACTER\n\tAH = 01h\n" +
             divider("2102") + "INT 21 - DOS 1+ - WRITE CHARACTER\n\tAH = 02h\n" +
             divider("2103") + "INT 21 - DOS 1+ - READ AUX\n\tAH = 03h\n" +
             divider("2F") + "INT 2F - Multiplex\n");
}

// The expected output is cut after topic 2 because the filter file topic, when there is one, comes
// between topics 2 and 3.
const char kFixedTopics[] =
    ";INTERRUPT help text for MAKEHELP/GUIDE.\n"
    ";\n"
    "!WIDTH 80\n"
    ";\n"
    "!TOPIC 2 Copyright etc.\n"
    "!INDEX 1\n"
    "References\n"
    "!NOWRAP\n";

// Topic 8 is skipped: the second entry for 21 sets that number aside for the interrupt's list, so
// 2102 becomes 9. The literals are split after \x04 because a hex escape takes in every hex digit
// that follows it.
const char kEntries[] =
    "!TOPIC 3 INTERRUP.LST\n"
    "!INDEX 2\n"
    "(See also \x04" "4\x05INTERRUP.1ST\x05)\n"
    "Interrupt List header\n"
    "!TOPIC 4 INTERRUP.1ST\n"
    "!INDEX 3\n"
    "Mail\n"
    "!NOWRAP\n"
    "!TOPIC 5 GUIDE Program\n"
    "!INDEX 4\n"
    "Guide\n"
    "!NOWRAP\n"
    "!TOPIC 6 00\n"
    "!NOINDEX\n"
    "INT 00 - CPU-generated - DIVIDE ERROR\n"
    "        body 00\n"
    "!TOPIC 7 2101\n"
    "!NOINDEX\n"
    "INT 21 - DOS 1+ - READ CHARACTER\n"
    "        AH = 01h\n"
    "\x04" "9\x05INT 21\x05 (continued)\n"
    "!TOPIC 9 2102\n"
    "!NOINDEX\n"
    "INT 21 - DOS 1+ - WRITE CHARACTER\n"
    "        AH = 02h\n"
    "\x04" "10\x05INT 21\x05 (continued)\n"
    "!TOPIC 10 2103\n"
    "!NOINDEX\n"
    "INT 21 - DOS 1+ - READ AUX\n"
    "        AH = 03h\n"
    "!TOPIC 11 2F\n"
    "!NOINDEX\n"
    "INT 2F - Multiplex\n";

// Topic 1 comes after the entries, when their numbers are known. A link is \x04, the topic number,
// \x05, the text shown and \x05 again.
const char kIndexAndList[] =
    "!TOPIC 1 Interrupt List\n"
    "!INDEX 200\n"
    "\x04" "2\x05" "Copyright  \x05  and references.\n"
    "\x04" "3\x05HEADER     \x05  Overview of the Interrupt List\n"
    "\x04" "4\x05Mail etc.  \x05  How to get/update INTERRUP.LST\n"
    "\x04" "5\x05GUIDE      \x05  Popup Reference Engine.\n"
    "\x04" "6\x05" "00\x05  - CPU-generated - DIVIDE ERROR\n"
    "\x04" "8\x05" "21\x05  (list)\n"
    "\x04" "11\x05" "2F\x05  - Multiplex\n"
    "!TOPIC 8 21 (list)\n"
    "!NOINDEX\n"
    "\x04" "7\x05" "21 01\x05  - DOS 1+ - READ CHARACTER\n"
    "\x04" "9\x05" "21 02\x05  - DOS 1+ - WRITE CHARACTER\n"
    "\x04" "10\x05" "21 03\x05  - DOS 1+ - READ AUX\n";

}  // namespace

TEST(PeldoranOutput, WorkedExampleByteForByte) {
  Fixture f;
  f.write("INTERRUP.LST", five_entries());
  RunResult r = f.run("-nofilter");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, dos(std::string(kFixedTopics) + kEntries + kIndexAndList));
  // The conversion shows each interrupt number once, ended by a bare CR so that the next one
  // overwrites it on a terminal.
  EXPECT_EQ(after_banner(r.err),
            "\nWarning: No configuration file.\n"
            "interrup.lst\n"
            "Including:\n"
            "peldoran.ref\n"
            "interrup.1st\n"
            "peldoran.gui\n"
            "00\r21\r2F\r"
            "Cleaning up\n");
  EXPECT_EQ(r.err.substr(0, 10), "\nPELDORAN ");
}

TEST(PeldoranOutput, FilterFileTopicAndNumbersAfterIt) {
  Fixture f;
  f.write("INTERRUP.LST", five_entries());
  f.write("my.flt", dos("!include\n\tINT 21\n"));
  RunResult r = f.run("-fmy.flt");
  EXPECT_EQ(r.status, 0);
  std::string filter_topic =
      "!TOPIC 200 Filter File\n"
      "Filter head\n"
      "!NOWRAP\n"
      "\x01 !include\n"
      "        INT 21\n"
      "!NOWRAP\n"
      "\x01\n";
  // Topic 200 stands outside the running numbers, so the entries and the index are the same as
  // without a filter file.
  EXPECT_EQ(r.out, dos(std::string(kFixedTopics) + filter_topic + kEntries + kIndexAndList));
  EXPECT_NE(r.err.find("Including:\npeldoran.ref\npeldoran.re2\nmy.flt\ninterrup.1st\n"),
            std::string::npos);
}

TEST(PeldoranOutput, VolumesAreReadAsOneText) {
  Fixture f;
  std::string list = five_entries();
  size_t cut = list.find("\tAH = 02h");  // inside entry 2102
  f.write("INTERRUP.A", list.substr(0, cut));
  f.write("interrup.b", list.substr(cut));
  // With no INTERRUP.C the sequence ends at B. Were this file read, its line would join the text
  // of 2F and the comparison below would fail.
  f.write("INTERRUP.D", "INT 99 - never read\r\n");
  RunResult r = f.run("-nofilter");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, dos(std::string(kFixedTopics) + kEntries + kIndexAndList));
  EXPECT_NE(r.err.find("interrup.a\nIncluding:"), std::string::npos);
  // The second volume is named after 21 and before 2F: it is opened only when the conversion
  // reaches the end of the first.
  EXPECT_NE(r.err.find("00\r21\rinterrup.b\n2F\r"), std::string::npos);
}
