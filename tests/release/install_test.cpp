// The install rules and the Debian package: exactly the programs, their
// manual pages and FLT_METH.RTF, in places where each is found.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/release/release.h"

namespace {

using testing_support::run_in;
using testing_support::RunResult;
using testing_support::TempDir;

// The regular files the suite installs, relative to the prefix.
std::set<std::string> installed_files() {
  // Paths are written without a leading slash, so the same set serves the staged install tree and,
  // with ./usr/ in front, the package listing.
  std::set<std::string> files = {"share/interrupt-list-tools/FLT_METH.RTF"};
  for (const std::string& program : release::suite_programs()) files.insert("bin/" + program);
  for (const std::string& page : release::manual_pages()) files.insert("share/man/man1/" + page + ".gz");
  return files;
}

// The set drops order and duplicates, so the order in which find or dpkg-deb lists files does not
// matter. Empty text gives an empty set, and a final newline adds no empty entry.
std::set<std::string> lines_of(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  return lines;
}

TEST(Install, EveryProgramRunsAndTolvarinFindsItsFilterTopic) {
  TempDir d;
  const std::string prefix = "/opt/interrupt-list";
  // DESTDIR is put in front of the prefix, so the tree lands in root/opt/interrupt-list inside the
  // scratch directory and the real /opt stays untouched.
  RunResult r =
      run_in(d.path(), "DESTDIR='" + d.file("root") + "' cmake --install '" BUILD_DIR "' --prefix " + prefix);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string root = d.file("root") + prefix;
  // cut drops the leading "./", so "./bin/skevor" is compared as "bin/skevor". Comparing whole
  // sets makes a surplus file fail as well as a missing one.
  EXPECT_EQ(lines_of(run_in(root, "find . -type f | cut -c3-").out), installed_files());

  for (const std::string& program : release::suite_programs()) {
    SCOPED_TRACE(program);
    r = run_in(d.path(), "'" + root + "/bin/" + program + "' --version");
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.out.rfind(program, 0), 0u) << r.out;
  }
  for (const std::string& page : release::manual_pages())
    EXPECT_EQ(run_in(d.path(), "gunzip -c '" + root + "/share/man/man1/" + page + ".gz'").out,
              release::page_source(page))
        << page;

  // A partial compilation names the installed topic in its help project.
  ASSERT_EQ(mkdir(d.file("list").c_str(), 0755), 0);
  d.write("list/INTERRUP.A", "title\r\ntitle\r\n--------D-2130-------\r\nINT 21 - DOS - VERSION\r\n");
  d.write("list/SELECT.FLT", "INT 21\r\n");
  ASSERT_EQ(mkdir(d.file("out").c_str(), 0755), 0);
  // With /dev/null as input, a prompt would meet end of file instead of hanging the test.
  r = run_in(d.path(), "'" + root + "/bin/tolvarin' -FSELECT.FLT list out </dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("FLT_METH.RTF not found"), std::string::npos) << r.out;
  // The expected path includes the DESTDIR part, so a path built from the bare prefix would not
  // match.
  EXPECT_NE(d.read("out/MERVAK.HPJ").find("\r\n" + root + "/share/interrupt-list-tools/FLT_METH.RTF\r\n"),
            std::string::npos);
}

#ifndef NO_PACKAGE_TEST
TEST(Package, HoldsTheInstalledFilesUnderUsrAndNamesTheCursesRuntime) {
  TempDir d;
  RunResult r =
      run_in(d.path(), "cpack -G DEB --config '" BUILD_DIR "/CPackConfig.cmake' -B '" + d.path() + "'");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // The newline has to go because the value becomes part of a file name, as in "_amd64.deb".
  const std::string arch = run_in(d.path(), "dpkg --print-architecture | tr -d '\\n'").out;
  const std::string deb = d.file("interrupt-list-tools_" PROJECT_VERSION "_" + arch + ".deb");
  ASSERT_TRUE(d.exists("interrupt-list-tools_" PROJECT_VERSION "_" + arch + ".deb")) << r.out;

  const std::string info = run_in(d.path(), "dpkg-deb -I '" + deb + "'").out;
  for (const char* field : {"Package: interrupt-list-tools\n", "Version: " PROJECT_VERSION "\n",
                            "Section: utils\n", "Description: "})
    EXPECT_NE(info.find(field), std::string::npos) << field << " in\n" << info;
  // Splits the field at its commas, then strips leading blanks and version conditions: "libc6 (>=
  // 2.34), libtinfo6 (>= 6)" gives libc6 and libtinfo6.
  const std::set<std::string> depends = lines_of(
      run_in(d.path(), "dpkg-deb -f '" + deb + "' Depends | tr ',' '\\n' | sed 's/^ *//; s/ .*//'").out);
  EXPECT_TRUE(depends.count("libncursesw6") || depends.count("libncurses6")) << info;
  EXPECT_TRUE(depends.count("libtinfo6")) << info;

  // Regular files with their modes and owners, as dpkg will install them.
  std::set<std::string> expected;
  for (const std::string& file : installed_files()) {
    const char* mode = file.rfind("bin/", 0) == 0 ? "-rwxr-xr-x" : "-rw-r--r--";
    // For skevor this gives "-rwxr-xr-x root/root ./usr/bin/skevor", the same three columns that
    // awk picks from the listing below.
    expected.insert(mode + std::string(" root/root ./usr/") + file);
  }
  // grep keeps regular files only, since directories start with "d". Columns 3 to 5, size, date
  // and time, are left out because they vary between builds.
  EXPECT_EQ(
      lines_of(run_in(d.path(), "dpkg-deb -c '" + deb + "' | grep '^-' | awk '{print $1, $2, $6}'").out),
      expected);
}
#endif

}  // namespace
