/*
 * Builds and runs the entry form for the two file names. Build ties the form's fields to the
 * caller's FileNames, so typing changes those strings directly, and attaches hooks that open the
 * picker or end the form. RunFileNameDialog repeats the form until both names are filled or the
 * keys run out.
 */
#include "lsthelp/fullscreen/file_dialog.h"

#include <new>

#include "platform/file_lookup.h"
#include "screen/entry_screen.h"
#include "screen/pick_list.h"

namespace lsthelp {

WindowColours ColoursFor(const textmode::Display& d) {
  return d.mono ? WindowColours{0x0F, 0x70} : WindowColours{0x1F, 0x71};
}

namespace {
using textmode::EntryEnd;

// What the dialog is made of; the hooks refer to it, so it stays in place.
struct Dialog {
  textmode::EntryScreen form;
  textmode::DirectoryPicker picker;
};

// The hooks and fields keep references to `names` and `dialog`, so both must outlive every run of
// the form.
void Build(textmode::Display& d, FileNames& names, Dialog& dialog) {
  WindowColours colours = ColoursFor(d);
  textmode::EntryScreen& form = dialog.form;
  form.window = textmode::make_window(25, 5, 65, 8, " Enter File Names ", colours.window);
  form.message_row = 4;
  dialog.picker.window = textmode::make_window(20, 15, 69, 24, " Select a File ", colours.window);
  dialog.picker.left_out = {"PAS", "EXE", "COM", "BIN", "BAK", "TPU"};
  dialog.picker.bar_attr = colours.bar;

  auto before_input = [&d, &names, &dialog] {
    if (!platform::names_existing_file(names.input)) {
      textmode::set_entry_message(d.screen, dialog.form, "Choose input file  ");
      std::string path;
      if (textmode::run_directory_picker(d, dialog.picker, &path)) names.input = path;
    }
    // The picked path went straight into the string, so the field has to be drawn again to show
    // it.
    textmode::redraw_entry_field(d.screen, dialog.form, 0);
    textmode::set_next_field(dialog.form, 1);
  };
  auto before_output = [&d, &dialog] {
    textmode::set_entry_message(d.screen, dialog.form, "Specify output file  ");
  };
  // Quits even when the input is empty; the loop in RunFileNameDialog then starts the form over.
  auto after_output = [&dialog] { textmode::end_entry_screen(dialog.form, EntryEnd::quit); };
  form.fields.push_back({"Input :", 2, 1, 2, 9, 30, &names.input, 255, before_input, nullptr});
  form.fields.push_back({"Output:", 3, 1, 3, 9, 30, &names.output, 255, before_output, after_output});
}
}  // namespace

int RunFileNameDialog(textmode::Display& d, FileNames& names) {
  Dialog dialog;
  int status;
  try {
    Build(d, names, dialog);
    status = textmode::init_entry_screen(dialog.form);
  } catch (const std::bad_alloc&) {
    status = textmode::kEntryNoMemory;
  }
  if (status != textmode::kEntryReady) return status;
  // Neither Esc nor the done keys leave the dialog with a name missing.
  for (;;) {
    textmode::run_entry_screen(d, dialog.form);
    // Tested before keys_ended, so two filled names count as done even if the keys ran out.
    if (!names.input.empty() && !names.output.empty()) break;
    if (d.keys_ended) {
      textmode::close_entry_screen(d.screen, dialog.form);
      return kDialogKeysEnded;
    }
  }
  textmode::close_entry_screen(d.screen, dialog.form);
  return kDialogDone;
}

}  // namespace lsthelp
