// The command line: "-nofilter", "-f<filter file>" and "-?", each also with
// "/" in place of "-"; and the banner and help text.
#pragma once

#include <string>
#include <vector>

#include "peldoran/peldoran.h"

namespace peldoran {

enum class ArgsResult { run, help, illegal };

// Reads the arguments into the settings. Stops at the first help request or
// illegal argument.
ArgsResult parse_arguments(const std::vector<std::string>& args, Settings& settings);

std::string banner_text();
std::string help_text();

}  // namespace peldoran
