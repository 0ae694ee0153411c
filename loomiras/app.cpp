/*
 * Runs the viewer from the start-up screen to the closing screen. run_loomiras calls start_up,
 * then alternates between the list view and the exit box, and calls finish even when start_up has
 * failed. State passes between the steps in the Viewer.
 */
#include "loomiras/app.h"

#include "loomiras/dialogs.h"
#include "loomiras/list_files.h"
#include "loomiras/list_view.h"

namespace loomiras {

// The write_text calls repeat these lengths as plain numbers (18, 31, 31), so a changed text has
// to keep its length, padding included.
const char kTitle[] = "LOOMIRAS  1.5     ";
const char kCopyright[] = "(C) 1993-1996 LOOMIRAS Authors ";
const char kDistribution[] = "Free viewer. Copy it unchanged.";
const char kStatusLine[] =
    "                    F1 for Help   F2 to Search   Esc to Exit                    ";

bool start_up(Viewer& v) {
  Ui& ui = v.ui;
  hide_cursor(ui.screen);
  take_standard_palette(ui);
  if (!self_check(help_text())) {
    clear_screen(ui.screen, attribute(ui, Role::exit));
    write_text(ui.screen, 1, 1, "LOOMIRAS: the program's built-in help text is damaged.", 80,
               attribute(ui, Role::exit));
    write_text(ui.screen, 2, 1, "Any key to end.", 80, attribute(ui, Role::exit));
    // Holds the message on the screen; finish clears it right after start_up returns.
    read_key(ui);
    return false;
  }
  const uint8_t bg = attribute(ui, Role::background);
  clear_screen(ui.screen, bg);
  write_text(ui.screen, 1, 1, kTitle, 18, bg);
  write_text(ui.screen, 2, 1, kCopyright, 31, bg);
  write_text(ui.screen, 3, 1, kDistribution, 31, bg);

  locate_directory(v);
  if (!allocate_text_buffer(v)) {
    show_error(ui, kMemoryRow13, kMemoryRow14);
    return false;
  }
  load_file(v, "A", 1680);
  // Without volume A there is no volume table to read, so menu mode and the SUM file are skipped,
  // but the main screen still comes up.
  if (v.load == LoadState::loaded) {
    read_volume_table(v);
    v.menu_mode = true;
    load_file(v, "SUM");
  } else {
    v.menu_mode = false;
  }
  v.highlight = 1;
  v.line = 1;
  draw_main_screen(v);
  return true;
}

void draw_main_screen(Viewer& v) {
  Ui& ui = v.ui;
  const uint8_t header = attribute(ui, Role::header);
  draw_box(ui.screen, 1, 1, 4, 80, kSingleFrame, true, header);
  write_text(ui.screen, 2, 3, kTitle, 18, header);
  draw_file_name(v);
  clock_start(ui);
  write_text(ui.screen, 25, 1, kStatusLine, 80, header);
}

void finish(Viewer& v) {
  clock_stop(v.ui);
  clear_screen(v.ui.screen, attribute(v.ui, Role::exit));
  set_cursor(v.ui.screen, 1, 1);
  if (v.ui.present) v.ui.present(v.ui.screen);
}

int run_loomiras(Viewer& v) {
  if (start_up(v)) {
    // Ctrl-C in the list view ends the run without the exit box.
    while (list_view(v) != kCtrlC) {
      ExitChoice choice = exit_box(v);
      if (choice.yes || choice.key == kCtrlC) break;
      draw_file_name(v);
    }
  }
  finish(v);
  return 0;
}

}  // namespace loomiras
