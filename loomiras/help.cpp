/*
 * Builds the help text once and shows it through a topic menu, a scrolling window and the exit
 * question. The topics() table feeds both topic_names() and help_text(), so a row of the menu is
 * the same string that find_topic() looks for in the text. help_menu() picks a topic numbered from
 * 1, and help_window() finds its bounds and scrolls line by line between them. The menu and the
 * exit question both run on pick_list(). self_check() tests the layout rules that the search,
 * scrolling and drawing rely on.
 */
#include <cstring>

#include "loomiras/dialogs.h"
#include "loomiras/list_view.h"

namespace loomiras {

namespace {
// Ends a topic title. It keeps the title apart from the same words in body text, and tells
// draw_help_lines() which line gets the title colour, so no body line may end with it.
const char kFF = '\xFF';

// The result must contain the matching topic_names() entry unchanged: 17 characters and the end
// byte, 18 in all. The blanks only centre the title in the window.
std::string title_line(int blanks, const char* name17) {
  return std::string(size_t(blanks), ' ') + name17 + kFF;
}

struct Topic {
  int blanks;
  const char* name;
  std::vector<const char*> lines;
};

const std::vector<Topic>& topics() {
  // Built on the first call and kept until the program ends. Names are padded to 17 characters,
  // and a line may hold neither a '#', which ends a topic, nor more than kTextWidth characters.
  static const std::vector<Topic> list = {
      {15,
       "About LOOMIRAS   ",
       {"", "               LOOMIRAS  V1.5", "   Copyright (C) 1993-1996 The LOOMIRAS Authors", "",
        "LOOMIRAS is a viewer for the Interrupt List",
        "maintained by Quistvar. It may be copied and",
        "given away freely, complete and unchanged, but",
        "it may not be sold. The List can be downloaded",
        "from bulletin-board services as the archives",
        "INTnnA.ZIP to INTnnC.ZIP, nn being the release",
        "number. The List files need no modification",
        "for use with this viewer."}},
      {16,
       "Installation     ",
       {"", "Unzip INTnnA & INTnnB in a subdirectory on the",
        "fixed disk. Create INTERRUP.SUM using INTPRINT", "with the following command:", "",
        "INTPRINT -sINTERRUP.SUM -m -I INTERRUP.A nul", "",
        "Add the following to the AUTOEXEC.BAT file:", "", "SET LOOMIRAS = drv:\\path", "",
        "The 'drv:\\path' is the location of the List",
        "files. LOOMIRAS.EXE may now be copied to a",
        "directory in a search path. Reboot, and the", "installation is complete."}},
      {13,
       "General Operation",
       {"", "The following keys are active with LOOMIRAS:",
        "Home, End, PgUp, PgDn, UpArrow, DnArrow, Tab,",
        "Shift-Tab, Esc, F1, F2, F3, Ctrl-C, & Enter.", "",
        "LOOMIRAS is compatible with DOS 2.0 & >, mono",
        "and color video, DESQview, & Windows. 3Mb disk",
        "space is required for the List files and 640Kb",
        "RAM. There are no command line switches, no",
        "setup files, and no disk writes are made. A",
        "maximum of 12 List files may be used with", "LOOMIRAS."}},
      {14,
       "Search Algorithm ",
       {"", "INTERRUP.SUM is used as a menu for accessing",
        "the INT descriptions in the List files. When",
        "a selection is made (Enter), the highlighted",
        "line is parsed back to the List file line,",
        "and the corresponding List file is loaded and",
        "searched for a match. In the case of duplicate",
        "description lines, use of F3 will display the", "subsequent entries."}},
      {15,
       "Error Messages   ",
       {"", "Memory Allocation Error: LOOMIRAS requires ", "412Kb avaliable memory to run.", "",
        "File to Big: The maximum List file size is", "6 segs (393Kb).", "",
        "File not Found: The file name shown was not",
        "found in the environment or default paths.", "",
        "Drive not Ready: Critical Error at file read."}},
      {15,
       "Sister Programs  ",
       {"", "LOOMIRAS has five sister programs that turn",
        "the Interrupt List into the sources of help",
        "files for other readers: SKEVOR, PELDORAN,",
        "LSTHELP, LST2NG and TOLVARIN. Like LOOMIRAS,",
        "they read the List files as released and never",
        "write to them. Ask for them where you found",
        "this viewer."}},
  };
  return list;
}

// The text area lies inside the frame drawn by help_window(): rows 8 to 20 and columns 30 to 76.
constexpr int kTextRows = 13;
constexpr int kTextWidth = 47;

// Returns `pos` itself when no line end is near, so at the end of the text a caller stays where it
// is.
size_t line_after(const std::string& t, size_t pos) {
  // Help lines are short: the line end is never more than 60 bytes away.
  size_t lf = t.find('\n', pos);
  if (lf == std::string::npos || lf - pos > 60) return pos;
  return lf + 1;
}

// Expects `pos` at the start of a line. It steps onto the line feed before it, then walks back to
// the character after the previous one: in "ab\r\ncd", 4 gives 0.
size_t line_before(const std::string& t, size_t pos) {
  if (pos == 0) return 0;
  size_t p = pos - 1;
  while (p > 0 && t[p - 1] != '\n') --p;
  return p;
}

// Both offsets are line starts in the help text. They stay 0 when the topic is not found, which
// leaves help_window() nothing to scroll.
struct TopicBounds {
  size_t start = 0, last_page_top = 0;
  bool found = false;
};

TopicBounds find_topic(const std::string& text, int topic) {
  TopicBounds b;
  const std::string& name = topic_names()[size_t(topic - 1)];
  // The first match is taken, which is why self_check() insists that a title occurs just once.
  size_t at = text.find(name);
  if (at == std::string::npos) return b;
  size_t start = at;
  while (start > 0 && at - start < 25 && text[start - 1] != '\n') --start;
  size_t mark = text.find("\r\n#", at);
  if (mark == std::string::npos) return b;
  size_t last = line_before(text, mark + 2);  // the line that ends at the mark
  // The topic's last line is already counted, so 12 steps back fill 13 rows. Installation has 16
  // lines with its title, so its last page starts at the fourth; a topic of 13 lines or fewer
  // stops at its title.
  for (int i = 0; i < kTextRows - 1 && last > start; ++i) last = line_before(text, last);
  b.start = start;
  b.last_page_top = last < start ? start : last;
  b.found = true;
  return b;
}

// Draws 13 rows from `top`. After the '#' mark the remaining rows are written empty, which wipes
// what an earlier, fuller page left there.
void draw_help_lines(Viewer& v, const std::string& text, size_t top) {
  const uint8_t normal = attribute(v.ui, Role::help_window);
  const uint8_t title = attribute(v.ui, Role::help_title);
  size_t pos = top;
  bool ended = false;
  for (int r = 0; r < kTextRows; ++r) {
    std::string line;
    if (!ended) {
      while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') {
        if (text[pos] == '#') {
          ended = true;
          break;
        }
        line.push_back(text[pos++]);
      }
      // `pos` stands on the carriage return here, so this moves past the line feed to the next
      // line.
      if (!ended) pos = line_after(text, pos);
    }
    bool is_title = !line.empty() && line.back() == kFF;
    write_text(v.ui.screen, 8 + r, 30, line, kTextWidth, is_title ? title : normal);
  }
}

void draw_help_menu_box(Viewer& v, Role role) {
  const uint8_t a = attribute(v.ui, role);
  draw_box(v.ui.screen, 7, 6, 16, 26, kDoubleFrame, false, a);
  write_text(v.ui.screen, 8, 7, "    Help Topics    ", 19, a);
  draw_separator(v.ui.screen, 9, 6, 26, kDoubleFrame, a);
  // Blanks column 7 beside the six topics in rows 10 to 15. The box is sized for six, so another
  // topic needs a taller box and a larger count here.
  write_text(v.ui.screen, 10, 7, " ", 1, a, 6);
}
}  // namespace

const std::vector<std::string>& topic_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Topic& t : topics()) n.push_back(std::string(t.name) + kFF);
    return n;
  }();
  return names;
}

const std::string& help_text() {
  static const std::string text = [] {
    // The leading line break puts a line end before the first title too, as self_check() requires.
    std::string t = "\r\n";
    for (const Topic& topic : topics()) {
      t += title_line(topic.blanks, topic.name) + "\r\n";
      for (const char* line : topic.lines) t += std::string(line) + "\r\n";
      t += "#\r\n";
    }
    return t;
  }();
  return text;
}

// True when each title is 18 characters long and occurs once, each topic has its end mark, and no
// line is wider than the window.
bool self_check(const std::string& text) {
  if (text.compare(0, 2, "\r\n") != 0) return false;
  for (int topic = 1; topic <= int(topic_names().size()); ++topic) {
    const std::string& name = topic_names()[size_t(topic - 1)];
    if (name.size() != 18 || text.find(name) == std::string::npos ||
        text.find(name) != text.rfind(name) || !find_topic(text, topic).found)
      return false;
  }
  // The text must end in a line break: a last line without one finds no "\r\n" and fails.
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos || end - pos > size_t(kTextWidth)) return false;
    pos = end + 2;
  }
  return true;
}

// Returns the key that closed the window, so that help_menu() can tell Ctrl-C, which closes the
// menu as well, from Esc and Enter.
int help_window(Viewer& v, int topic) {
  Screen& s = v.ui.screen;
  const std::string& text = help_text();
  // One row and two columns more than the frame, to take in the shadow.
  SavedRect saved = save_rect(s, 7, 28, 22, 79);
  const uint8_t frame = attribute(v.ui, Role::help_window);
  const uint8_t title = attribute(v.ui, Role::help_title);
  draw_shadow(s, 7, 28, 21, 77, attribute(v.ui, Role::shadow));
  draw_box(s, 7, 28, 21, 77, kSingleFrame, false, frame);
  write_text(s, 8, 29, "", 48, frame, kTextRows);

  TopicBounds b = find_topic(text, topic);
  size_t top = b.start;
  bool redraw = true;
  int k = 0;
  for (;;) {
    if (redraw) {
      draw_help_lines(v, text, top);
      // The arrows sit on the left frame line and show that there is more text above or below. At
      // either end the plain frame character is put back.
      if (top != b.start) write_text(s, 8, 28, "\x1E", 1, title);
      else write_text(s, 8, 28, "\xB3", 1, frame);
      if (top != b.last_page_top) write_text(s, 20, 28, "\x1F", 1, title);
      else write_text(s, 20, 28, "\xB3", 1, frame);
    }
    redraw = true;
    k = read_key(v.ui);
    // Stepping stops at the exact bounds, so `top` always stays on a line start from b.start to
    // b.last_page_top, and the page keys can simply repeat the step.
    auto up = [&] {
      if (top != b.start) top = line_before(text, top);
    };
    auto down = [&] {
      if (top != b.last_page_top) top = line_after(text, top);
    };
    if (k == kCtrlC || k == kEsc || k == kEnter) break;
    switch (k) {
      case kUp:
      case kShiftTab:
        up();
        break;
      case kDown:
      case kTab:
        down();
        break;
      case kPgUp:
        for (int i = 0; i < 12; ++i) up();
        break;
      case kPgDn:
        // Twelve steps on a 13-row page keep one line of the old page in view.
        for (int i = 0; i < 12; ++i) down();
        break;
      case kHome:
        top = b.start;
        break;
      case kEnd:
        top = b.last_page_top;
        break;
      default:
        redraw = false;
        break;
    }
  }
  restore_rect(s, saved);
  return k;
}

// pick_list() moves the bar itself and hands back other keys, as well as Up on the first topic and
// Down on the last. Those two match no branch, so the bar stays put instead of wrapping. What the
// box covered is not restored here; list_view() draws its rows again on its next turn.
void help_menu(Viewer& v) {
  take_dialog_palette(v.ui);
  draw_help_menu_box(v, Role::dialog_frame);
  const std::vector<std::string>& names = topic_names();
  PickList l;
  l.rows = names.data();
  l.count = int(names.size());
  l.width = 18;
  l.top = 10;
  l.left = 8;
  l.normal = Role::dialog_text;
  l.bar = Role::dialog_bar;
  l.selected = Role::dialog_selected;
  int highlight = v.help_topic;
  for (;;) {
    int k = pick_list(v, l, highlight);
    if (k == kCtrlC || k == kEsc || k == kF1) break;
    if (k == kPgUp || k == kHome) {
      highlight = 1;
    } else if (k == kPgDn || k == kEnd) {
      highlight = l.count;
    } else if (k == kEnter) {
      v.help_topic = highlight;
      // The frame changes colour while the help window has the keys, and changes back when the
      // window closes.
      draw_help_menu_box(v, Role::dialog_text);
      if (help_window(v, v.help_topic) == kCtrlC) break;
      take_dialog_palette(v.ui);
      draw_help_menu_box(v, Role::dialog_frame);
      highlight = v.help_topic;
    }
  }
  take_standard_palette(v.ui);
}

// The flag is true only for Enter on "Yes". The standard palette comes back only for "No" and Esc,
// where the viewer goes on; the other returns leave the dialog palette set.
ExitChoice exit_box(Viewer& v) {
  take_dialog_palette(v.ui);
  const uint8_t frame = attribute(v.ui, Role::dialog_frame);
  draw_box(v.ui.screen, 17, 32, 22, 48, kDoubleFrame, true, frame);
  draw_separator(v.ui.screen, 19, 32, 48, kDoubleFrame, frame);
  write_text(v.ui.screen, 18, 34, "Exit LOOMIRAS", 13, frame);
  static const std::string rows[] = {"No            ", "Yes           "};
  PickList l;
  l.rows = rows;
  l.count = 2;
  l.width = 14;
  l.top = 20;
  l.left = 34;
  l.normal = Role::dialog_text;
  l.bar = Role::dialog_bar;
  l.selected = Role::dialog_selected;
  for (;;) {
    // Set again on each turn, so Enter alone means "Yes". Up on "No" comes back from pick_list()
    // as a key and so puts the bar on "Yes" again.
    int highlight = 2;
    int k = pick_list(v, l, highlight);
    if (k == kCtrlC) return {k, false};
    if (k == kEsc || (k == kEnter && highlight == 1)) {
      take_standard_palette(v.ui);
      return {k, false};
    }
    if (k == kEnter) return {k, true};
  }
}

}  // namespace loomiras
