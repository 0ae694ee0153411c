/*
 * Exercises the settings chain from switches and configuration sections to the derived values. The
 * command-line tests pass a Settings straight to ParseCommandLine or DeriveSettings, while the
 * ConfigTest cases write configuration files into temporary directories and call single section
 * readers or the whole of ReadSettings. The functions change the Settings they are given, so where
 * a test reuses one, values carry over from its earlier calls.
 */
#include "tolvarin/settings.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

using namespace tolvarin;
using testing_support::TempDir;

namespace {

// Builds a parameter list without a program name in front: element 0 is already the first real
// parameter.
std::vector<std::string> Args(std::initializer_list<const char*> list) {
  return std::vector<std::string>(list.begin(), list.end());
}

}  // namespace

TEST(CommandLine, SwitchesSetTheirSettings) {
  struct Case {
    std::vector<std::string> args;
    bool Settings::*flag;
    bool expected;
  };
  const Case cases[] = {
      {Args({"-2-"}), &Settings::twoIndexes, false},
      {Args({"-2"}), &Settings::twoIndexes, true},
      {Args({"-2+"}), &Settings::twoIndexes, true},
      {Args({"-1"}), &Settings::singlesInMain, true},
      {Args({"-e"}), &Settings::errorLog, true},
      {Args({"-H-"}), &Settings::indexHeaders, false},
      {Args({"-q-"}), &Settings::equalBlanks, false},
      {Args({"-S-"}), &Settings::scrollIndexTitle, false},
  };
  for (const Case& c : cases) {
    Settings s;
    // Start each flag at the opposite of the expected value, so that a switch without effect
    // fails. "-2" expects true and would pass by default otherwise.
    s.twoIndexes = !c.expected;
    s.singlesInMain = s.errorLog = s.indexHeaders = s.equalBlanks = s.scrollIndexTitle =
        !c.expected;
    std::string err;
    ASSERT_TRUE(ParseCommandLine(c.args, s, err)) << c.args[0];
    EXPECT_EQ(s.*c.flag, c.expected) << c.args[0];
  }
}

TEST(CommandLine, TextAndNumberSwitches) {
  Settings s;
  std::string err;
  ASSERT_TRUE(ParseCommandLine(Args({"-C", "-Bdebug", "-I:16", "-Ffilter.txt"}), s, err));
  EXPECT_EQ(s.compression, "YES");
  EXPECT_EQ(s.build, "debug");
  EXPECT_EQ(s.indexColumns, 16);
  EXPECT_EQ(s.filterFile, "filter.txt");
  // The second parse runs on the same Settings: a bare "-B" has to clear the "debug" left by the
  // first.
  ASSERT_TRUE(ParseCommandLine(Args({"-C:MEDIUM", "-B"}), s, err));
  EXPECT_EQ(s.compression, "MEDIUM");
  EXPECT_EQ(s.build, "");
}

TEST(CommandLine, SwitchParametersAreCutTo79CharactersButPathsAreNot) {
  Settings s;
  std::string err;
  const std::string tail(100, 'x');
  const std::string flt = "-F" + std::string(100, 'f');
  const std::string dir = "/" + std::string(100, 'd');
  // The cut to 79 counts the switch itself, so "-B:" leaves 76 characters of text and "-B" leaves
  // 77. The 102 characters of the "-F" parameter and the 101 of the directory come through whole.
  ASSERT_TRUE(ParseCommandLine({"-B" + tail, "-B:" + tail, flt, dir}, s, err));
  EXPECT_EQ(s.build, tail.substr(0, 76));  // the last of the two, after "-B:"
  EXPECT_EQ(s.filterFile, flt.substr(2));
  EXPECT_EQ(s.InPath, dir);
  ASSERT_TRUE(ParseCommandLine({"-B" + tail}, s, err));
  EXPECT_EQ(s.build, tail.substr(0, 77));
  EXPECT_FALSE(ParseCommandLine({"-Z" + tail}, s, err));
  // The message quotes the parameter after the cut: "-Z" and 77 more characters.
  EXPECT_EQ(err, "Unknown option: -Z" + tail.substr(0, 77));
}

// The parser has no help check of its own, so a "?" in second place becomes the output directory,
// and a leading "/" does not introduce a switch.
TEST(CommandLine, DirectoriesInOrderAndSlashIsADirectory) {
  Settings s;
  std::string err;
  ASSERT_TRUE(ParseCommandLine(Args({"/abs/src", "?"}), s, err));
  EXPECT_EQ(s.InPath, "/abs/src");
  EXPECT_EQ(s.OutPath, "?");
}

// The messages repeat the switch as it was typed, with its colon if it had one. Two directories
// are the limit, so "c" is the parameter reported.
TEST(CommandLine, Errors) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {Args({"-"}), "Missing option after \"-\""},
      {Args({"-F"}), "No filter file name specified after \"-F\""},
      {Args({"-F:"}), "No filter file name specified after \"-F:\""},
      {Args({"-x"}), "Unknown option: -x"},
      {Args({"a", "b", "c"}), "Too many parameters: c"},
  };
  for (const auto& c : cases) {
    Settings s;
    std::string err;
    EXPECT_FALSE(ParseCommandLine(c.first, s, err));
    EXPECT_EQ(err, c.second);
  }
}

TEST(CommandLine, HelpRequestOnlyAsFirstParameter) {
  EXPECT_TRUE(IsHelpRequest(Args({"?", "x"})));
  EXPECT_TRUE(IsHelpRequest(Args({"-?"})));
  EXPECT_TRUE(IsHelpRequest(Args({"/?"})));
  EXPECT_FALSE(IsHelpRequest(Args({"x", "?"})));
  EXPECT_FALSE(IsHelpRequest(Args({"??"})));
}

// Leading blanks, a sign and "$" for hexadecimal are accepted; a leading tab or a trailing blank
// is not. 40000 is refused although an int could hold it. A refused text leaves the target as it
// was, which is how a setting keeps its earlier value.
TEST(ReadInteger, Forms) {
  const std::pair<const char*, int> good[] = {
      {"16", 16}, {"  4", 4}, {"-3", -3}, {"+8", 8}, {"$10", 16}, {"$ff", 255}, {"0", 0}};
  for (const auto& c : good) {
    int v = -99;
    EXPECT_TRUE(ReadInteger(c.first, v)) << c.first;
    EXPECT_EQ(v, c.second) << c.first;
  }
  for (const char* bad : {"", "1 ", "four", "YES", "$", "1x", "40000", "\t1"}) {
    int v = 7;
    EXPECT_FALSE(ReadInteger(bad, v)) << bad;
    EXPECT_EQ(v, 7);
  }
}

TEST(DeriveSettings, IndexColumnsAndDerivedValues) {
  for (int cols : {1, 4, 8, 16}) {
    Settings s;
    s.indexColumns = cols;
    std::string err;
    EXPECT_TRUE(DeriveSettings(s, err)) << cols;
    // For 4 columns 64 / 4 / 4 gives 4, for 8 it gives 2 and for 16 it gives 1. One column would
    // give 16 by the same formula, hence its separate value 0.
    EXPECT_EQ(s.IndexBlocks, cols == 1 ? 0 : 64 / cols / 4);
  }
  for (int cols : {0, 2, 3, 32}) {
    Settings s;
    s.indexColumns = cols;
    std::string err;
    EXPECT_FALSE(DeriveSettings(s, err));
    EXPECT_EQ(err, "Illegal index columns, only 1, 4, 8, or 16 accepted");
  }
  Settings s;
  std::string err;
  // An unreadable column count passes the parser and is reported only when the settings are
  // derived.
  ASSERT_TRUE(ParseCommandLine(Args({"-Ifour"}), s, err));
  EXPECT_FALSE(DeriveSettings(s, err));

  Settings d;
  // RTF font sizes count half points, so tenths of a point are divided by 5 and the rest dropped:
  // 99 gives 19, 144 gives 28, and the default 120 gives 24.
  d.deciPoints = 99;
  d.headerDeciPoints = 144;
  d.equalBlanks = false;
  d.filterFile = "f";
  ASSERT_TRUE(DeriveSettings(d, err));
  EXPECT_EQ(d.TextSize, "\\fs19");
  EXPECT_EQ(d.HeaderSize, "\\fs28");
  EXPECT_EQ(d.Header2Size, "\\fs24");
  EXPECT_EQ(d.RegisterTemplate, " Ax=");
  EXPECT_EQ(d.RegisterBlanks, 0);
  EXPECT_TRUE(d.FilterMode);
}

// An empty name must stay empty, since a slash added to it would turn it into the root directory.
TEST(NormalizeDir, AddsAFinalSlash) {
  EXPECT_EQ(NormalizeDir(""), "");
  EXPECT_EQ(NormalizeDir("/"), "/");
  EXPECT_EQ(NormalizeDir("list"), "list/");
  EXPECT_EQ(NormalizeDir("list/"), "list/");
}

// Gives each test two fresh directories, one standing for the current directory and one for the
// program's. The final slash is added here because file names are appended directly to these
// paths.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cfg.CurDir = cur.path() + "/";
    cfg.ProgDir = prog.path() + "/";
  }
  TempDir cur, prog;
  ConfigFile cfg;
};

TEST_F(ConfigTest, OptionsFromIntegersAndOddLines) {
  cur.write("tolvarin.cfg",
            "[other]\r\ntwoIndexes=0\r\n"
            "[options] trailing text\r\n"
            "twoIndexes=1 \r\n"
            "twoIndexes=0\r\n"
            "singlesInMain= 1\r\n"
            "errorLog=YES\r\n"
            "build =x\r\n"
            "INDEXCOLUMNS=8\r\n"
            "compression=a very long compression value\r\n"
            "[options]\r\nequalBlanks=0\r\n"
            "[FILES]\r\nInPath=src\r\nOutPath=dst\r\n");
  Settings s;
  std::string err;
  // Section and key names match in either case, and text after "[options]" does no harm. A blank
  // before "=" spoils the key, so "build =x" sets nothing, and "YES" is no integer, so errorLog
  // keeps its default.
  ASSERT_TRUE(ReadSettings(cfg, Args({"given"}), s, err)) << err;
  EXPECT_TRUE(s.twoIndexes);  // the first matching line wins, unreadable or not
  EXPECT_TRUE(s.singlesInMain);
  EXPECT_FALSE(s.errorLog);
  EXPECT_EQ(s.build, "");
  EXPECT_EQ(s.indexColumns, 8);
  // The value is cut to 19 characters.
  EXPECT_EQ(s.compression, "a very long compres");
  EXPECT_TRUE(s.equalBlanks);  // only the first [options] section counts
  // A directory from the command line stands; the FILES section fills only the one still open.
  EXPECT_EQ(s.InPath, "given");
  EXPECT_EQ(s.OutPath, "dst");
}

TEST_F(ConfigTest, TrailingBlankIsUnreadableAndLeadingBlankIsRead) {
  cur.write("TOLVARIN.CFG", "[OPTIONS]\ntwoIndexes=1 \nindexHeaders= 0\n");
  Settings s;
  // Starts at false because "1 " would otherwise seem to have been read.
  s.twoIndexes = false;
  ReadOptionsSection(cfg, s);
  EXPECT_FALSE(s.twoIndexes);
  EXPECT_FALSE(s.indexHeaders);
}

TEST_F(ConfigTest, CommandLineOverridesOptions) {
  cur.write("TOLVARIN.CFG", "[OPTIONS]\nindexColumns=3\ntwoIndexes=0\n");
  Settings s;
  std::string err;
  // The illegal 3 does no harm here: "-I4" replaces it before DeriveSettings checks the count.
  // Without the switch, the second run below fails on it.
  EXPECT_TRUE(ReadSettings(cfg, Args({"-I4", "-2"}), s, err)) << err;
  EXPECT_TRUE(s.twoIndexes);
  Settings t;
  EXPECT_FALSE(ReadSettings(cfg, Args({}), t, err));
  EXPECT_EQ(err, "Illegal index columns, only 1, 4, 8, or 16 accepted");
}

TEST_F(ConfigTest, CurrentDirectoryBeforeProgramDirectory) {
  prog.write("TOLVARIN.CFG", "[CONFIG]\ndeciPoints=100\nheader font=swiss Arial\n");
  Settings s;
  ReadConfigSection(cfg, s);
  EXPECT_EQ(s.deciPoints, 100);
  EXPECT_EQ(s.headerFont, "swiss Arial");
  cur.write("TOLVARIN.CFG", "[CONFIG]\ndeciPoints=80\n");
  Settings t;
  ReadConfigSection(cfg, t);
  EXPECT_EQ(t.deciPoints, 80);
  // The two files are not merged: once the current directory has one, a key absent from it falls
  // back to the default, not to the program directory's "swiss Arial".
  EXPECT_EQ(t.headerFont, "roman Times New Roman");
}

// Blanks at the start of a line belong to the entry, the next section header ends the list, and a
// section that does not exist gives an empty list.
TEST_F(ConfigTest, LineListsSkipCommentsAndEmptyLines) {
  cur.write("TOLVARIN.CFG", "[BuildTags]\r\nA\r\n;x\r\n\r\n B\r\n[next]\r\nC\r\n");
  EXPECT_EQ(GetCfgLines(cfg, "BUILDTAGS"), (std::vector<std::string>{"A", " B"}));
  EXPECT_TRUE(GetCfgLines(cfg, "ALIAS").empty());
}

// Byte 0x1A, the DOS end-of-file mark, ends the text even within a line: the "a" before it counts,
// the errorLog line after it does not.
TEST_F(ConfigTest, EndMarkEndsTheFile) {
  cur.write("TOLVARIN.CFG", "[OPTIONS]\nbuild=a\x1A\nerrorLog=1\n");
  Settings s;
  ReadOptionsSection(cfg, s);
  EXPECT_EQ(s.build, "a");
  EXPECT_FALSE(s.errorLog);
}
