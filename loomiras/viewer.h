// The one state of a LOOMIRAS run: the screen layer, the loaded file, the
// 20-row view over it, the search and the dialogs' remembered settings.
// Operations take it by reference, so every test has a viewer of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "loomiras/screen/ui.h"

namespace loomiras {

// The text buffer: one whole file, up to one byte less than this (16 MiB).
constexpr size_t kBufferSize = size_t(16) << 20;
constexpr int kViewRows = 20;
constexpr int kVolumes = 26;  // INTERRUP.A to INTERRUP.Z

enum class LoadState { not_loaded, loaded, too_big };

struct VolumeRow {
  uint8_t start_int = 0x00, start_func = 0x00, end_int = 0x00, end_func = 0xFF;
};

struct MenuPosition {
  size_t view_top = 0;
  uint32_t line = 1;
  int row = 1;
};

struct Viewer {
  Ui ui;

  // Files: the list directory (with its final '/', or empty for the current
  // directory), the name last built and the extension in it.
  std::string directory;
  std::string file_name;
  std::string extension = "SUM";
  std::string not_found = not_found_row("SUM");
  std::string loaded_name;  // full name of the loaded file, empty when none

  std::vector<char> text;  // allocated once; holds the loaded file
  size_t data_end = 0;
  LoadState load = LoadState::not_loaded;

  bool menu_mode = false;  // the bar is visible only in menu mode
  size_t view_top = 0;
  size_t last_page_top = 0;
  int highlight = 1;
  uint32_t line = 1;  // shown as five digits (unsigned 16-bit)
  std::array<std::string, kViewRows> page;

  std::string search_text = std::string(81, ' ');
  int pattern_length = 0;
  std::string saved_search_text = std::string(81, ' ');
  std::string divider_key = "------";
  bool free_mode = false;
  bool found = false;
  bool found_free = false;  // how the search behind `found` compared

  MenuPosition saved_menu;
  std::array<VolumeRow, kVolumes> volumes{};
  int volume_rows = 0;  // rows the head of INTERRUP.A filled

  int help_topic = 1;
  int current_field = 1;
  bool insert_mode = false;

  // For tests and benchmarks: the environment block and current directory
  // that `locate_directory` looks at.
  std::string environment;
  std::string current_directory;
};

}  // namespace loomiras
