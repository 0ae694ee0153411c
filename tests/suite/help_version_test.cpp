// --help and --version of every program: an answer on standard output and
// exit code 0, and nothing else: no conversion, no prompt, no file.
#include <gtest/gtest.h>

#include <dirent.h>

#include <set>
#include <string>

#include "platform/program_info.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::bin_dir;
using testing_support::run_in;
using testing_support::RunResult;
using testing_support::TempDir;

std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

struct Program {
  const char* name;
  const char* version;  // null: none of its own
};

TEST(HelpAndVersion, AnswerAndDoNothingElse) {
  const Program programs[] = {
      {"skevor", "1.4"}, {"peldoran", "1.10"}, {"lsthelpc", nullptr},
      {"tolvarin", "1.06"}, {"loomiras", "1.5"}, {"loomsum", nullptr}, {"lsthelp", nullptr},
      {"lst2ng", "1.10"}, {"lst2html", nullptr},
  };
  const std::string suite = std::string(" (interrupt list tools ") + platform::suite_version() + ")\n";
  // Everything a program could take for its work: a list to convert, a
  // configuration, and answers waiting on standard input.
  TempDir d;
  d.write("INTERRUP.LST", "--------\r\nINT 21 - DOS\r\n----------21-----\r\nINT 21 - DOS\r\n");
  d.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 10\r\n=\r\n");
  d.write("INTERRUP.SUM", "");
  TempDir in;
  const std::string answers = "in.lst\nout.txt\n.\n.\nx\n";
  in.write("answers", answers);
  const std::set<std::string> before = names_in(d.path());

  for (const Program& p : programs) {
    for (const std::string arg : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(p.name) + " " + arg);
      // Whatever the program leaves of its input, cat shows.
      RunResult r = run_in(d.path(), "{ LOOMIRAS=. " + bin_dir() + "/" + p.name + " " + arg +
                                         "; status=$?; cat; exit $status; } <'" + in.file("answers") + "'");
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
      ASSERT_GE(r.out.size(), answers.size());
      EXPECT_EQ(r.out.substr(r.out.size() - answers.size()), answers) << "standard input was read";
      std::string answer = r.out.substr(0, r.out.size() - answers.size());
      if (arg == "--version") {
        EXPECT_EQ(answer, std::string(p.name) + (p.version ? std::string(" ") + p.version : "") + suite);
      } else {
        std::string first = answer.substr(0, answer.find('\n'));
        EXPECT_EQ(first.rfind("Usage: ", 0), 0u) << first;
        EXPECT_NE(first.find(p.name), std::string::npos) << first;
        EXPECT_NE(answer.find(std::string("man ") + p.name + "\n"), std::string::npos) << answer;
        for (size_t at = 0, end; (end = answer.find('\n', at)) != std::string::npos; at = end + 1)
          EXPECT_LE(end - at, 80u) << answer.substr(at, end - at);
        EXPECT_EQ(answer.find('\r'), std::string::npos);
      }
      EXPECT_EQ(names_in(d.path()), before);
    }
  }
}

}  // namespace
