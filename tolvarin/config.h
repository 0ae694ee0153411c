// TOLVARIN.CFG: a file of "[name]" sections with "key=value" lines or plain
// line lists. It is looked up in the current directory, then beside the
// program, and opened anew for every lookup.
#pragma once

#include <string>
#include <vector>

#include "platform/text_input.h"

namespace tolvarin {

struct ConfigFile {
  std::string CurDir;   // with a final "/"
  std::string ProgDir;  // with a final "/"
};

// Opens the file and stands after the header of `section`. `opened` tells
// whether the file could be opened at all.
bool FindSection(const ConfigFile& cfg, const std::string& section, platform::TextInput& in,
                 bool* opened = nullptr);

// Each leaves `value` unchanged when the key is missing (or unreadable).
void GetCfgString(const ConfigFile& cfg, const std::string& section, const std::string& key,
                  size_t max_len, std::string& value);
void GetCfgInt(const ConfigFile& cfg, const std::string& section, const std::string& key,
               int& value);
void GetCfgBool(const ConfigFile& cfg, const std::string& section, const std::string& key,
                bool& value);
std::vector<std::string> GetCfgLines(const ConfigFile& cfg, const std::string& section);

// Reads an integer the way the configuration writes them: leading blanks,
// an optional sign, then decimal digits or "$" and hexadecimal digits, and
// nothing after. The range is that of a 16-bit integer.
bool ReadInteger(const std::string& text, int& value);

}  // namespace tolvarin
