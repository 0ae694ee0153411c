// Topic numbers, the main index with its pending lines and 18-line pages,
// the per-interrupt lists and their pages, and continuation topics past the
// maximum topic size. Operations that can end the run return false with
// `failure` set.
#pragma once

#include <string>
#include <string_view>

#include "peldoran/peldoran.h"

namespace peldoran {

// Ends the run: `message` and a line end go to standard error.
bool fail(Peldoran& st, std::string_view message);
// A usage error: bell, line end, the message and the hint to "-?".
bool usage_error(Peldoran& st, std::string_view message);

// A tested write: any write that has failed so far ends the run with
// "Disk full", naming the kind of file it went to (`written` first).
bool report_failed_write(Peldoran& st, Stream written);
inline bool check_writes(Peldoran& st, Stream written) {
  if (!st.out.failed() && !st.topic_file.failed() && !st.subtopic_file.failed()) return true;
  return report_failed_write(st, written);
}

unsigned next_topic_number(Peldoran& st);

bool new_topic(Peldoran& st, std::string_view name, std::string_view short_title,
               std::string_view description);
bool begin_list(Peldoran& st);
bool add_list_line(Peldoran& st, std::string_view short_title);
bool flush_pending(Peldoran& st);

// Ends the output's last text line when it had no line end (a file that
// ends without one, or a piece of a long line), so that the head or command
// written next starts a line of its own.
void end_open_line(Peldoran& st);

// Writes a line of topic text, first continuing the topic in a new one when
// more than the maximum topic size has been written since it began.
bool emit_line(Peldoran& st, std::string_view line, Mode mode);

// Writes a run of whole text lines as they are stored (each ending CR LF,
// none longer than a piece, kRunReadPast readable bytes after it) as
// emit_line would write them one by one, but formats them in one pass
// straight into the output's block.
bool emit_run(Peldoran& st, std::string_view run);

}  // namespace peldoran
