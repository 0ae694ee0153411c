/*
 * Writes the help project and the topics that come from companion files and from the windows in
 * the configuration. WriteProjectHead creates st.hpj and leaves its [FILES] section open, so that
 * later steps can add ready-made RTF files; WriteAliasSection starts a new section and must
 * therefore come after them. Plain text files are copied into the topic open in st.index, while
 * list-structured ones get topics in st.body with links from st.index. A companion that can't be
 * opened is reported and passed over, but a failed read or write returns false and ends the work.
 */
#include "tolvarin/project.h"

#include <vector>

#include "platform/file_lookup.h"
#include "platform/text_input.h"
#include "tolvarin/config.h"
#include "tolvarin/rtf_writer.h"
#include "tolvarin/volume_reader.h"

namespace tolvarin {

namespace {

bool CanOpen(const std::string& path) {
  platform::TextInput in;
  return in.open(platform::find_input_file(path)) == 0;
}

std::string WindowSection(int i) { return "WINDOW " + std::to_string(i); }

// The next topic of a list-structured file: numbered on the topic counter
// and linked from the current INDEX.RTF topic.
void MakeCompanionTopic(Tolvarin& st, const std::string& title) {
  ++st.topic_counter;
  std::string id = std::to_string(st.topic_counter);
  // The link goes to whichever topic is open in st.index, and the same number serves as the id of
  // the new topic in st.body.
  WriteJump(st.index, title, id);
  WriteTopicHeader(st, st.body, title, id, "p:0", '-');
  WriteTabStops(st, st.body, 10);
}

}  // namespace

// Works on the text alone and doesn't look at the disk, so symbolic links are not followed. For
// example, "../x/./y" with "/a/b/" becomes "/a/x/y". The result starts with a slash and has none
// at its end, except for the root itself.
std::string ExpandPath(const std::string& path, const std::string& CurDir) {
  std::string full = !path.empty() && path[0] == '/' ? path : CurDir + "/" + path;
  std::vector<std::string> parts;
  size_t i = 0;
  // The position may equal the length once, for the empty part after a final slash; the next step
  // moves past it and ends the loop.
  while (i <= full.size()) {
    size_t slash = full.find('/', i);
    if (slash == std::string::npos) slash = full.size();
    std::string part = full.substr(i, slash - i);
    if (part == "..") {
      // At the root there is nothing to remove, so a surplus ".." has no effect.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = slash + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// A leading dot counts too, so "./x" and "../x" are taken from the current directory instead of
// the caller's.
bool UsedUnchanged(const std::string& name) {
  return !name.empty() && (name[0] == '/' || name[0] == '.');
}

std::string ResolvePath(const std::string& name, const std::string& dir,
                        const std::string& CurDir) {
  // The directory is joined without a separator and must bring its own slash: "x" with "/list/"
  // gives "/list/x".
  return ExpandPath(UsedUnchanged(name) ? name : dir + name, CurDir);
}

bool WriteProjectHead(Tolvarin& st) {
  std::vector<std::string> tags = GetCfgLines(st.cfg, "BUILDTAGS");
  if (int err = st.hpj.create(st.set.OutPath + kProjectFile))
    return FailIo(st, st.set.OutPath + kProjectFile, err);
  platform::OutputWriter& h = st.hpj;
  if (!tags.empty()) {
    h.line("[BUILDTAGS]");
    for (const std::string& t : tags) h.line(t);
    h.line("");
  }
  h.line("[OPTIONS]");
  h.line("CONTENTS=CONTENTS");
  h.line("COMPRESS=" + st.set.compression);
  h.line("REPORT=ON");
  h.line("WARNING=2");
  // Written as a full path, so it doesn't depend on where the help compiler is started.
  h.line("ROOT=" + ExpandPath(st.set.OutPath, st.cfg.CurDir));
  if (st.set.errorLog) h.line("ERRORLOG=MERVAK.ERR");
  if (!st.set.build.empty()) h.line("BUILD=" + st.set.build);
  h.line("CITATION=Copied from Quistvar's Interrupt List");
  h.line("COPYRIGHT=Help file layout made by TOLVARIN");
  h.line("");
  h.line("[CONFIG]");
  h.line("CreateButton(\"id_print\",\"&Print\",\"Print()\")");
  h.line("CreateButton(\"id_copy\",\"C&opy\",\"CopyTopic()\")");
  h.line("BrowseButtons()");
  h.line("CreateButton(\"id_exit\",\"E&xit\",\"Exit()\")");
  h.line("");
  h.line("[WINDOWS]");
  h.line("main=\"Quistvar's Interrupt List\"," + st.set.posAndSize + ",0," + st.set.background +
         "," + st.set.headerBackground);
  h.line("");
  // Left without a blank line after the names, because WritePartialTopics and windows with files
  // of type 3 add to this list.
  h.line("[FILES]");
  h.line("index.rtf");
  h.line("int.rtf");
  h.line("subint.rtf");
  return OutputsOk(st);
}

// Writes the links for the same sections that WriteWindows later fills. A section without title or
// id is skipped silently here, and WriteWindows gives the message.
void WriteWindowJumps(Tolvarin& st) {
  int number = 0;
  GetCfgInt(st.cfg, "WINDOWS", "number", number);
  for (int i = 1; i <= number; ++i) {
    std::string title, id;
    GetCfgString(st.cfg, WindowSection(i), "title", 39, title);
    // With 17 characters, "_" and a number of up to three digits still fit the limit of 21 that
    // UseWindowFile sets for ids.
    GetCfgString(st.cfg, WindowSection(i), "id", 17, id);
    if (!title.empty() && !id.empty()) WriteJump(st.index, title, id);
  }
}

void WriteCredits(Tolvarin& st) {
  WritePar(st.index, "\\par");
  WriteJump(st.index, "Credits", "IDCredit");
  WriteTopicHeader(st, st.index, "Credits", "IdCredit", "m:1", '-');
  RtfOut& o = st.index.out;
  // The group opened here is closed by the last line of this function; both must stay in step or
  // the formatting would run on into the text that follows.
  o.line("\\pard{\\f0" + st.set.HeaderSize + "\\qc");
  o.line("\\par Quistvar's Interrupt List, collected and maintained by Quistvar");
  o.line("\\par converted from the released ASCII file to the Windows Help format");
  o.line("\\par by TOLVARIN, the Interrupt List-WinHelp preprocessor");
  o.line("\\par{" + st.set.Header2Size + " Thanks to everybody who contributed to the list.}");
  o.line("\\par}");
}

// The text goes into the topic already open in st.index, so the caller writes the header first.
bool CopyTextFile(Tolvarin& st, const std::string& name, const std::string& dir) {
  std::string path = ResolvePath(name, dir, st.cfg.CurDir);
  platform::TextInput in;
  if (OpenListFile(in, path) != 0) {
    st.out() << "Unable to open " << path << "\n";
    // A missing file counts as handled: the message is given and the run goes on.
    return true;
  }
  st.out() << "Processing : " << path << "\n";
  WriteTabStops(st, st.index, 10);
  std::string line;
  while (ReadRtfLine(in, line)) {
    WritePar(st.index, line);
    if (!OutputsOk(st)) return false;
  }
  // The loop ends both at the end of the file and on a failed read; the error code tells them
  // apart.
  if (in.error() != 0) return FailIo(st, path, in.error());
  return true;
}

bool ConvertCompanion(Tolvarin& st, const std::string& name) {
  std::string path = ResolvePath(name, st.set.InPath, st.cfg.CurDir);
  platform::TextInput in;
  if (OpenListFile(in, path) != 0) {
    st.out() << "Unable to open " << path << "\n";
    return true;
  }
  st.out() << "Processing : " << path << "\n";
  if (!CreateBodyRtf(st, st.body)) return false;
  // Text before the first divider needs a topic too, so one is named after the file, such as
  // "x.lst Note" for "/list/x.lst".
  MakeCompanionTopic(st, path.substr(path.rfind('/') + 1) + " Note");
  std::string line;
  while (ReadRtfLine(in, line)) {
    // The line after a divider is the title of a new topic and is also written as its first
    // paragraph. If that line is empty, both are dropped and the text stays in the current topic.
    if (!line.empty() && line[0] == '-' && line.find("---------") != std::string::npos) {
      if (!ReadRtfLine(in, line)) break;
      if (line.empty()) continue;
      MakeCompanionTopic(st, line);
    }
    WritePar(st.body, line);
    if (!OutputsOk(st)) return false;
  }
  if (in.error() != 0) return FailIo(st, path, in.error());
  CloseRtf(st.body);
  return OutputsOk(st);
}

bool WriteFirstTopic(Tolvarin& st) {
  WriteTopicHeader(st, st.index, "INTERRUP.1ST File", "id1st", "f:0", '-');
  return CopyTextFile(st, "interrup.1st", st.set.InPath);
}

// Does nothing without a filter. Otherwise it writes the notice topic, adds the filter method file
// to the project and copies the filter file into a topic of its own.
bool WritePartialTopics(Tolvarin& st) {
  if (!st.set.FilterMode) return true;
  RtfOut& o = st.index.out;
  // Written by hand with nothing but an id footnote, so the notice has no title and no search
  // keywords.
  o.line("\\page\\pard");
  o.line("#{\\footnote{#} partComp}");
  o.line("{\\f0" + st.set.Header2Size + " This compilation of the Interrupt List does ");
  o.line("not contain all the information in the List, see the ");
  o.line("{\\uldb INTERRUP.1ST File}{\\v id1st} for the availability of the ");
  o.line("complete list.\\par\\par");
  o.line("See {\\uldb Filter Method}{\\v idFlt_meth} and ");
  o.line("{\\uldb Filter File}{\\v idFlt_file} for details.\\par}");

  std::string path = st.cfg.CurDir + "FLT_METH.RTF";
  // If the file is found in none of the places, the path in the current directory stays and is
  // still listed, so the file can be copied there before the help file is compiled.
  if (!CanOpen(path)) {
    // Installed, the program lies in PREFIX/bin and the topic in the suite's
    // data directory, PREFIX/share/...: looked for after the two designed places.
    const std::string installed =
        ExpandPath(st.cfg.ProgDir + "../" TOLVARIN_DATA_DIR "/FLT_METH.RTF", st.cfg.CurDir);
    if (CanOpen(st.cfg.ProgDir + "FLT_METH.RTF"))
      path = st.cfg.ProgDir + "FLT_METH.RTF";
    else if (CanOpen(installed))
      path = installed;
    else
      st.out() << "\aFile FLT_METH.RTF not found, copy to " << st.cfg.CurDir << "\n";
  }
  st.hpj.line(path);

  WriteTopicHeader(st, st.index, "Filter File", "idFlt_file", "flt:1", '-');
  return CopyTextFile(st, st.set.filterFile, st.set.InPath);
}

namespace {

bool UseWindowFile(Tolvarin& st, const std::string& section, int n, int type,
                   const std::string& title, const std::string& id) {
  std::string key = "file " + std::to_string(n);
  std::string name;
  GetCfgString(st.cfg, section, key, std::string::npos, name);
  // The type of the window applies unless the file has its own entry, so one window can mix kinds
  // of files. Unknown types are ignored.
  int file_type = type;
  GetCfgInt(st.cfg, section, key + " type", file_type);
  switch (file_type) {
    case 1: return CopyTextFile(st, name, st.set.InPath);
    case 2: return ConvertCompanion(st, name);
    case 3: {
      std::string path = name;
      // A plain name is looked for in the current directory, then beside the program. If both
      // fail, the first place is kept, named in the message and still listed in the project.
      if (!UsedUnchanged(name)) {
        if (CanOpen(st.cfg.CurDir + name)) path = st.cfg.CurDir + name;
        else if (CanOpen(st.cfg.ProgDir + name)) path = st.cfg.ProgDir + name;
        else path = st.cfg.CurDir + name;
      }
      path = ExpandPath(path, st.cfg.CurDir);
      if (!CanOpen(path))
        st.out() << "\aFile " << path << " not found, copy to " << st.cfg.CurDir << "\n";
      st.hpj.line(path);
      return true;
    }
    case 4: {
      // These are defaults that the configuration may replace. A window "Tables" with id "idTab"
      // gives its second file the title "Tables - 2", the id "idTab_2" and the chain "idTab:5",
      // which all its files share.
      std::string t = (title + " - " + std::to_string(n)).substr(0, 39);
      std::string i = (id + "_" + std::to_string(n)).substr(0, 21);
      std::string chain = (id + ":5").substr(0, 21);
      GetCfgString(st.cfg, section, key + " title", 39, t);
      GetCfgString(st.cfg, section, key + " id", 21, i);
      GetCfgString(st.cfg, section, key + " chain", 21, chain);
      WriteTopicHeader(st, st.index, t, i, chain, '-');
      return CopyTextFile(st, name, st.cfg.CurDir);
    }
    default: return true;
  }
}

}  // namespace

bool WriteWindows(Tolvarin& st) {
  int number = 0;
  GetCfgInt(st.cfg, "WINDOWS", "number", number);
  for (int i = 1; i <= number; ++i) {
    std::string section = WindowSection(i);
    std::string title, id;
    GetCfgString(st.cfg, section, "title", 39, title);
    GetCfgString(st.cfg, section, "id", 17, id);
    // One incomplete section is reported and skipped; the windows after it are still written.
    if (title.empty() || id.empty()) {
      st.out() << "\aMissing title or identifier in " << section << "\n";
      continue;
    }
    int type = 1, files = 1;
    GetCfgInt(st.cfg, section, "type", type);
    GetCfgInt(st.cfg, section, "files", files);
    // The header must come before the files: type 1 text is copied below it, and type 2 files put
    // their topic links there. Other types get no header from the window itself.
    if (type == 1) WriteTopicHeader(st, st.index, title, id, "f:0", '-');
    if (type == 2) WriteTopicHeader(st, st.index, title, id, "m:9", '-');
    for (int n = 1; n <= files; ++n) {
      if (!UseWindowFile(st, section, n, type, title, id)) return false;
      if (!OutputsOk(st)) return false;
    }
  }
  return OutputsOk(st);
}

void WriteAliasSection(Tolvarin& st) {
  // With both lists empty the section is left out altogether.
  if (st.AliasList.empty() && st.TableAliasList.empty()) return;
  st.hpj.line("");
  st.hpj.line("[ALIAS]");
  for (const std::string& a : st.AliasList) st.hpj.line(a);
  for (const std::string& a : st.TableAliasList) st.hpj.line(a);
}

}  // namespace tolvarin
