/*
 * Runs answer_help_or_version on made-up argument lists and compares its result, status and
 * captured standard output with a table of cases. ask() does one run; the table covers both
 * questions, a program without a version of its own, and argument lists that must be left
 * unanswered.
 */
#include "platform/program_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const platform::ProgramInfo kInfo{"demo", "1.4", "Usage: demo\n"};
const platform::ProgramInfo kOwn{"mine", nullptr, "Usage: mine\n"};

struct Answer {
  bool answered;
  int status;
  std::string out;
};

Answer ask(const platform::ProgramInfo& info, std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers lead into `args`, a by-value copy that outlives the call; no null entry follows
  // them, so argc alone bounds the list.
  for (auto& a : args) argv.push_back(a.data());
  Answer a{false, -1, ""};
  testing::internal::CaptureStdout();
  a.answered = platform::answer_help_or_version(static_cast<int>(argv.size()), argv.data(), info,
                                                &a.status);
  a.out = testing::internal::GetCapturedStdout();
  return a;
}
}  // namespace

TEST(ProgramInfo, AnswersOnlyTheTwoQuestionsAsTheOnlyArgument) {
  std::string v = platform::suite_version();
  struct Case {
    const platform::ProgramInfo* info;
    std::vector<std::string> args;
    bool answered;
    std::string out;
  } cases[] = {
      {&kInfo, {"demo", "--help"}, true, "Usage: demo\n"},
      {&kInfo, {"demo", "--version"}, true, "demo 1.4 (interrupt list tools " + v + ")\n"},
      {&kOwn, {"mine", "--version"}, true, "mine (interrupt list tools " + v + ")\n"},
      {&kInfo, {"demo"}, false, ""},
      {&kInfo, {"demo", "-h"}, false, ""},
      {&kInfo, {"demo", "--help", "x"}, false, ""},
      {&kInfo, {"demo", "x", "--version"}, false, ""},
  };
  for (const auto& c : cases) {
    Answer a = ask(*c.info, c.args);
    EXPECT_EQ(a.answered, c.answered) << c.args.back();
    EXPECT_EQ(a.out, c.out) << c.args.back();
    // An unanswered call leaves status at the -1 that ask() put there.
    if (a.answered) {
      EXPECT_EQ(a.status, 0);
    }
  }
}
