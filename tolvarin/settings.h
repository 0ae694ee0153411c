// The settings of one run: defaults, section OPTIONS of TOLVARIN.CFG, the
// command line, sections FILES and CONFIG, and the values derived from them.
// All of it is settled before the first output file is written.
#pragma once

#include <string>
#include <vector>

#include "tolvarin/config.h"

namespace tolvarin {

struct Settings {
  std::string build;
  std::string compression = "NO";
  std::string filter_file;
  bool singles_in_main = false;
  bool two_indexes = true;
  bool error_log = false;
  bool index_headers = true;
  int index_columns = 1;
  bool index_columns_unreadable = false;  // an /I value that is no integer
  bool equal_blanks = true;
  bool scroll_index_title = true;
  std::string in_path;
  std::string out_path;
  std::string pos_and_size;
  std::string background;
  std::string header_background;
  std::string header_font = "roman Times New Roman";
  std::string text_font = "modern Courier New";
  int deci_points = 90;
  int header_deci_points = 140;
  int header2_deci_points = 120;

  // Derived by DeriveSettings.
  bool filter_mode = false;
  std::string text_size = "\\fs18";
  std::string header_size = "\\fs28";
  std::string header2_size = "\\fs24";
  std::string register_template = " Ax = ";
  int register_blanks = 2;
  int index_blocks = 0;  // 4, 2 or 1 for 4, 8, 16 columns; 0 for one column
};

// "?", "-?" or "/?" as the first parameter.
bool IsHelpRequest(const std::vector<std::string>& args);

// Steps of reading the settings; each fatal one returns false with the
// message in `error`.
void ReadOptionsSection(const ConfigFile& cfg, Settings& s);
bool ParseCommandLine(const std::vector<std::string>& args, Settings& s, std::string& error);
void ReadFilesSection(const ConfigFile& cfg, Settings& s);
void ReadConfigSection(const ConfigFile& cfg, Settings& s);
bool DeriveSettings(Settings& s, std::string& error);

// All of the above in their order.
bool ReadSettings(const ConfigFile& cfg, const std::vector<std::string>& args, Settings& s,
                  std::string& error);

// A non-empty directory gets a final "/".
std::string NormalizeDir(const std::string& dir);

}  // namespace tolvarin
