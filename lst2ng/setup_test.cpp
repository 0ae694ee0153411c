// The line editor, the dialogue and the two key decoders, driven by
// scripted keys.
#include <deque>
#include <memory>

#include <gtest/gtest.h>

#include "lst2ng/setup.h"

namespace lst2ng {
namespace {

// Keys written as text, with "{Name}" for the keys that have no character.
std::vector<int> Keys(const std::string& script) {
  // F1 stands for an extended key the editor has no case for, which it should ignore.
  static const std::pair<const char*, int> kNames[] = {
      {"Enter", kEnter}, {"Esc", kEsc},     {"BS", kBackspace}, {"Del", kDel},   {"Ins", kIns},
      {"Home", kHome},   {"End", kEnd},     {"Left", kLeft},    {"Right", kRight}, {"Up", kUp},
      {"Down", kDown},   {"PgUp", kPgUp},   {"PgDn", kPgDn},    {"^Q", kCtrlQ},  {"^Y", kCtrlY},
      {"Tab", '\t'},     {"F1", kExtended + 0x3B},
  };
  std::vector<int> keys;
  for (size_t i = 0; i < script.size(); ++i) {
    size_t close = script.find('}', i);
    // A "{" with no "}" after it is taken as a plain character.
    if (script[i] != '{' || close == std::string::npos) {
      keys.push_back(static_cast<unsigned char>(script[i]));
      continue;
    }
    std::string name = script.substr(i + 1, close - i - 1);
    bool known = false;
    for (const auto& [n, k] : kNames) {
      if (name == n) {
        keys.push_back(k);
        known = true;
      }
    }
    // A misspelt name fails the test instead of silently shortening the script.
    EXPECT_TRUE(known) << name;
    // The loop's own ++i then steps past the "}".
    i = close;
  }
  return keys;
}

Console Scripted(const std::string& script, bool screen = false) {
  Console con;
  con.screen = screen;
  // The queue is shared because next_key outlives this function and may be copied along with the
  // Console; copies go on reading the same script. Once it is empty, each further read gives
  // kEndOfInput.
  auto keys = std::make_shared<std::deque<int>>();
  for (int k : Keys(script)) keys->push_back(k);
  con.next_key = [keys] {
    // The cast makes both returns int, as the lambda's deduced return type requires.
    if (keys->empty()) return int(kEndOfInput);
    int k = keys->front();
    keys->pop_front();
    return k;
  };
  return con;
}

TEST(EditField, KeysOfTheEditor) {
  // The defaults give a field of 10 columns without upper-casing, and capacity 0 makes the width
  // the limit. Each script must finish with Enter or Esc, since the loop expects kDone. As an
  // example, {End}{Down} in "abcdef" moves from 6 back to 4, so X replaces the "e".
  struct Case {
    const char* initial;
    const char* keys;
    const char* result;
    size_t width = 10;
    bool upper = false;
    size_t capacity = 0;
  } cases[] = {
      {"", "abc{Enter}", "abc"},
      {"  old  ", "X{Enter}", "Xld"},  // cleaned first, then overwritten
      {"old", "{Ins}X{Enter}", "Xold"},
      {"abc", "{End}{BS}{Enter}", "ab"},
      {"abc", "{BS}{Enter}", "abc"},
      {"abc", "{Del}{Enter}", "bc"},
      {"abc", "{End}{Del}{Enter}", "abc"},
      {"abc", "{End}d{Home}X{Enter}", "Xbcd"},
      {"abc", "{Left}X{Enter}", "Xbc"},
      {"ab", "{Right}{Right}{Right}X{Enter}", "abX"},
      {"abcdef", "{Up}X{Enter}", "abXdef"},
      {"abcdef", "{PgUp}X{Enter}", "abcXef"},
      {"ab", "{Right}{Up}X{Enter}", "aX"},  // the text does not reach that far
      {"abcdef", "{End}{Down}X{Enter}", "abcdXf"},
      {"abcdef", "{End}{PgDn}X{Enter}", "abcXef"},
      {"abcdef", "{Right}{Down}X{Enter}", "aXcdef"},
      {"abcdef", "{Right}{Right}{^Q}y{Enter}", "ab"},
      {"abcdef", "{Right}{^Q}{^Y}{Enter}", "a"},
      {"abcdef", "{Right}{^Q}x{Enter}", "abcdef"},
      {"abc", "{Esc}", ""},
      {"", "{Tab}{F1}a{Enter}", "a"},
      {"", "abcd{Enter}", "abc", 3},  // nothing beyond the width
      {"abc", "{Ins}X{Enter}", "abc", 3},
      {"abcdef", "{Enter}", "abc", 3},
      {"", "abc{^Q}y{Enter}", "ABC", 10, true},
      {"", "abcdefgh{Enter}", "abcdefgh", 5, false, 100},
  };
  for (const Case& c : cases) {
    Console con = Scripted(c.keys);
    std::string text = c.initial;
    EXPECT_EQ(EditField(con, 1, c.width, c.upper, text, c.capacity), EditEnd::kDone) << c.keys;
    EXPECT_EQ(text, c.result) << c.initial << " " << c.keys;
  }
  // With no Enter in the script the keys run out, and the editor must report that rather than
  // accept "abc".
  Console con = Scripted("abc");
  std::string text;
  EXPECT_EQ(EditField(con, 1, 10, false, text), EditEnd::kEndOfInput);
}

TEST(EditField, RedrawsTheFieldAndPlacesTheCursor) {
  Console con = Scripted("ab{Home}{Enter}", true);
  std::string text;
  EditField(con, 3, 5, false, text);
  // One line for each drawing: the empty field, after "a", after "b" and after Home. Enter draws
  // nothing. Each moves to column 3, writes five padded columns, then puts the cursor at column 3
  // plus its position.
  EXPECT_EQ(con.pending,
            "\r\x1b[2C     \r\x1b[2C"
            "\r\x1b[2Ca    \r\x1b[3C"
            "\r\x1b[2Cab   \r\x1b[4C"
            "\r\x1b[2Cab   \r\x1b[2C");
  EXPECT_EQ(con.column, 3);

  // A long directory scrolls within its field.
  con = Scripted("abcd{Enter}", true);
  text.clear();
  EditField(con, 1, 3, false, text, 100);
  // The final cursor move is 5 characters long, so searching back from size - 6 skips its "\r" and
  // finds the one that begins the last drawing. Position 4 in a width of 3 gives offset 2, hence
  // "cd" and a blank.
  EXPECT_EQ(con.pending.substr(con.pending.rfind('\r', con.pending.size() - 6)), "\rcd \r\x1b[2C");

  // Plain output shows the answer once.
  con = Scripted("a{BS}bc{Enter}");
  text.clear();
  EditField(con, 1, 60, false, text);
  // The erased "a" must not appear, since without a screen nothing is written until Enter.
  EXPECT_EQ(con.pending, "bc");
}

struct Dialogue {
  SetupEnd end;
  Settings settings;
  std::string shown;
};

// Runs the dialogue without a screen, so the editor adds each answer to the shown text once, with
// no redrawing in between.
Dialogue Answer(const std::string& keys) {
  Console con = Scripted(keys);
  Dialogue d;
  d.end = RunSetup(con, d.settings);
  d.shown = con.pending;
  return d;
}

TEST(RunSetup, DirectoriesAndStyles) {
  // The blank after the 3 is the key that starts the conversion; without it the dialogue would end
  // with kEndOfInput.
  Dialogue d = Answer("Ysrc{Enter}out{Enter}3 ");
  EXPECT_EQ(d.end, SetupEnd::kConvert);
  EXPECT_EQ(d.settings.SourceDir, "src/");
  EXPECT_EQ(d.settings.OutputDir, "out/");
  EXPECT_EQ(d.settings.FormatFnSub, " Fn %f%s %c -");
  EXPECT_EQ(d.settings.FormatFn, " Fn %f %c -");
  EXPECT_EQ(d.settings.FormatNone, " %c -");
  // The expected ending is 30 characters long: 27 for the sentence and three line ends.
  EXPECT_EQ(d.shown.substr(d.shown.size() - 30), "\nConverting Quistvar's list:\n\n");

  // Empty answers stay empty; a final "/" is kept single; case is kept;
  // keys other than the styles are ignored.
  d = Answer("y{Enter}/Abs/Out/{Enter}9x{Esc}4{Enter}");
  // The first Enter leaves the source directory empty. The style menu skips 9, x and even Esc, 4
  // selects the style, and the last Enter serves as the start key.
  EXPECT_EQ(d.end, SetupEnd::kConvert);
  EXPECT_EQ(d.settings.SourceDir, "");
  EXPECT_EQ(d.settings.OutputDir, "/Abs/Out/");
  EXPECT_EQ(d.settings.FormatNone, " (%c) -");
  d = Answer("YSrc/Dir{Enter}C:{Enter}1x");
  EXPECT_EQ(d.settings.SourceDir, "Src/Dir/");
  EXPECT_EQ(d.settings.OutputDir, "C:/");
  EXPECT_EQ(d.settings.FormatFnSub, "");
}

TEST(RunSetup, AUserStyleIsTypedAsItShouldLook) {
  // Two Enters leave both directories empty. The first format is exactly 18 characters, the full
  // field width; the third has 20 digits, of which the last two are refused. The final blank
  // starts the conversion.
  Dialogue d = Answer("Y{Enter}{Enter}uFn %f, SubFn %s ->{Enter} %F -{Enter}" "12345678901234567890{Enter} ");
  EXPECT_EQ(d.end, SetupEnd::kConvert);
  EXPECT_EQ(d.settings.FormatFnSub, "Fn %f, SubFn %s ->");
  EXPECT_EQ(d.settings.FormatFn, " %F -");
  EXPECT_EQ(d.settings.FormatNone, "123456789012345678");
  // Descriptions are padded to 43 columns: "  Int xx Description" has 20 characters, so 23 blanks
  // follow. The first format begins without a blank and therefore joins "Int xx" directly.
  const std::string shown[] = {
      "Examples (don't type the quotes):\n\n"
      "  Int xx Description" + std::string(23, ' ') + "\"\"\n"
      "  Int xx - Description" + std::string(21, ' ') + "\" -\"\n",
      "  Int xx, Fn yy, SubFn zz -> Description   \"Fn %f, SubFn %s ->\"\n\n",
      "Assuming a function and subfunction number do exist, enter the format:\n\n"
      "Int xxFn %f, SubFn %s ->\n\n"
      "Assuming a function number do exists, but no subfunction, enter the format:\n\n"
      "Int xx %F -\n\n"
      "Assuming no function and subfunction numbers exist, enter the format:\n\n"
      "Int xx123456789012345678\n",
  };
  for (const std::string& s : shown) EXPECT_NE(d.shown.find(s), std::string::npos) << s;
}

TEST(RunSetup, QuittingAndTheEndOfTheInput) {
  // Esc quits at the first question and at the last one. The kEndOfInput scripts stop at different
  // questions, among them inside a directory, after a key the style menu ignores, and before the
  // third typed format.
  struct Case {
    const char* keys;
    SetupEnd end;
  } cases[] = {
      {"N", SetupEnd::kQuit},
      {"{Esc}", SetupEnd::kQuit},
      {"Ysrc{Enter}out{Enter}2{Esc}", SetupEnd::kQuit},
      {"", SetupEnd::kEndOfInput},
      {"Ysrc", SetupEnd::kEndOfInput},
      {"Ysrc{Enter}out{Enter}", SetupEnd::kEndOfInput},
      {"Ysrc{Enter}out{Enter}x", SetupEnd::kEndOfInput},
      {"Ysrc{Enter}out{Enter}U{Enter}{Enter}", SetupEnd::kEndOfInput},
      {"Ysrc{Enter}out{Enter}5", SetupEnd::kEndOfInput},
  };
  for (const Case& c : cases) EXPECT_EQ(Answer(c.keys).end, c.end) << c.keys;
  Dialogue d = Answer("n");
  std::string end = "  other releases too.\n\nDo you want to continue  (Y)es (N)o  ?";
  // Has to stop the test here: if the text were shorter, the unsigned subtraction below would wrap
  // and substr would throw.
  ASSERT_GE(d.shown.size(), end.size());
  EXPECT_EQ(d.shown.substr(d.shown.size() - end.size()), end);
}

// A byte source for the decoders; -1 once the script is used up.
std::function<int(int)> Bytes(const std::string& s) {
  // Shared so that copies of the returned function take bytes from one script. The argument the
  // decoder passes is ignored.
  auto rest = std::make_shared<std::string>(s);
  return [rest](int) {
    if (rest->empty()) return -1;
    // Without the unsigned cast, a byte FFh could become -1 and pass for the end of the script.
    int c = static_cast<unsigned char>((*rest)[0]);
    rest->erase(0, 1);
    return c;
  };
}

template <typename Decoder>
std::vector<int> Decode(const std::string& bytes) {
  // One decoder serves the whole script, so anything it remembers from one key to the next, such
  // as a CR that an LF may follow, is tested too.
  Decoder d;
  auto next = Bytes(bytes);
  std::vector<int> keys;
  for (int k; (k = d.Read(next)) != kEndOfInput;) keys.push_back(k);
  return keys;
}

TEST(KeyDecoders, TerminalSequencesAndPipedBytes) {
  EXPECT_EQ(Decode<TerminalKeys>("\x1b[A\x1b[B\x1b[C\x1b[D\x1bOH\x1bOF\x1b[H\x1b[F"),
            (std::vector<int>{kUp, kDown, kRight, kLeft, kHome, kEnd, kHome, kEnd}));
  EXPECT_EQ(Decode<TerminalKeys>("\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1b[2~\x1b[3~\x1b[5~\x1b[6~"),
            (std::vector<int>{kHome, kEnd, kHome, kEnd, kIns, kDel, kPgUp, kPgDn}));
  // The modifier in "[1;5C" is dropped and plain kRight remains, while "[15~" gives no key at all.
  // An Esc that starts no sequence counts as the Esc key, both before "x" and at the very end.
  EXPECT_EQ(Decode<TerminalKeys>("\x1b[1;5Ca\x1b[15~b\x7f\n\r\x1bx\x1b"),
            (std::vector<int>{kRight, 'a', 'b', kBackspace, kEnter, kEnter, kEsc, 'x', kEsc}));
  // The length 14 is given because the script contains 00h bytes, where a plain literal would be
  // cut short. CR LF makes one Enter, but LF CR CR makes three.
  EXPECT_EQ(Decode<ByteKeys>(std::string("a\r\nb\n\r\rc\x1b\x7f\x00\x47\x00\x53", 14)),
            (std::vector<int>{'a', kEnter, 'b', kEnter, kEnter, kEnter, 'c', kEsc, kBackspace,
                              kHome, kDel}));
  // A 00h with no scan code after it yields no key, just the end of the input.
  EXPECT_EQ(Decode<ByteKeys>(std::string("\x00", 1)), std::vector<int>{});
}

}  // namespace
}  // namespace lst2ng
