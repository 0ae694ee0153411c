// Lines of topic text as MAKEHELP must see them, and the DOS line ends of
// everything PELDORAN writes.
#pragma once

#include <string>
#include <string_view>

#include "peldoran/source_output.h"
#include "platform/output.h"

namespace peldoran {

// Appends `text` to `out` with every "\n" written as CR LF.
void append_dos(std::string_view text, std::string& out);

// Writes `text` with every "\n" as CR LF; false once any write has failed.
bool put(platform::OutputWriter& w, std::string_view text);
bool put(SourceOutput& w, std::string_view text);

// A plain text line, as read in pieces (a line end only at its end): a
// blank before a leading "!" or ";" (so that it is no command or comment),
// tabs expanded to stops every 8 columns of the written line, and a DOS
// line end. Appended to `out`.
void text_line_bytes(std::string_view line, std::string& out);

// The same for a line body without its line end, adding CR LF when `ends`;
// `out` has room for 1 + 8 * size + 2 bytes. Returns the bytes written.
size_t format_text_body(std::string_view body, bool ends, char* out);
// Room enough for a body of a piece.
constexpr size_t kMaxTextBytes = 1 + 128 * 8 + 2;

// format_text_body for a run of stored lines (each ending CR LF, none
// longer than a piece, and kRunReadPast readable bytes after the last, as
// the input buffer has them), line after line into `out`, which has room for `room`
// bytes. Stops at the end of the run, before a line that would begin
// more than `stop_after` bytes into `out`, or when the room left might not
// hold another line. One pass over the bytes: this is where a converted
// list spends its time.
struct RunFormatted {
  size_t read;     // bytes of the run taken, whole lines
  size_t written;  // bytes put into `out`
};
RunFormatted format_text_run(std::string_view run, char* out, size_t room, size_t stop_after);
constexpr size_t kRunReadPast = 32;
// Room a line needs in format_text_run: its bytes and the slack of its
// 32-byte stores.
constexpr size_t kRunLineRoom = kMaxTextBytes + 32;

bool write_text_line(std::string_view line, SourceOutput& w);

}  // namespace peldoran
