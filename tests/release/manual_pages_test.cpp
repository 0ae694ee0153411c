// The manual pages: every page in man/ passes groff's strictest warnings
// and has the sections a page of this suite has; every program has a page.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/release/release.h"

namespace {

using testing_support::run_in;
using testing_support::RunResult;

// The newline before .SH ties the match to the start of a line, so text that merely mentions a
// heading does not count. Names may stand bare or in quotes.
bool has_section(const std::string& text, const std::string& name) {
  return text.find("\n.SH " + name + "\n") != std::string::npos ||
         text.find("\n.SH \"" + name + "\"\n") != std::string::npos;
}

TEST(ManualPages, CleanForGroffWithTheSectionsOfTheSuite) {
  const std::vector<std::string> pages = release::manual_pages();
  // An unreadable man/ also gives an empty list, and the loop below would then pass without
  // checking a page.
  ASSERT_FALSE(pages.empty());
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    // With -z groff formats but prints nothing. Warnings leave the exit status at 0, so standard
    // error must be empty too.
    RunResult r = run_in(testing_support::source_dir() + "/man", "groff -man -ww -z '" + page + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");

    // Cuts off ".1": "skevor.1" becomes "skevor", and the title line must then say SKEVOR.
    const std::string name = page.substr(0, page.size() - 2);
    std::string upper = name;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // The added newline lets a title on the very first line match "\n.TH", and position 0 then
    // proves nothing precedes it.
    const std::string text = "\n" + release::page_source(page);
    EXPECT_EQ(text.find("\n.TH " + upper + " 1 "), 0u) << "the page opens with its title line";
    EXPECT_NE(text.find("\n.SH NAME\n" + name + " \\- "), std::string::npos);
    for (const char* section : {"SYNOPSIS", "DESCRIPTION", "FILES", "EXIT STATUS", "EXAMPLES"})
      EXPECT_TRUE(has_section(text, section)) << section;
    EXPECT_TRUE(has_section(text, "OPTIONS") || has_section(text, "PROMPTS AND KEYS"));
  }
}

TEST(ManualPages, EveryProgramHasOne) {
  for (const std::string& program : release::suite_programs()) {
    if (!release::kExpectedMissingPages.count(program)) {
      EXPECT_TRUE(release::has_page(program)) << "no manual page man/" << program << ".1";
    }
  }
  // Checks the list from the other side, so an entry cannot outlive the arrival of its page. While
  // the list is empty this loop does nothing.
  for (const std::string& program : release::kExpectedMissingPages) {
    EXPECT_FALSE(release::has_page(program))
        << "man/" << program << ".1 is there now: take " << program << " off kExpectedMissingPages";
  }
}

}  // namespace
