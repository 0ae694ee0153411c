/*
 * Takes a run from the first question to the exit code. RunLst2ng lets RunSetup fill st.settings
 * and goes on to Convert only when the dialogue ends with kConvert; a quit returns 0. Convert
 * chains its steps with &&, so the first one that returns false stops the rest, and the reason
 * comes back in st.error. Fail turns that reason, or an early end of input, into messages on
 * standard error and exit code 1.
 */
#include "lst2ng/run.h"

#include <cstdio>

#include "lst2ng/companions.h"
#include "lst2ng/conversion.h"
#include "lst2ng/setup.h"

namespace lst2ng {

const char* const kUsage =
    "Usage: lst2ng\n"
    "       lst2ng --help | --version\n"
    "\n"
    "Converts the interrupt list into source files for the Norton Guides\n"
    "compiler NGC and its menu linker NGML. It reads, from the source directory,\n"
    "the volumes INTERRUP.A, INTERRUP.B, ... (up to the first one missing), the\n"
    "companion files GLOSSARY.LST, MEMORY.LST, PORTS.LST, CMOS.LST and 86BUGS.LST\n"
    "when present, and the optional case table CONVERT.TXT (lines \"from|to\").\n"
    "It writes, into the output directory: the guide source files QV001 (credits\n"
    "and comments), QV002 (the \"Interrupts\" index), QV003, ... (the sections of\n"
    "the list, then the companion files), the link script QVINT and the batch\n"
    "file CQV.BAT that compiles them all.\n"
    "\n"
    "It is interactive: it asks whether to go on, for the source and the output\n"
    "directory, for a heading style (1 to 5, or U to type your own), and for a\n"
    "key to start (Esc quits). The keys may come from a pipe or a file:\n"
    "\n"
    "  printf 'Ysrc\\rout\\r3 ' | lst2ng\n"
    "\n"
    "answers Y, the source directory src and Enter, the output directory out and\n"
    "Enter, heading style 3, and a blank as the key to start. CR, LF or CR LF is\n"
    "Enter, 1Bh is Esc, 00h and a PC scan code an extended key (00h 47h Home).\n"
    "\n"
    "Exit status: 0 when the guide source is complete or the user quit; 1 when\n"
    "standard input ended before the questions were answered, INTERRUP.A cannot\n"
    "be opened, or a file cannot be created, read or written.\n"
    "\n"
    "Manual page, once installed: man lst2ng\n";

namespace {
// Ends the console's line and flushes it first, so the messages come after the dialogue's text.
// The cause is printed before the outcome, and a null what leaves the outcome out.
int Fail(Console& con, const char* what, const std::string& why) {
  EndLine(con);
  Flush(con);
  std::fprintf(stderr, "lst2ng: %s\n", why.c_str());
  if (what) std::fprintf(stderr, "lst2ng: %s\n", what);
  return 1;
}

bool StartOutput(RunState& st) {
  if (!CreateOutput(st, st.link_script, "QVINT")) return false;
  // Set as soon as QVINT exists: a later failure leaves a file behind, and RunLst2ng then reports
  // an incomplete conversion instead of "nothing was written".
  st.written = true;
  platform::OutputWriter& qvint = st.link_script.out;
  qvint.line("!Name: Quistvar");
  qvint.line("!Credits: Quistvar's Interrupt List, prepared for NGC by LST2NG");
  qvint.line("!Menu: Lists");
  if (!CreateOutput(st, st.batch, "CQV.BAT")) return false;
  st.batch.out.line("@Echo Off");
  return CheckOutput(st, st.link_script) && CheckOutput(st, st.batch);
}
}  // namespace

bool Convert(RunState& st) {
  LoadConvertTable(st);
  // Opened before StartOutput, so that a failure here comes before QVINT and CQV.BAT are created.
  if (!OpenFirstVolume(st)) return false;
  return StartOutput(st) && WriteComments(st) && ConvertList(st) && ConvertCompanions(st) &&
         FinishRun(st);
}

int RunLst2ng(Console& con) {
  RunState st;
  st.console = &con;
  switch (RunSetup(con, st.settings)) {
    case SetupEnd::kQuit:
      EndLine(con);
      Flush(con);
      return 0;
    case SetupEnd::kEndOfInput:
      return Fail(con, "nothing was written",
                  "standard input ended before the questions were answered");
    case SetupEnd::kConvert:
      break;
  }
  if (!Convert(st)) {
    return Fail(con, st.written ? "the conversion did not complete" : "nothing was written",
                st.error);
  }
  // The last text must be flushed before write_failed is tested, or a failure to write it would go
  // unnoticed.
  Flush(con);
  if (con.write_failed) {
    std::fprintf(stderr, "lst2ng: cannot write to standard output\n");
    return 1;
  }
  return 0;
}

}  // namespace lst2ng
