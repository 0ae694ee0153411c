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
  std::string filterFile;
  bool singlesInMain = false;
  bool twoIndexes = true;
  bool errorLog = false;
  bool indexHeaders = true;
  int indexColumns = 1;
  bool indexColumnsUnreadable = false;  // an /I value that is no integer
  bool equalBlanks = true;
  bool scrollIndexTitle = true;
  std::string InPath;
  std::string OutPath;
  std::string posAndSize;
  std::string background;
  std::string headerBackground;
  std::string headerFont = "roman Times New Roman";
  std::string textFont = "modern Courier New";
  int deciPoints = 90;
  int headerDeciPoints = 140;
  int header2ndDeciPoints = 120;

  // Derived by DeriveSettings.
  bool FilterMode = false;
  std::string TextSize = "\\fs18";
  std::string HeaderSize = "\\fs28";
  std::string Header2Size = "\\fs24";
  std::string RegisterTemplate = " Ax = ";
  int RegisterBlanks = 2;
  int IndexBlocks = 0;  // 4, 2 or 1 for 4, 8, 16 columns; 0 for one column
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
