/*
 * Asks the questions of the set-up dialogue and stores the answers in Settings. RunSetup puts them
 * in a fixed order: go on, source directory, output directory, heading style, start. Single keys
 * are read directly, while directories and typed formats go through EditField, which edits the
 * caller's string in place. The end of the input is passed up from whichever question meets it, so
 * a script that is too short never starts a conversion.
 */
#include "lst2ng/setup.h"

#include <algorithm>

namespace lst2ng {

namespace {
const char* const kExplanation[] = {
    "Quistvar's Text Format to .NG Format       Version  1.10",
    "Copyright (c) the LST2NG authors, 1994",
    "",
    "Note that this program does NOT convert directly to .NG format, it converts",
    "the files to a new text format so that they can be compiled with the Norton",
    "Guides Compiler.  You thus require the Norton Guides Compiler to convert the",
    "files.  If you do not have this program, Quistvar's list is available in .NG",
    "format already.  It should be at the same FTP site where you obtained this",
    "file.",
    "",
    "Also note that the process requires 12 megabytes of free disk space.",
    "The program will run about 10 times faster if you use the SmartDrv write cache.",
    "For further details, please see the documentation.",
    "",
    "If you don't want GLOSSARY.LST, PORTS.LST, 86BUGS.LST and MEMORY.LST",
    "included, delete them before running this program and they will not be included",
    "in the .NG file.",
    "",
    "Copy your CONVERT.TXT file to the directory with the INTERUPT.? files.",
    "",
    "* This program has only been tested on release 38 files, but it might work on",
    "  other releases too.",
    "",
};

// The first three strings are the formats for a heading with function and subfunction, with a
// function only, and with neither. menu_line is only shown.
struct Style {
  const char* fn_sub;
  const char* fn;
  const char* none;
  const char* menu_line;
};
// The order matters: SetStyle finds a row by its digit, so key '3' takes index 2, and the menu
// lines carry the same numbers.
const Style kStyles[] = {
    {"", "", "", "  1. Int xx Description"},
    {" %c -", " %c -", " %c -", "  2. Int xx cc - Description"},
    {" Fn %f%s %c -", " Fn %f %c -", " %c -", "  3. Int xx Fn yyzz cc - Description"},
    {", %f%s (%c) -", ", %f (%c) -", " (%c) -", "  4. Int xx, yyzz (cc) - Description"},
    {"%f%s %c -", "%f %c -", " %c -", "  5. Int xxyyzz cc - Description"},
};

const char* const kStyleMenu[] = {
    "Select a style for the headings:",
    "",
    "  xx is the Interrpt Number, yy the Function Number, zz is the Subfunction",
    "  Number and cc are the code letters found after the Interrupt Number in",
    "  Quistvar's List.  Format 2 is how it appears in Quistvar's List.",
    "",
};

struct Example {
  const char* description;
  const char* format;
};
const Example kExamples[] = {
    {"  Int xx Description", ""},
    {"  Int xx - Description", " -"},
    {"  Int xx Fn yyzz cc - Description", " Fn %f%s %c -"},
    {"  Int xx, yyzz (cc) - Description", ", %f%s (%c) -"},
    {"  Int xx, Fn yy, SubFn zz -> Description", "Fn %f, SubFn %s ->"},
};

const char* const kUserStyleHelp[] = {
    "Type in the style you would like, %f is the Function number, %s is the",
    "Subfunction number.  What you type will be appended to the Int xx and",
    "then a space followed by the description will follow it.",
    "",
    "Note that when you type the %f and %s, they must be lower case!",
    "",
};

const char* const kUserStyleQuestions[] = {
    "Assuming a function and subfunction number do exist, enter the format:",
    "Assuming a function number do exists, but no subfunction, enter the format:",
    "Assuming no function and subfunction numbers exist, enter the format:",
};

// Takes the array by reference so that its length N is known; a plain pointer would lose it.
template <size_t N>
void WriteLines(Console& con, const char* const (&lines)[N]) {
  for (const char* l : lines) WriteLine(con, l);
}

int UpCase(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

bool IsCharacter(int key) { return key >= 0x20 && key < kExtended && key != 0x7F; }

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  // A blank or empty string has to leave here, because substr would throw when given npos as its
  // start.
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The field's view: the whole text when it fits, else the part that holds
// the cursor.
struct Field {
  Console& con;
  int col;
  size_t width;
  size_t capacity;
  size_t offset = 0;

  void Draw(const std::string& text, size_t pos) {
    if (!con.screen) return;
    // Scrolls just far enough to keep the cursor in the last column. With width 3 and pos 4 the
    // offset is 2, so "abcd" shows as "cd" and a blank. When the capacity fits the width, the
    // offset stays 0.
    if (capacity > width) offset = pos >= width ? pos - width + 1 : 0;
    std::string shown = text.substr(std::min(offset, text.size()), width);
    // The padding wipes characters left over from a longer text drawn before.
    shown.resize(width, ' ');
    MoveToColumn(con, col);
    Write(con, shown);
    MoveToColumn(con, col + int(pos - offset));
  }
};
}  // namespace

EditEnd EditField(Console& con, int col, size_t width, bool force_upper, std::string& text,
                  size_t capacity) {
  if (capacity == 0) capacity = width;
  // The initial text is cleaned and cut once, here. Blanks typed later are kept, which lets a
  // heading format begin with one.
  text = Trimmed(text).substr(0, capacity);
  Field field{con, col, width, capacity};
  size_t pos = 0;
  bool inserting = false;
  field.Draw(text, pos);
  for (;;) {
    int key = ReadKey(con);
    if (force_upper) key = UpCase(key);
    switch (key) {
      case kEndOfInput:
        return EditEnd::kEndOfInput;
      case kEnter:
        // Without a screen Draw shows nothing, so the finished answer is written once here, free
        // of the corrections made on the way.
        if (!con.screen) Write(con, text);
        return EditEnd::kDone;
      // Esc counts as an empty answer, not as a cancel: the caller gets kDone and carries on.
      case kEsc:
        text.clear();
        field.Draw(text, 0);
        return EditEnd::kDone;
      case kBackspace:
        if (pos > 0) text.erase(--pos, 1);
        break;
      case kDel:
        if (pos < text.size()) text.erase(pos, 1);
        break;
      case kIns:
        inserting = !inserting;
        break;
      case kLeft:
        if (pos > 0) --pos;
        break;
      case kRight:
        if (pos < text.size()) ++pos;
        break;
      case kHome:
        pos = 0;
        break;
      case kEnd:
        pos = text.size();
        break;
      case kUp:
      case kPgUp: {
        // The step is taken whole or not at all. In "ab" with the cursor at 1, kUp would need
        // position 3, past the end, so the cursor stays.
        size_t step = key == kUp ? 2 : 3;
        if (pos + step <= text.size()) pos += step;
        break;
      }
      case kDown:
      case kPgDn: {
        size_t step = key == kDown ? 2 : 3;
        if (pos >= step) pos -= step;
        break;
      }
      case kCtrlQ: {
        int second = ReadKey(con);
        if (second == kEndOfInput) return EditEnd::kEndOfInput;
        // Ctrl-Q is a two-key command: Y or Ctrl-Y deletes from the cursor to the end, and another
        // second key is dropped without effect.
        if (UpCase(second) == 'Y' || second == kCtrlY) text.erase(pos);
        break;
      }
      default:
        // The breaks in this branch leave the switch before ++pos, so a refused key moves nothing.
        // Overwriting is the starting mode; at the end of the text it appends, and since pos is
        // below capacity there, the text cannot outgrow it.
        if (!IsCharacter(key) || pos >= capacity) break;
        if (inserting) {
          if (text.size() >= capacity) break;
          text.insert(pos, 1, char(key));
        } else if (pos < text.size()) {
          text[pos] = char(key);
        } else {
          text.push_back(char(key));
        }
        ++pos;
        break;
    }
    field.Draw(text, pos);
  }
}

void SetStyle(Settings& s, char key) {
  // The key must be '1' to '5', as it is not checked here; RunSetup's menu loop lets only those
  // digits through.
  const Style& style = kStyles[key - '1'];
  s.FormatFnSub = style.fn_sub;
  s.FormatFn = style.fn;
  s.FormatNone = style.none;
}

std::string WithFinalSlash(std::string dir) {
  // "src" becomes "src/" and "/" stays as it is. An empty name must not get a slash, which would
  // turn it into the root directory.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

namespace {
bool AskDirectory(Console& con, std::string& dir) {
  // Only 60 columns are visible, but the path may grow to kPathCapacity. False means that the
  // input ended, and dir then lacks its final slash.
  if (EditField(con, 1, 60, false, dir, kPathCapacity) != EditEnd::kDone) return false;
  dir = WithFinalSlash(dir);
  return true;
}

bool AskUserStyle(Console& con, Settings& s) {
  ClearScreen(con);
  WriteLine(con, "Examples (don't type the quotes):");
  WriteLine(con);
  for (const Example& e : kExamples) {
    std::string line = e.description;
    line.resize(43, ' ');
    WriteLine(con, line + "\"" + e.format + "\"");
  }
  WriteLine(con);
  WriteLines(con, kUserStyleHelp);
  // In the same order as kUserStyleQuestions, so that one index serves both the question and its
  // answer.
  std::string* formats[] = {&s.FormatFnSub, &s.FormatFn, &s.FormatNone};
  for (int i = 0; i < 3; ++i) {
    WriteLine(con, kUserStyleQuestions[i]);
    WriteLine(con);
    Write(con, "Int xx");
    // con.column places the field right behind "Int xx", so the format is typed where it will
    // stand in the heading.
    if (EditField(con, con.column, kFormatFieldWidth, false, *formats[i]) != EditEnd::kDone) {
      return false;
    }
    if (i < 2) Write(con, "\n\n");
  }
  return true;
}
}  // namespace

SetupEnd RunSetup(Console& con, Settings& s) {
  ClearScreen(con);
  WriteLines(con, kExplanation);
  Write(con, "Do you want to continue  (Y)es (N)o  ?");
  int key = ReadKey(con);
  if (key == kEndOfInput) return SetupEnd::kEndOfInput;
  // Only Y or y goes on; another key, Enter and Esc included, quits.
  if (UpCase(key) != 'Y') return SetupEnd::kQuit;

  ClearScreen(con);
  WriteLine(con, "Specify the directory where this program and the original text files");
  WriteLine(con, "are to be found.");
  WriteLine(con);
  if (!AskDirectory(con, s.SourceDir)) return SetupEnd::kEndOfInput;
  Write(con, "\n\n\n");
  WriteLine(con, "Specify the output directory for the new text files which need compiling.");
  WriteLine(con);
  if (!AskDirectory(con, s.OutputDir)) return SetupEnd::kEndOfInput;

  ClearScreen(con);
  WriteLines(con, kStyleMenu);
  for (const Style& style : kStyles) WriteLine(con, style.menu_line);
  WriteLine(con);
  WriteLine(con, "  U. User defined style");
  WriteLine(con);
  for (;;) {
    key = UpCase(ReadKey(con));
    // Tested inside the loop, because input that has ended would otherwise never supply a key that
    // leaves it. Other keys, Esc among them, are passed over.
    if (key == kEndOfInput) return SetupEnd::kEndOfInput;
    if ((key >= '1' && key <= '5') || key == 'U') break;
  }
  if (key == 'U') {
    if (!AskUserStyle(con, s)) return SetupEnd::kEndOfInput;
  } else {
    // A digit takes effect without Enter. An Enter sent after it answers the next question and
    // starts the conversion.
    SetStyle(s, char(key));
  }

  ClearScreen(con);
  for (int i = 0; i < 4; ++i) WriteLine(con);
  WriteLine(con, "Press any key to start the process or [Esc] to quit to DOS.");
  // The last chance to quit: RunSetup itself creates no files, and its caller converts only on
  // kConvert.
  key = ReadKey(con);
  if (key == kEndOfInput) return SetupEnd::kEndOfInput;
  if (key == kEsc) return SetupEnd::kQuit;

  ClearScreen(con);
  WriteLine(con, "Converting Quistvar's list:");
  WriteLine(con);
  return SetupEnd::kConvert;
}

}  // namespace lst2ng
