/*
 * Builds the settings of a run from the configuration file and the command line. ReadSettings
 * fixes the order: the OPTIONS section is read first so that switches can override it, FILES then
 * fills the directories that no argument gave, CONFIG adds window and font values, and
 * DeriveSettings works out the dependent values last. The results gather in one Settings object,
 * and a bad argument or column count ends the work with an error text and false.
 */
#include "tolvarin/settings.h"

namespace tolvarin {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// The value of a text or number switch: from the third character, or from
// the fourth when the third is ":".
std::string SwitchValue(const std::string& p) {
  // Both -F:x.flt and -Fx.flt give x.flt, and -F alone gives an empty value.
  if (p.size() >= 3 && p[2] == ':') return p.substr(3);
  return p.size() > 2 ? p.substr(2) : "";
}

// Only a minus in third place turns a switch off: -1- gives false, while -1 and -1+ give true.
bool SwitchFlag(const std::string& p) { return !(p.size() >= 3 && p[2] == '-'); }

}  // namespace

bool IsHelpRequest(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "?" || args[0] == "-?" || args[0] == "/?");
}

std::string NormalizeDir(const std::string& dir) {
  // An empty name must stay empty: a slash added to it would name the root directory.
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + "/";
}

void ReadOptionsSection(const ConfigFile& cfg, Settings& s) {
  const std::string sec = "OPTIONS";
  GetCfgString(cfg, sec, "build", 255, s.build);
  GetCfgString(cfg, sec, "compression", 19, s.compression);
  GetCfgString(cfg, sec, "filterFile", std::string::npos, s.filterFile);
  GetCfgBool(cfg, sec, "singlesInMain", s.singlesInMain);
  GetCfgBool(cfg, sec, "twoIndexes", s.twoIndexes);
  GetCfgBool(cfg, sec, "errorLog", s.errorLog);
  GetCfgBool(cfg, sec, "indexHeaders", s.indexHeaders);
  GetCfgInt(cfg, sec, "indexColumns", s.indexColumns);
  GetCfgBool(cfg, sec, "equalBlanks", s.equalBlanks);
  GetCfgBool(cfg, sec, "scrollIndexTitle", s.scrollIndexTitle);
}

bool ParseCommandLine(const std::vector<std::string>& args, Settings& s, std::string& error) {
  for (const std::string& arg : args) {
    // A parameter holds 79 characters; directories and the filter file name
    // are paths and keep their length.
    const bool path = arg.empty() || arg[0] != '-' || (arg.size() >= 2 && Upper(arg[1]) == 'F');
    const std::string p = path ? arg : arg.substr(0, 79);
    if (p.empty() || p[0] != '-') {
      // The first plain argument is the source and the second the destination; an empty one leaves
      // InPath empty, so the next plain argument takes its place.
      if (s.InPath.empty()) {
        s.InPath = p;
      } else if (s.OutPath.empty()) {
        s.OutPath = p;
      } else {
        error = "Too many parameters: " + p;
        return false;
      }
      continue;
    }
    if (p.size() < 2) {
      error = "Missing option after \"" + p + "\"";
      return false;
    }
    std::string value = SwitchValue(p);
    switch (Upper(p[1])) {
      case '1': s.singlesInMain = SwitchFlag(p); break;
      case '2': s.twoIndexes = SwitchFlag(p); break;
      case 'B': s.build = value.substr(0, 255); break;
      case 'C': s.compression = value.empty() ? "YES" : value.substr(0, 19); break;
      case 'E': s.errorLog = SwitchFlag(p); break;
      case 'F':
        if (value.empty()) {
          error = "No filter file name specified after \"" + p + "\"";
          return false;
        }
        s.filterFile = value;
        break;
      case 'H': s.indexHeaders = SwitchFlag(p); break;
      case 'I': {
        int n = 0;
        // Nine decimal digits fit in an int. A bad number is only noted here and rejected in
        // DeriveSettings, and since the flag is set anew each time, a later readable -I clears it.
        s.indexColumnsUnreadable = !ReadInteger(value.substr(0, 9), n);
        if (!s.indexColumnsUnreadable) s.indexColumns = n;
        break;
      }
      case 'Q': s.equalBlanks = SwitchFlag(p); break;
      case 'S': s.scrollIndexTitle = SwitchFlag(p); break;
      default:
        error = "Unknown option: " + p;
        return false;
    }
  }
  return true;
}

void ReadFilesSection(const ConfigFile& cfg, Settings& s) {
  if (s.InPath.empty()) GetCfgString(cfg, "FILES", "InPath", std::string::npos, s.InPath);
  if (s.OutPath.empty()) GetCfgString(cfg, "FILES", "OutPath", std::string::npos, s.OutPath);
}

void ReadConfigSection(const ConfigFile& cfg, Settings& s) {
  const std::string sec = "CONFIG";
  GetCfgString(cfg, sec, "pos and size", 19, s.posAndSize);
  GetCfgString(cfg, sec, "background", 19, s.background);
  GetCfgString(cfg, sec, "header background", 19, s.headerBackground);
  GetCfgString(cfg, sec, "header font", 31, s.headerFont);
  GetCfgString(cfg, sec, "text font", 31, s.textFont);
  GetCfgInt(cfg, sec, "deciPoints", s.deciPoints);
  GetCfgInt(cfg, sec, "header deciPoints", s.headerDeciPoints);
  GetCfgInt(cfg, sec, "header 2nd deciPoints", s.header2ndDeciPoints);
}

bool DeriveSettings(Settings& s, std::string& error) {
  // The value -1 marks a column count that is not accepted, as 0 is the valid result for one
  // column. For the others columns times blocks is 16, as with 8 x 2.
  int blocks = -1;
  if (!s.indexColumnsUnreadable) {
    switch (s.indexColumns) {
      case 1: blocks = 0; break;
      case 4: blocks = 4; break;
      case 8: blocks = 2; break;
      case 16: blocks = 1; break;
      default: break;
    }
  }
  if (blocks < 0) {
    error = "Illegal index columns, only 1, 4, 8, or 16 accepted";
    return false;
  }
  s.IndexBlocks = blocks;
  s.RegisterTemplate = s.equalBlanks ? " Ax = " : " Ax=";
  s.RegisterBlanks = s.equalBlanks ? 2 : 0;
  // RTF counts font sizes in half points, so tenths of a point are divided by 5: 90 gives \fs18,
  // which is 9 points.
  s.TextSize = "\\fs" + std::to_string(s.deciPoints / 5);
  s.HeaderSize = "\\fs" + std::to_string(s.headerDeciPoints / 5);
  s.Header2Size = "\\fs" + std::to_string(s.header2ndDeciPoints / 5);
  s.FilterMode = !s.filterFile.empty();
  return true;
}

bool ReadSettings(const ConfigFile& cfg, const std::vector<std::string>& args, Settings& s,
                  std::string& error) {
  ReadOptionsSection(cfg, s);
  if (!ParseCommandLine(args, s, error)) return false;
  // This has to follow ParseCommandLine: with InPath already filled from the file, the first
  // directory argument would be taken as the destination.
  ReadFilesSection(cfg, s);
  ReadConfigSection(cfg, s);
  return DeriveSettings(s, error);
}

}  // namespace tolvarin
