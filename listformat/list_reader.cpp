/*
 * Presents one file or a series of volumes as a single stream of lines and stops at entry starts.
 * open_list chooses the mode and resets the state the reads depend on. The line readers differ
 * only in the call they hand to read_through_volumes, which handles volume changes, errors and the
 * end. copy_text builds on read_list_line and leaves its results in current and divider_.
 */
#include "listformat/list_reader.h"

#include "listformat/line_kinds.h"
#include "platform/file_lookup.h"

namespace listformat {

const platform::TextInput::RunPrefixes ListReader::kEntryStart("--------", "INT ");

ListReader::ListReader(std::string dir, OpenNotice notice)
    : dir_(std::move(dir)), notice_(std::move(notice)) {}

bool ListReader::open_volume() {
  if (input_.open(platform::find_input_file(dir_ + list_name_)) != 0) return false;
  if (notice_) notice_(list_name_);
  return true;
}

// A read that got nothing is either an error or the end of the file; the error is saved before the
// close.
bool ListReader::failed_read() {
  if (input_.error() == 0) return false;
  read_error_ = input_.error();
  input_.close();
  finished_ = true;
  return true;
}

bool ListReader::open_list() {
  list_name_ = "interrup.lst";
  volume_mode_ = false;
  finished_ = false;
  read_error_ = 0;
  if (open_volume()) return true;
  list_name_ = "interrup.a";
  if (!open_volume()) {
    finished_ = true;
    return false;
  }
  volume_mode_ = true;
  return true;
}

template <typename Read>
bool ListReader::read_through_volumes(Read&& read) {
  if (finished_) return false;
  if (read()) return true;
  if (failed_read()) return false;
  input_.close();
  if (volume_mode_) {
    // Index 9 is the letter after "interrup.", so "interrup.a" becomes "interrup.b"; this holds
    // only in volume mode.
    char& letter = list_name_[9];
    ++letter;
    // An empty next volume ends the list as surely as a missing one.
    if (open_volume() && read()) return true;
    if (failed_read()) return false;
    input_.close();
  }
  finished_ = true;
  return false;
}

bool ListReader::read_list_line(std::string& line) {
  line.clear();
  if (read_through_volumes([&] { return input_.read_piece(line, kLineCapacity, true); })) return true;
  line.clear();
  return false;
}

bool ListReader::read_list_view(std::string_view& line) {
  line = {};
  if (read_through_volumes([&] { return input_.read_piece_view(line, kLineCapacity, scratch_); }))
    return true;
  line = {};
  return false;
}

bool ListReader::read_whole_line(std::string_view& line) {
  line = {};
  if (read_through_volumes([&] { return input_.read_line_view(line, scratch_); })) return true;
  line = {};
  return false;
}

bool ListReader::copy_text(bool check_lookahead, const LineSink& text) {
  // After an entry found by the loop below, lookahead still holds the title line, so this applies
  // only once the caller has put a divider candidate there.
  if (check_lookahead && is_divider_candidate(lookahead)) {
    if (!read_list_line(current)) return false;
    if (is_title_line(current)) {
      divider_ = lookahead;
      return true;
    }
    text(lookahead);
    text(current);
  }
  for (;;) {
    if (!read_list_line(current)) return false;
    if (!is_divider_candidate(current)) {
      text(current);
      continue;
    }
    // If the list ends here, the candidate stays in current and has not been passed to text.
    if (!read_list_line(lookahead)) return false;
    if (!is_title_line(lookahead)) {
      text(current);
      text(lookahead);
      continue;
    }
    divider_ = current;
    current = lookahead;
    return true;
  }
}

}  // namespace listformat
