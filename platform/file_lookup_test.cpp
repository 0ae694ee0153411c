/*
 * Checks the lookup against real files in a temporary directory made afresh for each test. The
 * cases cover the exact match, the directory scan, and both ways of finding nothing. The last test
 * adds the rules that turn a found path into a yes or no.
 */
#include "platform/file_lookup.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

using platform::find_input_file;
using testing_support::TempDir;

TEST(FindInputFile, ExactNameWins) {
  TempDir d;
  d.write("INTERRUP.A", "upper");
  d.write("interrup.a", "lower");
  EXPECT_EQ(find_input_file(d.file("interrup.a")), d.file("interrup.a"));
  EXPECT_EQ(find_input_file(d.file("INTERRUP.A")), d.file("INTERRUP.A"));
}

TEST(FindInputFile, MatchesWithoutRegardToCase) {
  TempDir d;
  d.write("Interrup.A", "x");
  EXPECT_EQ(find_input_file(d.file("interrup.a")), d.file("Interrup.A"));
  EXPECT_EQ(find_input_file(d.file("INTERRUP.A")), d.file("Interrup.A"));
}

TEST(FindInputFile, NoMatchKeepsTheName) {
  TempDir d;
  EXPECT_EQ(find_input_file(d.file("missing.lst")), d.file("missing.lst"));
  // Here opendir fails, whereas the case above scans a directory without a match.
  EXPECT_EQ(find_input_file(d.path() + "/nodir/x"), d.path() + "/nodir/x");
}

TEST(NamesExistingFile, FilesInAnyCaseButNoDirectories) {
  TempDir d;
  d.write("INTERRUP.LST", "x");
  mkdir(d.file("sub").c_str(), 0777);
  EXPECT_TRUE(platform::names_existing_file(d.file("interrup.lst")));
  // The lookup finds this one; only the directory test rejects it.
  EXPECT_FALSE(platform::names_existing_file(d.file("sub")));
  EXPECT_FALSE(platform::names_existing_file(d.file("missing")));
  EXPECT_FALSE(platform::names_existing_file(""));
}
