/*
 * Checks how entries become topics and menus: the interrupt name cut from a title, the numbering
 * of contexts, and the opening and closing of per-interrupt lists. The first two call the topic
 * writer directly. The others run a whole conversion through convert_entries(), which cuts the
 * fixed parts away so that each table row states only what its entries produce.
 */
#include "skevor/topic_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/temp_dir.h"

using testing_support::TempDir;

TEST(TopicWriter, InterruptName) {
  struct Case {
    const char* title;
    const char* name;
  };
  // The name ends one character before the first non-space at or after index 6. In "INT 21 - DOS"
  // that is the dash at index 7, which leaves six characters, "INT 21". With two blanks the dash
  // is at index 8 and one blank stays in the name. A tab, an "h" or the line end at index 6 leaves
  // five, "INT 2". "INT " is shorter than the cut and comes back whole.
  const Case cases[] = {
      {"INT 21 - DOS - EXIT\n", "INT 21"},
      {"INT 21 U - DOS - UNDOCUMENTED\n", "INT 21"},
      {"INT 2F UP - MULTIPLEX\n", "INT 2F"},
      {"INT 21  - two blanks keep one\n", "INT 21 "},
      {"INT 2F\t- a tab is no blank\n", "INT 2"},
      {"INT 2Fh - seventh column not blank\n", "INT 2"},
      {"INT 1h - a final h goes\n", "INT 1"},
      {"INT 21\n", "INT 2"},
      {"INT \n", "INT "},
  };
  for (const Case& c : cases) EXPECT_EQ(skevor::interrupt_name(c.title), c.name) << c.title;
}

TEST(TopicWriter, ContextNamesGrowPastFourDigits) {
  skevor::Skevor s;
  EXPECT_EQ(skevor::next_context(s), "IL0001");
  // The jump breaks the sequence, so the next name is spelled afresh from the number. The call
  // after it counts on in place: all four nines turn to zeros and a 1 is inserted after "IL".
  s.context_counter = 9998;
  EXPECT_EQ(skevor::next_context(s), "IL9999");
  EXPECT_EQ(skevor::next_context(s), "IL10000");
}

namespace {
// Converts `entries` (after a one-line header) and returns the output from
// the first entry topic on, and the two menus, without the fixed parts.
struct Result {
  // From the first entry's ".context" line up to the menu skeleton.
  std::string topics;
  // The top-level menu lines that follow the one for the last companion.
  std::string top_menu;
  // The whole of subtopic.tmp, empty when no list was opened.
  std::string lists;
};

Result convert_entries(const std::string& entries) {
  TempDir d;
  d.write("INTERRUP.LST", "header\n" + entries);
  std::ostringstream err;
  skevor::Skevor s(d.path() + "/", &err);
  int fd = ::open(d.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_EQ(skevor::run(s, fd), 0);
  ::close(fd);
  std::string out = d.read("out");
  Result r;
  size_t first = out.find(".context IL");
  size_t menus = out.find(".context List Categories");
  // The last companion's menu line is the final fixed one, so the entries' own lines start right
  // after it.
  size_t top = out.find("INTERRUP.1ST  How to get/update the Interrupt List\r\n", menus);
  top = out.find("\r\n", top) + 2;
  // Menu lines hold only a context name and a title, so the next ".context" begins the first list,
  // provided no title in the test data contains that word.
  size_t lists = out.find(".context", top);
  if (lists == std::string::npos) lists = out.size();
  r.topics = first == std::string::npos || first > menus ? "" : out.substr(first, menus - first);
  r.top_menu = out.substr(top, lists - top);
  r.lists = out.substr(lists);
  // Carriage returns are dropped so that the tables can be written with plain LF.
  for (std::string* t : {&r.topics, &r.top_menu, &r.lists}) {
    std::string plain;
    for (char c : *t)
      if (c != '\r') plain += c;
    *t = plain;
  }
  return r;
}
}  // namespace

TEST(TopicWriter, ListsOpenAtRegisterLinesAndCloseAtNewNames) {
  struct Case {
    const char* what;
    const char* entries;
    const char* top_menu;
    const char* lists;
  };
  // Only the line right after a title can open a list, and only the current list's name is
  // remembered. So INT 16 - NOTES stays in the top menu though a list for INT 16 opens next, and
  // INT 21 gets a second list, IL0005, after INT 22 has closed the first. In the last row "AX=",
  // "BX =" and "ax =" all fail the test, and no list is opened.
  const Case cases[] = {
      {"first entry without register line stays out of the list",
       "--------\nINT 16 - NOTES\ntext\n--------\nINT 16 - GET KEY\n\tAH = 00h\n"
       "--------\nINT 16 - NO REGS\nReturn: x\n",
       "IL0001  INT 16 - NOTES\nIL0002  INT 16 (list)\n",
       ".context IL0002\n.category INTLIST\n.topic INT 16\n.list\n"
       "IL0003  INT 16 - GET KEY\nIL0004  INT 16 - NO REGS\n"},
      {"a split interrupt gets two lists",
       "--------\nINT 21 - A\n  AL = 1\n--------\nINT 22 - B\n\tAX = 1\n"
       "--------\nINT 21 - C\n\tAH = 4Bh\n",
       "IL0001  INT 21 (list)\nIL0003  INT 22 (list)\nIL0005  INT 21 (list)\n",
       ".context IL0001\n.category INTLIST\n.topic INT 21\n.list\nIL0002  INT 21 - A\n"
       ".context IL0003\n.category INTLIST\n.topic INT 22\n.list\nIL0004  INT 22 - B\n"
       ".context IL0005\n.category INTLIST\n.topic INT 21\n.list\nIL0006  INT 21 - C\n"},
      {"register tests are exact",
       "--------\nINT 10 - A\n\tAX=0000h\n--------\nINT 11 - B\n\tBX = 1\n"
       "--------\nINT 12 - C\n\tax = 1\n",
       "IL0001  INT 10 - A\nIL0002  INT 11 - B\nIL0003  INT 12 - C\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result r = convert_entries(c.entries);
    EXPECT_EQ(r.top_menu, c.top_menu);
    EXPECT_EQ(r.lists, c.lists);
  }
}

TEST(TopicWriter, EntryTextAtItsEdges) {
  struct Case {
    const char* what;
    std::string entries;
    std::string topics;
  };
  // 139 characters. The reader hands over the first 127 as the current line, which becomes the
  // topic title; the other 12 arrive as the next piece and complete the line in the text.
  std::string long_title = "INT 21 - " + std::string(130, 'T');
  // A divider right after a title is handed back to the reader, which decides whether it opens an
  // entry: before "INT 22" it does and is dropped, before "prose" it does not and stays as text.
  // In the backslash row the register line opens list IL0001, so the topic itself is IL0002, and
  // its head keeps the single backslash.
  const Case cases[] = {
      {"title line followed directly by the next divider",
       "--------D-21--\nINT 21 - ALONE\n--------D-22--\nINT 22 - NEXT\ntext\n",
       ".context IL0001\n.category INTLIST\n.topic INT 21 - ALONE\nINT 21 - ALONE\n"
       ".context IL0002\n.category INTLIST\n.topic INT 22 - NEXT\nINT 22 - NEXT\ntext\n"},
      {"title line as the last line of the list",
       "--------\nINT 21 - A\ntext\n--------\nINT FF - LAST\n",
       ".context IL0001\n.category INTLIST\n.topic INT 21 - A\nINT 21 - A\ntext\n"
       ".context IL0002\n.category INTLIST\n.topic INT FF - LAST\nINT FF - LAST\n"},
      {"divider after the title that opens no entry is text",
       "--------\nINT 21 - A\n--------!---note\nprose\n--------\nnot a title\nend\n",
       ".context IL0001\n.category INTLIST\n.topic INT 21 - A\nINT 21 - A\n--------!---note\n"
       "prose\n--------\nnot a title\nend\n"},
      {"backslash doubled in the text only",
       "--------\nINT 21 - C:\\DOS\n\tAH = 39h\n",
       ".context IL0002\n.category IL0001\n.topic INT 21 - C:\\DOS\nINT 21 - C:\\\\DOS\n"
       "\tAH = 39h\n"},
      {"a long title is cut in the head, whole in the text",
       "--------\n" + long_title + "\nmore\n",
       ".context IL0001\n.category INTLIST\n.topic " + long_title.substr(0, 127) + "\n" +
           long_title + "\nmore\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(convert_entries(c.entries).topics, c.topics);
  }
}
