// Every program of the suite on hostile input and in a hostile setting:
// each run ends in time, by its own exit (no signal), with one of its exit
// codes, a message when it fails, and no sanitizer report; it writes no
// input file and leaves no temporary file behind.
//
// The programs are a table of command lines (kPrograms), the inputs and
// settings a table of cases (kCases); every program runs every case.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

extern char** environ;

namespace {

using testing_support::TempDir;

constexpr int kSecondsPerRun = 20;

// Where a program runs: in the list's directory, or in its output directory.
enum class Cwd { list, out };

struct Program {
  const char* label;
  const char* name;               // the executable in the build's bin directory
  std::vector<std::string> args;  // {list} and {out} stand for the two directories
  const char* answers;            // its standard input ({list}, {out} as above); null: empty
  const char* env;                // one NAME=value for its environment, or null
  Cwd cwd;
  std::set<int> exit_codes;
  std::vector<std::string> outputs;  // patterns of the names it may leave in {out}
  const char* made_file;             // a file every run creates ("out/X", "list/X"); null: none
  bool stdout_is_work;               // its standard output is its work or its report: losing it is a failure
  const char* no_terminal;           // full-screen: the message of every run (exit code 1)
};

// clang-format off
const Program kPrograms[] = {
    // label, name, arguments, answers, environment, cwd, exit codes, outputs, made file, stdout, full-screen
    {"skevor", "skevor", {}, nullptr, nullptr, Cwd::list, {0, 1}, {}, "list/topic.tmp", true, nullptr},
    {"peldoran", "peldoran", {"-nofilter"}, nullptr, nullptr, Cwd::list, {0, 1}, {}, "list/topic.tmp", true, nullptr},
    // Its standard output shows only the line counters.
    {"lsthelpc", "lsthelpc", {}, "{list}/INTERRUP.A\n{out}/INTERRUP.TXT\n", nullptr, Cwd::out,
     {0, 1, 2, 3, 4, 5, 100, 101}, {"INTERRUP.TXT"}, "out/INTERRUP.TXT", false, nullptr},
    {"lsthelpc to standard output", "lsthelpc", {}, "{list}/INTERRUP.A\n\n", nullptr, Cwd::out,
     {0, 1, 2, 3, 4, 5, 100, 101}, {}, nullptr, true, nullptr},
    {"tolvarin", "tolvarin", {}, "{list}\n{out}\n", nullptr, Cwd::out, {0, 1, 2}, {"MERVAK.HPJ", "*.RTF"},
     "out/MERVAK.HPJ", true, nullptr},
    {"loomsum", "loomsum", {"-o", "{out}/INTERRUP.SUM", "{list}"}, nullptr, nullptr, Cwd::out, {0, 1},
     {"INTERRUP.SUM"}, "out/INTERRUP.SUM", false, nullptr},
    {"loomsum to standard output", "loomsum", {"-o", "-", "{list}"}, nullptr, nullptr, Cwd::out, {0, 1}, {},
     nullptr, true, nullptr},
    {"loomiras", "loomiras", {}, nullptr, "LOOMIRAS={list}", Cwd::out, {1}, {}, nullptr, false,
     "loomiras: standard input and output must be a terminal"},
    {"lsthelp", "lsthelp", {"{list}/INTERRUP.A", "{out}/INTERRUP.TXT"}, nullptr, nullptr, Cwd::out, {1}, {},
     nullptr, false, "lsthelp: standard input and output must be a terminal"},
    // The dialogue: go on, the two directories, heading style 3, a key to start.
    {"lst2ng", "lst2ng", {}, "Y{list}\r{out}\r3 ", nullptr, Cwd::out, {0, 1},
     {"QV[0-9][0-9][0-9]", "QVINT", "CQV.BAT"}, "out/QVINT", true, nullptr},
    {"lst2html", "lst2html", {"-o", "{out}", "{list}"}, nullptr, nullptr, Cwd::out, {0, 1},
     {"*.html", "*.js", "style.css"}, "out/index.html", true, nullptr},
};
// clang-format on

void PrintTo(const Program& p, std::ostream* os) { *os << p.label; }

// ---- The inputs: the sample list and what a case does to it.

using Files = std::map<std::string, std::string>;  // name in the list directory -> content

Files sample_list() {
  Files files;
  for (const char* dir : {"/examples/list", "/examples/peldoran"}) {
    std::string from = testing_support::source_dir() + dir;
    if (DIR* d = opendir(from.c_str())) {
      while (dirent* e = readdir(d)) {
        if (e->d_name[0] != '.') files[e->d_name] = TempDir::read_file(from + "/" + e->d_name);
      }
      closedir(d);
    }
  }
  return files;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// The volume cut in the middle of the first line that `starts` begins (or,
// from the end, the last one), without its line end and all after it.
std::string cut_inside(const std::string& volume, const std::string& starts, bool last = false) {
  std::vector<std::string> lines = lines_of(volume);
  size_t found = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(starts, 0) == 0) {
      found = i;
      if (!last) break;
    }
  }
  if (found == lines.size()) {
    ADD_FAILURE() << "no line begins with '" << starts << "'";
    return volume;
  }
  std::string cut = joined(std::vector<std::string>(lines.begin(), lines.begin() + long(found)));
  return cut + lines[found].substr(0, lines[found].size() / 2);
}

// After every section divider line ("--------!---") and at the end of the
// volume, an entry and text built by `odd`; `odd` also ends every other
// file but the configuration, which would refuse it before the list is read.
void insert_everywhere(Files& f, const std::function<std::string(const std::string&)>& odd) {
  std::vector<std::string> out;
  for (const std::string& line : lines_of(f["INTERRUP.A"])) {
    out.push_back(line);
    if (line.rfind("--------!---", 0) == 0) out.push_back(odd("section text ") + "\r\n");
  }
  f["INTERRUP.A"] = joined(out) + odd("--------D-214A") + "\r\n" + odd("INT 21 - DOS 2+ - ") + "\r\n" +
                    "\tAH = 4Ah\r\n" + odd("\t") + "\r\n" + odd("SeeAlso: INT 21/AH=48h,") + "\r\n";
  for (auto& [name, content] : f) {
    if (name != "INTERRUP.A" && name != "INTERRUP.B" && name != "peldoran.cfg") content += odd("x") + "\r\n";
  }
}

std::string random_bytes(unsigned seed, size_t n) {
  std::mt19937 gen(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = char(gen() & 0xFF);
  return bytes;
}

// What a case does to the run beyond its input.
enum class Setting {
  plain,
  stdout_full,
  stdout_closed_pipe,
  read_only,
  stdin_closed,
  made_file_is_directory
};

struct Case {
  const char* name;
  Setting setting;
  bool must_fail;                        // whatever the program: it cannot do its work
  std::vector<std::string> directories;  // names in the list directory that are directories
  std::function<void(Files&)> input;     // what it does to the sample list
};

const char* const kConfigurationAndCompanions[] = {"MEMORY.LST",   "PORTS.LST",    "CMOS.LST",
                                                   "INTERRUP.1ST", "CATEGORY.KEY", "OVERVIEW.LST",
                                                   "INTERRUP.SUM", "peldoran.cfg", "peldoran.ref"};

void as_it_is(Files&) {}

// clang-format off
const Case kCases[] = {
    {"the sample list", Setting::plain, false, {}, as_it_is},
    {"random bytes in the volumes", Setting::plain, false, {}, [](Files& f) {
       f["INTERRUP.A"] = random_bytes(1, 65536);
       f["INTERRUP.B"] = random_bytes(2, 65536);
     }},
    {"random bytes in the companion and configuration files", Setting::plain, false, {}, [](Files& f) {
       unsigned seed = 3;
       for (auto& [name, content] : f) {
         if (name != "INTERRUP.A" && name != "INTERRUP.B") content = random_bytes(seed++, 4096);
       }
     }},
    {"a volume cut inside a text line", Setting::plain, false, {},
     [](Files& f) { f["INTERRUP.A"] = cut_inside(f["INTERRUP.A"], "Return:"); }},
    {"a volume cut inside a divider line", Setting::plain, false, {},
     [](Files& f) { f["INTERRUP.A"] = cut_inside(f["INTERRUP.A"], "--------D-"); }},
    {"a volume cut inside a title line", Setting::plain, false, {},
     [](Files& f) { f["INTERRUP.A"] = cut_inside(f["INTERRUP.A"], "INT 21 - "); }},
    {"the last volume cut inside its last title line", Setting::plain, false, {},
     [](Files& f) { f["INTERRUP.B"] = cut_inside(f["INTERRUP.B"], "INT ", true); }},
    {"lines of 100,000 bytes", Setting::plain, false, {}, [](Files& f) {
       insert_everywhere(f, [](const std::string& head) { return head + std::string(100000 - head.size(), 'X'); });
     }},
    {"NUL bytes", Setting::plain, false, {}, [](Files& f) {
       insert_everywhere(f, [](const std::string& head) { return head + std::string("\0A\0\0 - \0", 8); });
     }},
    {"an empty first volume", Setting::plain, false, {}, [](Files& f) { f["INTERRUP.A"] = ""; }},
    {"every file empty", Setting::plain, false, {}, [](Files& f) {
       for (auto& entry : f) entry.second = "";
     }},
    {"a directory for the first volume", Setting::plain, true, {"INTERRUP.A"},
     [](Files& f) { f.erase("INTERRUP.A"); }},
    {"directories for the companion files and the configuration", Setting::plain, false,
     {std::begin(kConfigurationAndCompanions), std::end(kConfigurationAndCompanions)}, [](Files& f) {
       for (const char* name : kConfigurationAndCompanions) f.erase(name);
     }},
    {"a directory where it makes a file", Setting::made_file_is_directory, false, {}, as_it_is},
    {"standard output on /dev/full", Setting::stdout_full, false, {}, as_it_is},
    {"standard output on a closed pipe", Setting::stdout_closed_pipe, false, {}, as_it_is},
    {"read-only directories", Setting::read_only, false, {}, as_it_is},
    {"standard input closed", Setting::stdin_closed, false, {}, as_it_is},
};
// clang-format on

// ---- Running one program, bounded in time.

struct Ended {
  bool timed_out = false;
  int exit_code = -1;  // -1: ended by a signal
  int signal = 0;
};

std::string substituted(std::string text, const std::string& list, const std::string& out) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{list}", list}, {"{out}", out}}) {
    for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  }
  return text;
}

struct Launch {
  std::string program;
  std::vector<std::string> args;
  std::vector<std::string> env;
  std::string cwd;
  std::string stdin_file;  // empty: standard input closed
  Setting setting;
  std::string stdout_file, stderr_file;
};

Ended launch(const Launch& l) {
  int pipe_fds[2] = {-1, -1};
  if (l.setting == Setting::stdout_closed_pipe) {
    if (pipe(pipe_fds) != 0) return {};
    close(pipe_fds[0]);  // nobody will ever read it
  }
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) env_strings.push_back(*e);
  env_strings.insert(env_strings.end(), l.env.begin(), l.env.end());
  std::vector<char*> argv{const_cast<char*>(l.program.c_str())};
  for (const std::string& a : l.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    // An ignored SIGPIPE would survive exec and hide a program's death by it.
    signal(SIGPIPE, SIG_DFL);
    int in = l.stdin_file.empty() ? -1 : open(l.stdin_file.c_str(), O_RDONLY);
    int out = l.setting == Setting::stdout_full          ? open("/dev/full", O_WRONLY)
              : l.setting == Setting::stdout_closed_pipe ? pipe_fds[1]
                                                         : open(l.stdout_file.c_str(), O_WRONLY | O_TRUNC);
    int err = open(l.stderr_file.c_str(), O_WRONLY | O_TRUNC);
    if (out < 0 || err < 0 || chdir(l.cwd.c_str()) != 0) _exit(126);
    if (in >= 0)
      dup2(in, 0);
    else
      close(0);
    dup2(out, 1);
    dup2(err, 2);
    for (int fd : {in, out, err}) {
      if (fd > 2) close(fd);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (pipe_fds[1] >= 0) close(pipe_fds[1]);
  Ended ended;
  if (pid < 0) return ended;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsPerRun);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      ended.timed_out = true;
      return ended;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status)) ended.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  return ended;
}

// ---- What a run may change: nothing in the list, only outputs elsewhere.

// Every file below `dir`, with its content; directories as "NAME/".
void snapshot(const std::string& dir, const std::string& prefix, Files& into) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      into[prefix + name + "/"] = "";
      snapshot(path, prefix + name + "/", into);
    } else {
      into[prefix + name] = TempDir::read_file(path);
    }
  }
  closedir(d);
}

Files snapshot(const std::string& dir) {
  Files files;
  snapshot(dir, "", files);
  return files;
}

bool matches_any(const std::string& name, const std::vector<std::string>& patterns) {
  for (const std::string& p : patterns) {
    if (fnmatch(p.c_str(), name.c_str(), 0) == 0) return true;
  }
  return false;
}

std::string last_line(const std::string& text) {
  size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return "";
  size_t start = text.find_last_of("\r\n", end);
  start = start == std::string::npos ? 0 : start + 1;
  return text.substr(start, end + 1 - start);
}

// The names that differ between two snapshots.
std::vector<std::string> changed(const Files& before, const Files& after) {
  std::vector<std::string> names;
  for (const auto& [name, content] : before) {
    auto it = after.find(name);
    if (it == after.end() || it->second != content) names.push_back(name);
  }
  for (const auto& entry : after) {
    if (!before.count(entry.first)) names.push_back(entry.first);
  }
  return names;
}

std::string shown(const std::string& text) {
  return text.size() > 2000 ? text.substr(0, 2000) + "..." : text;
}

void run_case(const Program& p, const Case& c, const std::string& program) {
  TempDir root;
  const std::string list = root.file("list"), out = root.file("out"), tmp = root.file("tmp");
  for (const std::string& dir : {list, out, tmp}) mkdir(dir.c_str(), 0777);
  Files files = sample_list();
  c.input(files);
  for (const auto& [name, content] : files) root.write("list/" + name, content);
  for (const std::string& dir : c.directories) mkdir((list + "/" + dir).c_str(), 0755);
  if (c.setting == Setting::made_file_is_directory && p.made_file)
    mkdir(root.file(p.made_file).c_str(), 0755);
  root.write("answers", p.answers ? substituted(p.answers, list, out) : "");
  root.write("stdout", "");
  root.write("stderr", "");
  if (c.setting == Setting::read_only) {
    chmod(root.path().c_str(), 0777);
    for (const char* name : {"stdout", "stderr"}) chmod(root.file(name).c_str(), 0666);
    chmod(list.c_str(), 0555);
    chmod(out.c_str(), 0555);
  }

  Launch l;
  l.program = program;
  for (const std::string& a : p.args) l.args.push_back(substituted(a, list, out));
  l.env.push_back("TMPDIR=" + tmp);
  if (p.env) l.env.push_back(substituted(p.env, list, out));
  l.cwd = p.cwd == Cwd::list ? list : out;
  l.stdin_file = c.setting == Setting::stdin_closed ? "" : root.file("answers");
  l.setting = c.setting;
  l.stdout_file = root.file("stdout");
  l.stderr_file = root.file("stderr");

  const Files list_before = snapshot(list), out_before = snapshot(out);
  const Ended ended = launch(l);
  const std::string so = root.read("stdout"), se = root.read("stderr");
  SCOPED_TRACE(std::string(p.label) + ", " + c.name + "\nstandard output: " + shown(so) +
               "\nstandard error: " + shown(se));

  ASSERT_FALSE(ended.timed_out) << "did not end within " << kSecondsPerRun << " seconds";
  ASSERT_EQ(ended.signal, 0) << "ended by signal " << ended.signal << " (" << strsignal(ended.signal) << ")";
  for (const char* report : {"runtime error", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"})
    EXPECT_EQ(se.find(report), std::string::npos) << report;
  EXPECT_TRUE(p.exit_codes.count(ended.exit_code)) << "exit code " << ended.exit_code;
  const bool stdout_gone = c.setting == Setting::stdout_full || c.setting == Setting::stdout_closed_pipe;
  if (p.no_terminal) {
    EXPECT_EQ(se, std::string(p.no_terminal) + "\n");
  } else {
    const bool must_fail =
        c.must_fail || (stdout_gone && p.stdout_is_work) ||
        ((c.setting == Setting::read_only || c.setting == Setting::made_file_is_directory) && p.made_file);
    if (must_fail) {
      EXPECT_NE(ended.exit_code, 0) << "a run that cannot do its work ended with exit code 0";
    }
    // With standard output gone, the message must be on standard error.
    if (ended.exit_code != 0) {
      EXPECT_FALSE(last_line(se).empty() && (stdout_gone || last_line(so).empty()))
          << "exit code " << ended.exit_code << " without a message";
    }
  }

  EXPECT_EQ(changed(list_before, snapshot(list)), std::vector<std::string>{})
      << "written in the list's directory";
  for (const auto& entry : snapshot(out)) {
    const std::string& name = entry.first;
    EXPECT_TRUE(out_before.count(name) || matches_any(name, p.outputs))
        << "left in the output directory: " << name;
  }
  EXPECT_TRUE(snapshot(tmp).empty()) << "left in TMPDIR";
}

std::string program_path(const Program& p) {
  const std::string program = testing_support::bin_dir() + "/" + p.name;
  EXPECT_EQ(access(program.c_str(), X_OK), 0) << program;
  return program;
}

class Hostile : public testing::TestWithParam<Program> {};

TEST_P(Hostile, EveryCase) {
  const std::string program = program_path(GetParam());
  for (const Case& c : kCases) {
    if (c.setting != Setting::read_only) run_case(GetParam(), c, program);
  }
}

// As root, who may write anywhere, the runs are made as the user nobody.
TEST_P(Hostile, ReadOnlyDirectories) {
  const std::string program = testing_support::runnable_by_all(program_path(GetParam()));
  for (const Case& c : kCases) {
    if (c.setting == Setting::read_only)
      testing_support::run_unprivileged([&] { run_case(GetParam(), c, program); });
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, Hostile, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& info) {
                           std::string name;
                           for (const char* c = info.param.label; *c; ++c)
                             name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

}  // namespace
