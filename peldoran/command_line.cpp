/*
 * Turns the argument list into Settings plus a verdict: run, help or illegal. Arguments are taken
 * from left to right, and the first help request or illegal one ends the reading, with the
 * settings made by earlier arguments left in place. The banner and help are returned as strings,
 * which leaves the choice of output stream to the caller.
 */
#include "peldoran/command_line.h"

#include "platform/file_lookup.h"

namespace peldoran {

ArgsResult parse_arguments(const std::vector<std::string>& args, Settings& settings) {
  for (const std::string& arg : args) {
    // A bare word is refused, so a filter file name has to be joined to its "-f".
    if (arg.empty() || (arg[0] != '-' && arg[0] != '/')) return ArgsResult::illegal;
    std::string rest = arg.substr(1);
    if (platform::equal_nocase(rest, "nofilter")) {
      settings.filter_mode = false;
    } else if (!rest.empty() && (rest[0] == 'f' || rest[0] == 'F')) {
      // The name keeps its case and follows the letter directly: "-Fmy.flt" gives "my.flt". A
      // later "-f" replaces an earlier one.
      settings.filter_name = rest.substr(1);
    } else if (rest == "?") {
      return ArgsResult::help;
    } else {
      return ArgsResult::illegal;
    }
  }
  // An empty argument list also ends here, with the settings untouched.
  return ArgsResult::run;
}

std::string banner_text() {
  return "\nPELDORAN version 1.10  Copyright (c) the PELDORAN authors  Mar 19 1994\n";
}

std::string help_text() {
  return "\n"
         "PELDORAN transcribes information in Quistvar's Interrupt files to input for\n"
         "TurboPower Software's MAKEHELP program for the GUIDE or POPHELP TSR programs.\n"
         "\n"
         "Use one of the forms:\n"
         "    PELDORAN -?                 displays this help\n"
         "    PELDORAN -nofilter          for a transcription of the entire list\n"
         "    PELDORAN -f<filter file>    for a partial transcription\n"
         "\n"
         "PELDORAN reads input from one input file INTERRUP.LST, or from multiple input\n"
         "files INTERRUP.A and successive extensions .B, .C, ..., and writes output to\n"
         "stdout. The output can be redirected to a file.\n"
         "\n"
         "The program requires either the parameter \"-nofilter\" to specify that the\n"
         "transcription includes all the information in Quistvar's Interrupt List, or\n"
         "\"-f\" immediately followed by the name of an INTPRINT filter file to specify a\n"
         "partial transcription. The information is used to include the right copyright\n"
         "information in the program's output. The contents of a filter file is included\n"
         "in the output.\n";
}

}  // namespace peldoran
