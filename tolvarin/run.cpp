/*
 * Runs one conversion from the arguments to an exit status. RunTolvarin wraps Run, which prints
 * the banner, then answers a help request or sets up the shared Tolvarin state and hands it to
 * Convert. Convert reads the settings, asks for directories still unknown and calls the writing
 * steps in a fixed order, stopping at the first check that reports failure. The steps share the
 * state, so output files opened early stay open for later ones, and the error text and exit status
 * left in it are what Run reports.
 */
#include "tolvarin/run.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <iostream>

#include "platform/console.h"
#include "tolvarin/entries.h"
#include "tolvarin/index_pages.h"
#include "tolvarin/project.h"
#include "tolvarin/rtf_writer.h"
#include "tolvarin/state.h"
#include "tolvarin/title_page.h"

namespace tolvarin {

namespace {

std::string CurrentDir() {
  std::string dir;
  // Given a null pointer and size 0, getcwd allocates the buffer itself, so it has to be freed
  // here.
  if (char* cwd = getcwd(nullptr, 0)) {
    dir = cwd;
    free(cwd);
  }
  return dir.empty() ? "./" : NormalizeDir(dir);
}

std::string ProgramDir() {
  char buf[4096];
  // The call adds no terminating null, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string path(buf, size_t(n));
  return path.substr(0, path.rfind('/') + 1);
}

void AskDir(Tolvarin& st, const char* prompt, std::string& dir) {
  if (dir.empty()) {
    st.out() << prompt << std::flush;
    platform::read_console_line(dir);
    if (st.prompt_ends_line) st.out() << "\n";
  }
  // An empty answer stays empty, as NormalizeDir adds no slash to it.
  dir = NormalizeDir(dir);
}

bool Convert(Tolvarin& st, const std::vector<std::string>& args) {
  std::string error;
  if (!ReadSettings(st.cfg, args, st.set, error)) return Fail(st, kExitFatal, error);
  AskDir(st, "Source directory: ", st.set.InPath);
  AskDir(st, "Dest. directory (has to be created in advance) : ", st.set.OutPath);

  // The clock starts after the prompts, so time spent waiting for answers is not counted.
  auto start = std::chrono::steady_clock::now();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  if (!BuildTitlePage(st, local)) return false;
  if (!WriteProjectHead(st)) return false;
  if (!StartContents(st)) return false;
  if (!ReadCompanionTables(st)) return false;
  if (!CreateIndexFiles(st)) return false;
  WriteContentsJumps(st);
  WriteWindowJumps(st);
  WriteCredits(st);
  StartIndexTopics(st);
  if (!OutputsOk(st)) return false;

  for (const std::string& line : GetCfgLines(st.cfg, "ALIAS")) st.AliasQueue.push_back(line);
  if (!TakeAlias(st)) return false;
  if (!ConvertList(st)) return false;
  ReportAliases(st);
  FinishMainIndex(st);
  if (!WriteFirstTopic(st) || !WritePartialTopics(st)) return false;
  CloseRtf(st.ints);
  CloseRtf(st.subint);
  if (!OutputsOk(st) || !WriteWindows(st)) return false;
  WriteAliasSection(st);
  CloseRtf(st.index);
  // The project file stays open until the end because CreateBodyRtf adds a line to it for each
  // body file.
  st.hpj.close();
  // CloseRtf drops the result of close, and the last staged text reaches the writer only there, so
  // the outputs are checked once more after the closes.
  if (!OutputsOk(st)) return false;

  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start).count();
  st.out() << "The processing took " << ElapsedSeconds(long(ms)) << " seconds.\n";
  return true;
}

}  // namespace

long ElapsedSeconds(long milliseconds) {
  // A rate of 18.2 ticks a second makes 182 ticks in 10000 ms. 1600 ms give 29 ticks, and (290 +
  // 91) / 182 = 2; 1500 ms give 27, and (270 + 91) / 182 = 1. The 91 is half the divisor and
  // rounds to the nearest second.
  long ticks = milliseconds * 182 / 10000;
  return (ticks * 10 + 91) / 182;
}

void PrintBanner(std::ostream& out) {
  out << "\n"
      << "Interrupt List-WinHelp preprocessor TOLVARIN version 1.06\n"
      << "Copyright (c) the TOLVARIN authors; free for use with the Interrupt List.\n"
      << "Report problems to the maintainers of this conversion suite.\n"
      << "\n"
      << "Use \"TOLVARIN ?\" for help.\n"
      << "\n";
}

void PrintHelp(std::ostream& out) {
  out << "This program converts the Interrupt List written by Quistvar to a RTF-Format\n"
      << "that is used as an input format by the Microsoft WinHelp compiler.\n\n"
      << "In order to generate a Windows 3.1 helpfile you need the WinHelp compiler\n"
      << "\"HC31.EXE\", which is distributed with almost all Windows compilers and which\n"
      << "is also available on many Internet sites and FIDO BBS systems.\n\n"
      << "Please note that you also need a fast computer and a *lot* of free space on\n"
      << "your harddrive (18 MB at least). If you want to find out whether you are able\n"
      << "to compile a RTF file, I recomend to put only a few source files (e.g. only\n"
      << "\"INTERRUP.A\") in the source directory.\n\n"
      << "After this program finishes, you have to invoke the WinHelp compiler with\n"
      << "the command \"HC31.EXE MERVAK.HPJ\".\n\n"
      << "For more information about TOLVARIN program options and configuration file,\n"
      << "read the KSD-OPT.TXT and KSD-CFG.TXT files.\n\n"
      << "Good luck with your help file.\n\n"
      << "If you find a problem in the converted help file, or have an idea\n"
      << "how it could be made better, please write to the maintainers of this\n"
      << "conversion suite.\n";
}

namespace {

int Run(const std::vector<std::string>& args, std::ostream& console, const RunDirs& dirs) {
  PrintBanner(console);
  if (IsHelpRequest(args)) {
    PrintHelp(console);
    return 0;
  }
  Tolvarin st;
  st.console = &console;
  if (dirs.terminal) st.progress_end = '\r';
  st.prompt_ends_line = !dirs.answers_from_terminal;
  st.cfg.CurDir = dirs.CurDir.empty() ? CurrentDir() : NormalizeDir(dirs.CurDir);
  st.cfg.ProgDir = dirs.ProgDir.empty() ? ProgramDir() : NormalizeDir(dirs.ProgDir);
  if (Convert(st, args)) return 0;
  console << st.error << "\n";
  return st.exit_status;
}

}  // namespace

int RunTolvarin(const std::vector<std::string>& args, std::ostream& console,
                const RunDirs& dirs) {
  int status = Run(args, console, dirs);
  // The messages are the run's report: losing them is a write failure too.
  if (!console.flush()) {
    // The console stream has just failed, so the message goes to standard error, and the status
    // replaces whatever Run returned.
    std::cerr << "TOLVARIN: input/output error: cannot write the console messages\n";
    return kExitIo;
  }
  return status;
}

}  // namespace tolvarin
