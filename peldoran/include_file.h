// Include files: text copied into the current topic, either as plain text or
// as MAKEHELP source whose "!!" lines select the sections to copy.
#pragma once

#include <string>
#include <string_view>

#include "peldoran/peldoran.h"

namespace peldoran {

enum class Included { done, missing, failed };

Included include_file(Peldoran& st, const std::string& name, Mode mode);

// A "!!" line and its section number.
bool section_line(std::string_view line, int* section);
// A line whose first word after "!" is TOPIC in any case.
bool is_topic_command(std::string_view line);

}  // namespace peldoran
