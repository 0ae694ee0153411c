/*
 * Copies an include file into the current topic piece by piece through emit_line. In MAKEHELP
 * source, "!!" lines set the section that the following lines belong to, and the section mask
 * decides which of them are copied. Plain text skips both checks.
 */
#include "peldoran/include_file.h"

#include <cctype>

#include "listformat/list_reader.h"
#include "peldoran/text_line.h"
#include "peldoran/topics.h"
#include "platform/file_lookup.h"

namespace peldoran {

namespace {
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

bool section_line(std::string_view line, int* section) {
  if (line.substr(0, 2) != "!!") return false;
  size_t i = 2;
  while (i < line.size() && is_space(line[i])) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
  // Without a digit this is no section line: *section stays untouched and the caller treats the
  // line as text.
  if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  unsigned long value = 0;
  for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
    value = (value * 10 + unsigned(line[i] - '0')) & 0xFFFF;  // a 16-bit number
  // Negative numbers wrap to 16 bits: "!!-1" gives 0x10000 - 1 = 0xFFFF, which has a bit in common
  // with every nonzero mask.
  if (negative) value = (0x10000 - value) & 0xFFFF;
  *section = int(value);
  return true;
}

bool is_topic_command(std::string_view line) {
  if (line.empty() || line[0] != '!') return false;
  size_t i = 1;
  while (i < line.size() && is_space(line[i])) ++i;
  size_t end = i;
  while (end < line.size() && !is_space(line[end])) ++end;
  std::string_view word = line.substr(i, end - i);
  if (word.size() != 5) return false;
  for (size_t k = 0; k < 5; ++k)
    if (std::toupper(static_cast<unsigned char>(word[k])) != "TOPIC"[k]) return false;
  return true;
}

Included include_file(Peldoran& st, const std::string& name, Mode mode) {
  platform::TextInput in;
  bool opened = in.open(platform::find_input_file(st.path(name))) == 0;
  st.message(name + "\n");
  if (!opened) {
    st.message("WARNING: Could not open " + name + "\n");
    // The topic gets this note even though the file is missing; whether that ends the run is the
    // caller's choice.
    put(st.out, "Information was not available\n");
    return Included::missing;
  }

  int section = 0;
  std::string line;
  while (in.read_piece(line, listformat::ListReader::kLineCapacity, true)) {
    if (mode == Mode::makehelp_source) {
      int number;
      if (section_line(line, &number)) {
        section = number;
        continue;
      }
      // Section 0 is copied under any mask; others need a shared bit. With mask 2, section 3 is
      // copied and section 1 skipped.
      if (section != 0 && (section & st.settings.section_mask & 0xFFFF) == 0) continue;
      // Taken before the line is written, so the topic's text counts from its own "!TOPIC" line.
      if (is_topic_command(line)) st.topic_start = st.out.bytes();
    }
    if (!emit_line(st, line, mode)) return Included::failed;
  }
  if (in.error()) {
    fail(st, "Cannot read " + name);
    return Included::failed;
  }
  end_open_line(st);
  put(st.out, "!NOWRAP\n");
  return Included::done;
}

}  // namespace peldoran
