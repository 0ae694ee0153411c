/*
 * Reads peldoran.cfg in two steps that share the open file st.config and its read position.
 * read_config must run first: it checks the heading and version, takes the settings and stops
 * where the topic groups begin. read_config_topics goes on from there, writes a topic for each
 * group and closes the file at its end. Without a configuration file the first step warns and
 * succeeds, and the second finds nothing open and does nothing.
 */
#include "peldoran/config.h"

#include <algorithm>

#include "peldoran/include_file.h"
#include "peldoran/topics.h"
#include "platform/file_lookup.h"

namespace peldoran {

namespace {

const char kFormatError[] = "\nFormat error in configuration file.\n";

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is above every base in use, so the test digit_value(c) < base also turns away bytes that
  // are no digits.
  return 99;
}

// Settings are 16-bit unsigned values.
unsigned clamp16(long v) { return unsigned(std::clamp(v, 0L, 65535L)); }

// The next line of the configuration, without its line end. False at the
// end of the file and when it fails to read (see cut_short).
bool config_line(Peldoran& st, std::string* line) {
  return st.config.read_line(*line) && st.config.error() == 0;
}

// The file ended where a line was due: a format error, unless it failed to
// read, which is no fault of its format.
bool cut_short(Peldoran& st) {
  if (st.config.error() != 0) return fail(st, "Cannot read peldoran.cfg");
  return fail(st, kFormatError);
}

}  // namespace

// On failure neither the position nor the word is changed.
bool scan_word(std::string_view text, size_t* pos, std::string* word) {
  size_t i = *pos;
  while (i < text.size() && is_space(text[i])) ++i;
  size_t start = i;
  while (i < text.size() && !is_space(text[i])) ++i;
  if (i == start) return false;
  *word = std::string(text.substr(start, i - start));
  *pos = i;
  return true;
}

bool scan_number(std::string_view text, size_t* pos, int base, long* value) {
  size_t i = *pos;
  while (i < text.size() && is_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (base == 0) {
    base = 10;
    if (i < text.size() && text[i] == '0') {
      base = 8;
      // The prefix counts only when a hexadecimal digit follows. Otherwise "0x" is read as an
      // octal 0 and the position stays on the "x".
      if (i + 2 < text.size() + 0 && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
          digit_value(text[i + 2]) < 16) {
        base = 16;
        i += 2;
      }
    }
  }
  if (i >= text.size() || digit_value(text[i]) >= base) return false;
  long v = 0;
  // The cap keeps a long run of digits from overflowing, yet all digits are still consumed, so the
  // next number starts in the right place.
  for (; i < text.size() && digit_value(text[i]) < base; ++i)
    v = std::min(v * base + digit_value(text[i]), 1L << 40);
  *value = negative ? -v : v;
  *pos = i;
  return true;
}

bool read_config(Peldoran& st) {
  if (st.config.open(platform::find_input_file(st.path("peldoran.cfg"))) != 0) {
    st.message("\nWarning: No configuration file.\n");
    return true;
  }
  std::string line;
  if (!config_line(st, &line)) return cut_short(st);
  // Only the first 16 characters are compared, so the heading may be followed by other text.
  if (line.compare(0, 16, "PELDORANE CONFIG") != 0) return fail(st, kFormatError);

  long major, minor;
  size_t pos = 0;
  if (!config_line(st, &line)) return cut_short(st);
  if (!scan_number(line, &pos, 10, &major) || !scan_number(line, &pos, 10, &minor))
    return fail(st, kFormatError);
  // The minor number takes the low byte: 1.7 becomes 263, which is 0x107, and 1.10 becomes 0x10A
  // and so sorts after 1.9.
  long version = major * 256 + minor;
  if (version < 0x104)
    return fail(st, "\nThe configuration file is incompatible with this version of PELDORAN");
  // Versions 1.4 to 1.6 have no settings section, so the next line already belongs to a topic.
  if (version < 0x107) return true;

  for (;;) {
    if (!config_line(st, &line)) return cut_short(st);  // no closing "="
    // An empty line gets a zero byte here and so ends up in the default case with a warning.
    char first = line.empty() ? '\0' : line[0];
    std::string word;
    long value;
    pos = 0;
    switch (first) {
      case ';':
        break;
      case '=':
        return true;
      case 'C':
        st.settings.category_names = true;
        break;
      case 'M':
      case 'W':
        // The first letter alone selects the setting; the rest of that word is skipped and the
        // number after it is the value, so "W 76" sets the width to 76.
        if (!scan_word(line, &pos, &word) || !scan_number(line, &pos, 10, &value))
          return fail(st, kFormatError);
        (first == 'M' ? st.settings.max_topic_size : st.settings.width) = clamp16(value);
        break;
      default:
        // An unknown line is reported but does not stop the run.
        st.message("\nWARNING: Error in configuration file:\n" + line + "\n");
        break;
    }
  }
}

bool read_config_topics(Peldoran& st) {
  if (!st.config.is_open()) return true;
  std::string file;
  for (;;) {
    // Comment lines are skipped only ahead of a group; inside one, a line starting with ";" is
    // taken as data. The end of the file is a normal end here, but not after the first line of a
    // group.
    do {
      if (!config_line(st, &file)) {
        if (st.config.error() != 0) return cut_short(st);
        st.config.close();
        return true;
      }
    } while (!file.empty() && file[0] == ';');

    std::string name, title, description, numbers;
    if (!config_line(st, &name) || !config_line(st, &title) ||
        !config_line(st, &description) || !config_line(st, &numbers))
      return cut_short(st);
    name = name.substr(0, 14);
    title = title.substr(0, 12);
    // Short titles are padded to 11 characters, while the cut above lets 12 through.
    if (title.size() < 11) title.resize(11, ' ');
    description = description.substr(0, 62) + "\n";

    long source, skip, mask;
    size_t pos = 0;
    // The mask is read with base 0, so it may be written as 0x1F, 037 or 31; the other two numbers
    // are decimal.
    if (!scan_number(numbers, &pos, 10, &source) || !scan_number(numbers, &pos, 10, &skip) ||
        !scan_number(numbers, &pos, 0, &mask))
      return fail(st, kFormatError);
    // The low 16 bits are kept, so a mask of -1 sets all of them. It must be set before
    // include_file is called for this topic.
    st.settings.section_mask = int(mask & 0xFFFF);

    if (!new_topic(st, name, title, description)) return false;
    Mode mode = source != 0 ? Mode::makehelp_source : Mode::plain_text;
    if (include_file(st, file, mode) == Included::failed) return false;
    // Moves the topic number on by the skip count, leaving that many unused; a negative count is
    // taken as 0.
    st.current_topic += clamp16(skip);
  }
}

}  // namespace peldoran
