/*
 * Looks up strings, integers, flags and plain line lists in the sections of a text file. The typed
 * getters go through FindValue, which has FindSection open the file and read up to the wanted
 * header, then scans on from there; GetCfgLines uses FindSection directly. Callers put their
 * default into `value` beforehand, since a failed lookup gives no other sign.
 */
#include "tolvarin/config.h"

#include "platform/file_lookup.h"

namespace tolvarin {

namespace {

constexpr const char* kConfigName = "TOLVARIN.CFG";

// A file in CurDir hides the one in ProgDir completely; the two are not merged.
bool OpenConfig(const ConfigFile& cfg, platform::TextInput& in) {
  if (in.open(platform::find_input_file(cfg.CurDir + kConfigName)) == 0) return true;
  return in.open(platform::find_input_file(cfg.ProgDir + kConfigName)) == 0;
}

// A header line "[name]..." names `section` (ASCII case ignored).
bool IsHeaderOf(const std::string& line, const std::string& section) {
  if (line.empty() || line[0] != '[') return false;
  size_t close = line.find(']');
  if (close == std::string::npos) return false;
  return platform::equal_nocase(line.substr(1, close - 1), section);
}

bool FindValue(const ConfigFile& cfg, const std::string& section, const std::string& key,
               std::string& value) {
  platform::TextInput in;
  if (!FindSection(cfg, section, in)) return false;
  std::string line;
  while (in.read_line(line)) {
    if (!line.empty() && line[0] == '[') return false;
    // Splits at the first "=": "a=b=c" has key "a" and value "b=c". Blanks are not trimmed, so "a
    // =1" does not match key "a".
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (platform::equal_nocase(line.substr(0, eq), key)) {
      value = line.substr(eq + 1);
      return true;
    }
  }
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool FindSection(const ConfigFile& cfg, const std::string& section, platform::TextInput& in,
                 bool* opened) {
  bool ok = OpenConfig(cfg, in);
  if (opened) *opened = ok;
  if (!ok) return false;
  std::string line;
  while (in.read_line(line))
    if (IsHeaderOf(line, section)) return true;
  // On success `in` stays open, so that the caller can read the section's lines.
  in.close();
  return false;
}

bool ReadInteger(const std::string& text, int& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i >= text.size()) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    int d = HexDigit(text[i]);
    if (d < 0 || d >= base) return false;
    v = v * base + d;
    // Stops early so that v cannot overflow on long digit strings. The range check waits until the
    // sign is applied, which lets "-$8000" pass as -32768 while "$8000" is refused.
    if (v > 65536) return false;
  }
  if (negative) v = -v;
  if (v < -32768 || v > 32767) return false;
  value = int(v);
  return true;
}

void GetCfgString(const ConfigFile& cfg, const std::string& section, const std::string& key,
                  size_t max_len, std::string& value) {
  std::string found;
  if (FindValue(cfg, section, key, found)) value = found.substr(0, max_len);
}

void GetCfgInt(const ConfigFile& cfg, const std::string& section, const std::string& key,
               int& value) {
  std::string found;
  if (FindValue(cfg, section, key, found) && !found.empty()) ReadInteger(found, value);
}

void GetCfgBool(const ConfigFile& cfg, const std::string& section, const std::string& key,
                bool& value) {
  std::string found;
  int n = 0;
  if (FindValue(cfg, section, key, found) && ReadInteger(found, n)) value = n != 0;
}

std::vector<std::string> GetCfgLines(const ConfigFile& cfg, const std::string& section) {
  std::vector<std::string> lines;
  platform::TextInput in;
  if (!FindSection(cfg, section, in)) return lines;
  std::string line;
  while (in.read_line(line)) {
    if (!line.empty() && line[0] == '[') break;
    if (line.empty() || line[0] == ';') continue;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace tolvarin
