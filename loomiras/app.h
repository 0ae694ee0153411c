// One run of the viewer over a ready screen layer: start-up screen, files,
// main screen, the list view and the exit box, and the closing screen.
#pragma once

#include "loomiras/viewer.h"

namespace loomiras {

extern const char kTitle[];         // 18 characters
extern const char kCopyright[];     // 31 characters
extern const char kDistribution[];  // 31 characters

// Runs until the user leaves; LOOMIRAS always ends with exit code 0.
int run_loomiras(Viewer& v);

// The parts of the run, for tests that start in the middle.
bool start_up(Viewer& v);  // false: the program ends at once
void draw_main_screen(Viewer& v);
void finish(Viewer& v);

}  // namespace loomiras
