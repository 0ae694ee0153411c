// "peldoran.cfg": line 1 "PELDORANE CONFIG", line 2 the format version, from
// version 1.7 a settings section closed by "=", then groups of five lines,
// one per configured topic (include file, topic name, short title,
// description, and source flag / topics to skip / section mask).
#pragma once

#include <string>
#include <string_view>

#include "peldoran/peldoran.h"

namespace peldoran {

// Reads up to the topic definitions; the file stays open for them.
bool read_config(Peldoran& st);
// Reads the topic definitions and writes each configured topic.
bool read_config_topics(Peldoran& st);

// sscanf-like number reading: skips white space, takes an optional sign and
// digits (`base` 0: a leading 0x means hexadecimal, a leading 0 octal).
// False when no digit follows.
bool scan_number(std::string_view text, size_t* pos, int base, long* value);
bool scan_word(std::string_view text, size_t* pos, std::string* word);

}  // namespace peldoran
