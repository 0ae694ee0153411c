#include "tolvarin/settings.h"

namespace tolvarin {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// The value of a text or number switch: from the third character, or from
// the fourth when the third is ":".
std::string SwitchValue(const std::string& p) {
  if (p.size() >= 3 && p[2] == ':') return p.substr(3);
  return p.size() > 2 ? p.substr(2) : "";
}

bool SwitchFlag(const std::string& p) { return !(p.size() >= 3 && p[2] == '-'); }

}  // namespace

bool IsHelpRequest(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "?" || args[0] == "-?" || args[0] == "/?");
}

std::string NormalizeDir(const std::string& dir) {
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + "/";
}

void ReadOptionsSection(const ConfigFile& cfg, Settings& s) {
  const std::string sec = "OPTIONS";
  GetCfgString(cfg, sec, "build", 255, s.build);
  GetCfgString(cfg, sec, "compression", 19, s.compression);
  GetCfgString(cfg, sec, "filterFile", std::string::npos, s.filter_file);
  GetCfgBool(cfg, sec, "singlesInMain", s.singles_in_main);
  GetCfgBool(cfg, sec, "twoIndexes", s.two_indexes);
  GetCfgBool(cfg, sec, "errorLog", s.error_log);
  GetCfgBool(cfg, sec, "indexHeaders", s.index_headers);
  GetCfgInt(cfg, sec, "indexColumns", s.index_columns);
  GetCfgBool(cfg, sec, "equalBlanks", s.equal_blanks);
  GetCfgBool(cfg, sec, "scrollIndexTitle", s.scroll_index_title);
}

bool ParseCommandLine(const std::vector<std::string>& args, Settings& s, std::string& error) {
  for (const std::string& p : args) {
    if (p.empty() || p[0] != '-') {
      if (s.in_path.empty()) {
        s.in_path = p;
      } else if (s.out_path.empty()) {
        s.out_path = p;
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
      case '1': s.singles_in_main = SwitchFlag(p); break;
      case '2': s.two_indexes = SwitchFlag(p); break;
      case 'B': s.build = value.substr(0, 255); break;
      case 'C': s.compression = value.empty() ? "YES" : value.substr(0, 19); break;
      case 'E': s.error_log = SwitchFlag(p); break;
      case 'F':
        if (value.empty()) {
          error = "No filter file name specified after \"" + p + "\"";
          return false;
        }
        s.filter_file = value;
        break;
      case 'H': s.index_headers = SwitchFlag(p); break;
      case 'I': {
        int n = 0;
        s.index_columns_unreadable = !ReadInteger(value.substr(0, 9), n);
        if (!s.index_columns_unreadable) s.index_columns = n;
        break;
      }
      case 'Q': s.equal_blanks = SwitchFlag(p); break;
      case 'S': s.scroll_index_title = SwitchFlag(p); break;
      default:
        error = "Unknown option: " + p;
        return false;
    }
  }
  return true;
}

void ReadFilesSection(const ConfigFile& cfg, Settings& s) {
  if (s.in_path.empty()) GetCfgString(cfg, "FILES", "InPath", std::string::npos, s.in_path);
  if (s.out_path.empty()) GetCfgString(cfg, "FILES", "OutPath", std::string::npos, s.out_path);
}

void ReadConfigSection(const ConfigFile& cfg, Settings& s) {
  const std::string sec = "CONFIG";
  GetCfgString(cfg, sec, "pos and size", 19, s.pos_and_size);
  GetCfgString(cfg, sec, "background", 19, s.background);
  GetCfgString(cfg, sec, "header background", 19, s.header_background);
  GetCfgString(cfg, sec, "header font", 31, s.header_font);
  GetCfgString(cfg, sec, "text font", 31, s.text_font);
  GetCfgInt(cfg, sec, "deciPoints", s.deci_points);
  GetCfgInt(cfg, sec, "header deciPoints", s.header_deci_points);
  GetCfgInt(cfg, sec, "header 2nd deciPoints", s.header2_deci_points);
}

bool DeriveSettings(Settings& s, std::string& error) {
  int blocks = -1;
  if (!s.index_columns_unreadable) {
    switch (s.index_columns) {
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
  s.index_blocks = blocks;
  s.register_template = s.equal_blanks ? " Ax = " : " Ax=";
  s.register_blanks = s.equal_blanks ? 2 : 0;
  s.text_size = "\\fs" + std::to_string(s.deci_points / 5);
  s.header_size = "\\fs" + std::to_string(s.header_deci_points / 5);
  s.header2_size = "\\fs" + std::to_string(s.header2_deci_points / 5);
  s.filter_mode = !s.filter_file.empty();
  return true;
}

bool ReadSettings(const ConfigFile& cfg, const std::vector<std::string>& args, Settings& s,
                  std::string& error) {
  ReadOptionsSection(cfg, s);
  if (!ParseCommandLine(args, s, error)) return false;
  ReadFilesSection(cfg, s);
  ReadConfigSection(cfg, s);
  return DeriveSettings(s, error);
}

}  // namespace tolvarin
