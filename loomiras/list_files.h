// The list's files as the viewer uses them: where they are, loading one
// whole file into the text buffer, and the table of volumes read from the
// head of INTERRUP.A that says which volume holds an interrupt.
#pragma once

#include <string>

#include "loomiras/viewer.h"

namespace loomiras {

// Obtains the text buffer; false when there is no memory for it.
bool allocate_text_buffer(Viewer& v);

// The list directory from the LOOMIRAS variable in `v.environment` (a block
// of NUL-terminated "NAME=value" strings), else `v.current_directory`.
void locate_directory(Viewer& v);

// Puts "SUM" or a volume letter into the file name and the not-found box.
void build_name(Viewer& v, const std::string& extension);

// Finds, checks and reads a file; sets the load state, the last-page top and
// the view top. With `head_bytes` > 0 reads only that many bytes (the head of
// INTERRUP.A) and leaves the view alone.
void load_file(Viewer& v, const std::string& extension, size_t head_bytes = 0);
// The same full load without an error box: for volumes looked into on the
// way to an entry that is not where the table says.
void load_file_quietly(Viewer& v, const std::string& extension);

void read_volume_table(Viewer& v);
// "A" to "Z", or "SUM" when no volume holds the pair.
std::string choose_volume(const Viewer& v, unsigned interrupt, unsigned function);

// Up to two hexadecimal digits from `pos`; any other character ends the number.
unsigned read_hex(const char* text, size_t size, size_t pos);

// Row 3 of the header: the loaded file's full name, centred, or blank.
void draw_file_name(Viewer& v);

}  // namespace loomiras
