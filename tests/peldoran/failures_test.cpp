// Every way a run ends with an error: the message on standard error, the
// exit code, what reached standard output, and no temporary file left.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "tests/peldoran/fixture.h"

using namespace peldoran_test;

namespace {

const char kHint[] = "\n\nUse \"PELDORAN -?\" for help.\n";
const char kFormatError[] = "\nFormat error in configuration file.\n\n";
// Printed when the directory has no peldoran.cfg, so it opens the expected text of every case that
// gets past the parameters and the filter file without calling config().
const char kNoConfig[] = "\nWarning: No configuration file.\n";

struct Case {
  const char* what;
  const char* args;
  std::function<void(Fixture&)> setup;
  std::string err;  // standard error after the banner
  // True for the cases that stop at a missing include file: by then part of the help text is out,
  // and the run closes it with a line of its own.
  bool output;      // something reached standard output
};

void config(Fixture& f, const std::string& text) { f.write("peldoran.cfg", text); }

}  // namespace

TEST(PeldoranFailures, MessagesAndExitCodes) {
  // The list name is echoed once the list is open. That echo is 13 characters with its line end,
  // which the "list missing" case cuts off again, leaving just the configuration warning before
  // its message.
  const std::string listed = std::string(kNoConfig) + "interrup.lst\n";
  const std::string including = listed + "Including:\n";
  // The expected texts also fix the order of the checks. Parameter and filter file errors show no
  // configuration warning, so they come before peldoran.cfg is looked for; a format error shows no
  // list name, so it comes before the list is opened; include files are reached only after
  // "Including:". The peldoran.re2 case needs -fmy.flt because a run with -nofilter does not
  // include that file.
  const Case cases[] = {
      {"no arguments", "", nullptr,
       std::string("\a\nPELDORAN must have parameter \"-nofilter\" or \"-f<filename>\".") + kHint, false},
      {"-f without a name", "-f", nullptr,
       std::string("\a\nPELDORAN must have parameter \"-nofilter\" or \"-f<filename>\".") + kHint, false},
      {"illegal switch", "-nofilter -x", nullptr, std::string("\a\nIllegal parameter.") + kHint, false},
      {"no switch character", "nofilter", nullptr, std::string("\a\nIllegal parameter.") + kHint, false},
      {"nofilter with more", "-nofilters", nullptr, std::string("\a\nIllegal parameter.") + kHint, false},
      {"filter file missing", "-fnone.flt", nullptr,
       std::string("\a\nCouldn't open filter file.") + kHint, false},
      {"filter file a directory", "-fsub", [](Fixture& f) { mkdir(f.dir.file("sub").c_str(), 0755); },
       std::string("\a\nCouldn't open filter file.") + kHint, false},
      {"line 1 wrong", "-nofilter", [](Fixture& f) { config(f, "PELDORAN CONFIG\r\n1 10\r\n=\r\n"); },
       kFormatError, false},
      {"empty configuration", "-nofilter", [](Fixture& f) { config(f, ""); }, kFormatError, false},
      {"line 2 with one number", "-nofilter", [](Fixture& f) { config(f, "PELDORANE CONFIG\r\n1\r\n"); },
       kFormatError, false},
      {"line 2 missing", "-nofilter", [](Fixture& f) { config(f, "PELDORANE CONFIG x\r\n"); },
       kFormatError, false},
      {"M without number", "-nofilter",
       [](Fixture& f) { config(f, "PELDORANE CONFIG\r\n1 10\r\nM\r\n=\r\n"); }, kFormatError, false},
      {"M glued to its number", "-nofilter",
       [](Fixture& f) { config(f, "PELDORANE CONFIG\r\n1 10\r\nM2000\r\n=\r\n"); }, kFormatError, false},
      {"W without number", "-nofilter",
       [](Fixture& f) { config(f, "PELDORANE CONFIG\r\n1 7\r\nW x\r\n=\r\n"); }, kFormatError, false},
      {"settings not closed", "-nofilter",
       [](Fixture& f) { config(f, "PELDORANE CONFIG\r\n1 10\r\nC\r\n"); }, kFormatError, false},
      {"version too old", "-nofilter", [](Fixture& f) { config(f, "PELDORANE CONFIG\r\n1 3\r\n"); },
       "\nThe configuration file is incompatible with this version of PELDORAN\n", false},
      {"list missing", "-nofilter", [](Fixture& f) { unlink(f.dir.file("INTERRUP.LST").c_str()); },
       listed.substr(0, listed.size() - 13) + "Cannot open input file (INTERRUP.LST or INTERRUP.A)\n",
       false},
      {"peldoran.ref missing", "-nofilter", [](Fixture& f) { unlink(f.dir.file("peldoran.ref").c_str()); },
       including + "peldoran.ref\nWARNING: Could not open peldoran.ref\nMissing include file.\n", true},
      {"peldoran.re2 missing", "-fmy.flt", [](Fixture& f) { unlink(f.dir.file("peldoran.re2").c_str()); },
       including + "peldoran.ref\npeldoran.re2\nWARNING: Could not open peldoran.re2\n"
                   "Missing include file.\n",
       true},
      {"interrup.1st missing", "-nofilter",
       [](Fixture& f) { unlink(f.dir.file("interrup.1st").c_str()); },
       including + "peldoran.ref\ninterrup.1st\nWARNING: Could not open interrup.1st\n"
                   "Missing include file.\n",
       true},
      {"peldoran.gui missing", "-nofilter",
       [](Fixture& f) { unlink(f.dir.file("peldoran.gui").c_str()); },
       including + "peldoran.ref\ninterrup.1st\npeldoran.gui\nWARNING: Could not open peldoran.gui\n"
                   "Missing include file.\n",
       true},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.write("INTERRUP.LST", kSmallList);
    f.write("my.flt", "filter\r\n");
    // Runs after the usual files are in place, so that it can delete them; an empty function, made
    // from nullptr, tests false and is skipped.
    if (c.setup) c.setup(f);
    RunResult r = f.run(c.args);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(after_banner(r.err), c.err) << c.what;
    if (c.output) {
      EXPECT_EQ(r.out.substr(r.out.size() - 31), "Information was not available\r\n") << c.what;
    } else {
      EXPECT_EQ(r.out, "") << c.what;
    }
  }
}

TEST(PeldoranFailures, HelpAndSwitchSpellings) {
  Fixture f;
  f.write("INTERRUP.LST", kSmallList);
  // The arguments go through a shell, where an unquoted /? could match a one-letter name in the
  // root directory. In the last set -? comes before the illegal -x and must win.
  for (const char* args : {"-?", "'/?'", "-nofilter -? -x"}) {
    RunResult r = f.run(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_EQ(r.out, "") << args;
    std::string err = after_banner(r.err);
    const std::string first = "\nPELDORAN transcribes information in Quistvar's Interrupt files to input for\n";
    EXPECT_EQ(err.substr(0, first.size()), first) << args;
    EXPECT_EQ(err.substr(err.size() - 16), "\nin the output.\n") << args;
    // Counts line ends, the one that begins the text included, so that a line lost or added in the
    // middle shows up although only the two ends are compared.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 19) << args;
  }
  f.write("F.FLT", "x\r\n");
  // The file is F.FLT on disk while the arguments ask for f.flt, so the name must match in either
  // case. "-fother" names no existing file: that run succeeds only because the later switch
  // replaces it, as -nofilter replaces -ff.flt in the last set.
  for (const char* args : {"/NoFilter", "-NOFILTER", "-Ff.flt", "-fother -ff.flt", "-ff.flt -nofilter"}) {
    RunResult r = f.run(args);
    EXPECT_EQ(r.status, 0) << args;
    bool filtered = r.out.find("!TOPIC 200 Filter File") != std::string::npos;
    EXPECT_EQ(filtered, std::string(args).find("nofilter") == std::string::npos &&
                            std::string(args).find("NoFilter") == std::string::npos &&
                            std::string(args).find("NOFILTER") == std::string::npos)
        << args;
  }
}

TEST(PeldoranFailures, DiskFullOnStandardOutput) {
  // A closed standard output fails its writes the same way.
  for (const char* redirect : {">/dev/full", ">&-"}) {
    Fixture f;
    f.write("INTERRUP.LST", kSmallList);
    RunResult r = f.run(std::string("-nofilter ") + redirect);
    EXPECT_EQ(r.status, 1) << redirect;
    // A small output fails when it is flushed at the end.
    const std::string end = "Cleaning up\n\n\nDisk full, output file\n\n";
    EXPECT_EQ(r.err.substr(r.err.size() - end.size()), end) << redirect;
  }
}

TEST(PeldoranFailures, DiskFullEndsTheConversionAtTheNextTestedWrite) {
  Fixture f;
  std::string list = "Header\r\n";
  // 53 bytes an entry, about 265,000 in all: too much to wait in an output buffer until the end,
  // so a write fails while entries are still being converted.
  for (int i = 0; i < 5000; ++i) list += "----------21----\r\nINT 21 - DOS entry with some text\r\n";
  f.write("INTERRUP.LST", list);
  RunResult r = f.run("-nofilter >/dev/full");
  EXPECT_EQ(r.status, 1);
  // Separates this from the small output above, whose failure comes only after this message.
  EXPECT_EQ(r.err.find("Cleaning up"), std::string::npos);
  EXPECT_EQ(r.err.substr(r.err.size() - 26), "\n\nDisk full, output file\n\n");
}

TEST(PeldoranFailures, DiskFullOnATemporaryFile) {
  Fixture f;
  f.write("INTERRUP.LST", std::string(kSmallList) + dos(divider("2101") + "INT 21 - more\n"));
  // The program opens its temporary file through this link, and writes to /dev/full fail with
  // ENOSPC. As the name exists before the run, run() with its check on subtopic.tmp is not used.
  ASSERT_EQ(symlink("/dev/full", f.dir.file("subtopic.tmp").c_str()), 0);
  RunResult r = f.run_leaving_files("-nofilter");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.substr(r.err.size() - 29), "\n\nDisk full, temporary file\n\n");
  EXPECT_FALSE(f.dir.exists("topic.tmp"));
}

TEST(PeldoranFailures, TemporaryFileThatCannotBeCreated) {
  for (const char* name : {"topic.tmp", "subtopic.tmp"}) {
    Fixture f;
    f.write("INTERRUP.LST", kSmallList);
    // A directory cannot be opened for writing, whatever the user's rights, so the failure also
    // occurs when the tests run as root.
    ASSERT_EQ(mkdir(f.dir.file(name).c_str(), 0755), 0);
    RunResult r = f.run_leaving_files("-nofilter");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(after_banner(r.err), std::string(kNoConfig) + "interrup.lst\nCannot create temporary file " +
                                       name + " in " + f.dir.path() + ": Is a directory\n");
    EXPECT_EQ(r.out, "");
    // Only what this run created is removed.
    struct stat st;
    EXPECT_EQ(stat(f.dir.file(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // With topic.tmp as the obstacle the directory is still there; with subtopic.tmp as the
    // obstacle no topic.tmp may remain.
    EXPECT_EQ(f.dir.exists("topic.tmp"), std::string(name) == "topic.tmp");
  }
}

TEST(PeldoranFailures, ErrorBeforeTheTemporaryFilesLeavesOthersAlone) {
  Fixture f;
  f.write("INTERRUP.LST", kSmallList);
  f.write("topic.tmp", "another run's index\r\n");
  // Fails on the first line of the configuration, before the run has temporary files of its own,
  // so the topic.tmp above is not its to remove.
  f.write("peldoran.cfg", "not a configuration\r\n");
  RunResult r = f.run_leaving_files("-nofilter");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(f.dir.read("topic.tmp"), "another run's index\r\n");
}

TEST(PeldoranFailures, FileThatOpensButFailsToReadEndsTheRun) {
  // /proc/self/mem opens, but its first page fails to read (EIO).
  {
    int fd = open("/proc/self/mem", O_RDONLY);
    char c;
    // The order matters: && reads only from an open descriptor and looks at errno right after the
    // failed read, before close can change it.
    bool eio = fd >= 0 && read(fd, &c, 1) < 0 && errno == EIO;
    if (fd >= 0) close(fd);
    if (!eio) GTEST_SKIP() << "no file that fails to read";
  }
  struct Case {
    const char* unreadable;
    const char* args;
    const char* message;
  } cases[] = {
      {"INTERRUP.LST", "-nofilter", "Cannot read interrup.lst\n"},
      {"INTERRUP.B", "-nofilter", "Cannot read interrup.b\n"},
      {"peldoran.gui", "-nofilter", "Cannot read peldoran.gui\n"},
      {"extra.txt", "-nofilter", "Cannot read extra.txt\n"},
      {"my.flt", "-fmy.flt", "Cannot read my.flt\n"},
      {"peldoran.cfg", "-nofilter", "Cannot read peldoran.cfg\n"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.write("INTERRUP.A", kSmallList);
    // INTERRUP.B is absent in the other cases, so the volumes end at A and this file is out of
    // reach. When B is there but unreadable, the run must stop at it instead of going on.
    f.write("INTERRUP.C", kSmallList);
    f.write("my.flt", "filter\r\n");
    f.write("extra.txt", "extra\r\n");
    f.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 10\r\n=\r\nextra.txt\r\nExtra\r\nExtra\r\nMore\r\n0 0 0\r\n");
    // Takes away the first volume, so the list has to come from INTERRUP.LST.
    if (std::string(c.unreadable) == "INTERRUP.LST") unlink(f.dir.file("INTERRUP.A").c_str());
    // symlink fails if the name exists. Where it does not, as for INTERRUP.B, unlink fails and its
    // result is ignored.
    unlink(f.dir.file(c.unreadable).c_str());
    ASSERT_EQ(symlink("/proc/self/mem", f.dir.file(c.unreadable).c_str()), 0);
    RunResult r = f.run(c.args);
    EXPECT_EQ(r.status, 1) << c.unreadable;
    const std::string message = c.message;
    // min keeps the start position from wrapping below zero when standard error is shorter than
    // the message; the comparison then fails normally.
    EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), message.size())), message) << c.unreadable;
    EXPECT_EQ(r.err.find("Cleaning up"), std::string::npos) << c.unreadable;
  }
}
