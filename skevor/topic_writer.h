// Turns each entry of the list into a QuickHelp topic: a generated context
// name, the title line as the topic title, and a place in the top-level menu
// or in a per-interrupt list.
#pragma once

#include <string>
#include <string_view>

#include "skevor/skevor.h"

namespace skevor {

// The next context name: "IL" and at least four digits.
const std::string& next_context(Skevor& s);
// Back to the top-level menu.
void leave_list(Skevor& s);
// Opens a per-interrupt list under `context`, named `interrupt_name`.
void begin_list(Skevor& s, const std::string& context, std::string_view interrupt_name);

// The interrupt a title line names: the text before the character that
// precedes the first non-blank at or after column 7, less a final "h".
std::string_view interrupt_name(std::string_view title);

// Recognises the entry whose title line the reader left in its current line
// and writes its topic head and first lines. False when no entry begins.
bool read_entry_head(Skevor& s);

}  // namespace skevor
