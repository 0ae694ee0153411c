/*
 * Reads the command line and builds the whole edition in two passes over the list. The first pass
 * fills the index, the companion files are added and the index is finished; only then do the
 * linker and the page writer work from it while the list is walked again. Pages for the companions
 * and the fixed files follow, then the summary. A companion that cannot be read, a list that
 * changes between the passes or a file that cannot be written sets the status to 1, but the run
 * still goes on to its summary.
 */
#include "lst2html/edition.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "lst2html/assets.h"
#include "lst2html/edition_index.h"
#include "lst2html/indexer.h"
#include "lst2html/list_walk.h"
#include "lst2html/output_files.h"
#include "lst2html/page_writer.h"
#include "lst2html/references.h"

namespace lst2html {

// The defaults named here repeat those in Options, and the exit codes 0 and 1 are those run()
// returns, so a change to either belongs here too. parse_args does not know --help or --version
// and answers them as unknown options, so a caller has to look for them first.
const char kUsage[] =
    "Usage: lst2html [-o OUTDIR] [--unresolved] [LISTDIR]\n"
    "Makes a static HTML edition of the interrupt list that opens from the disk\n"
    "in any browser: linked pages and a search box, nothing fetched from outside.\n"
    "\n"
    "Reads INTERRUP.LST, or else the volumes INTERRUP.A, INTERRUP.B, ..., from\n"
    "LISTDIR (default: the current directory), names found without regard to\n"
    "case, and the companion files there (CATEGORY.KEY, OVERVIEW.LST,\n"
    "GLOSSARY.LST, MEMORY.LST, PORTS.LST, CMOS.LST, 86BUGS.LST, OPCODES.LST,\n"
    "FARCALL.LST, INTERRUP.1ST, INTERRUP.PRI, BIBLIO.LST). The list is never\n"
    "written to.\n"
    "\n"
    "Writes into OUTDIR (default: html in the current directory; made when\n"
    "missing): index.html, one page per interrupt (int-21.html, each entry\n"
    "with an anchor from its divider line, such as #21-4C--), notes.html (the\n"
    "list header and its notes), one page per companion file, search.html,\n"
    "search.js with its title index search-index.js, and style.css.\n"
    "\n"
    "  -o OUTDIR     where the edition goes\n"
    "  --unresolved  list each reference left as text on standard output\n"
    "  --help        this text;  --version  the version\n"
    "\n"
    "Exit status: 0 when the edition is complete; 1 when the list does not\n"
    "open or holds no entries, or a file of the edition cannot be written (a\n"
    "partial edition); 2 for arguments it does not understand.\n"
    "Manual page, once installed: man lst2html\n";

// Options may come before or after the directory, and the last -o wins. Trailing slashes are cut
// from the output directory, so "out//" becomes "out", while "/" stays. On failure `opt` may
// already hold the arguments read so far.
bool parse_args(const std::vector<std::string>& args, Options& opt, std::string& error) {
  bool have_dir = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-o" || a == "--output") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "option " + a + " needs a directory";
        return false;
      }
      opt.out_dir = args[++i];
    } else if (a.size() > 2 && a.compare(0, 2, "-o") == 0) {
      opt.out_dir = a.substr(2);
    } else if (a == "--unresolved") {
      opt.show_unresolved = true;
    } else if (a == "--") {
      // Exactly one argument must follow "--", and no directory may come before it. That argument
      // is taken as it stands, so a directory whose name starts with a hyphen can be given.
      if (i + 2 != args.size() || have_dir) {
        error = "one list directory at most";
        return false;
      }
      opt.list_dir = args[++i];
      have_dir = true;
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else if (have_dir) {
      error = "one list directory at most";
      return false;
    } else {
      opt.list_dir = a.empty() ? "." : a;
      have_dir = true;
    }
  }
  while (opt.out_dir.size() > 1 && opt.out_dir.back() == '/') opt.out_dir.pop_back();
  return true;
}

namespace {

// The progress line, drawn over itself on a terminal.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool on) : err_(err), on_(on) {}
  void show(const char* doing, const std::string& file, size_t entries) {
    if (!on_) return;
    // The return to column 0 draws over the previous text, and the erase sequence removes what is
    // left of a longer one.
    err_ << "\rlst2html: " << doing << ' ' << file << ", " << entries << " entries\033[K" << std::flush;
    drawn_ = true;
  }
  // Call this before writing any other message, or the message lands behind the progress text. It
  // writes nothing if no line is drawn.
  void clear() {
    if (drawn_) err_ << "\r\033[K" << std::flush;
    drawn_ = false;
  }

 private:
  std::ostream& err_;
  bool on_;
  bool drawn_ = false;
};

// Gives a prefix to which a file name can be added directly: "lists" becomes "lists/", and "/"
// stays as it is.
std::string list_dir_prefix(const std::string& dir) {
  if (dir.empty()) return "";
  return dir.back() == '/' ? dir : dir + "/";
}

std::string plural(uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int run(const Options& opt, std::ostream& out, std::ostream& err, bool progress) {
  const std::string dir = list_dir_prefix(opt.list_dir);
  struct stat st;
  if (stat(opt.list_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // The second stat tells the two cases apart and sets errno afresh: after a successful call on
    // something that is not a directory, errno would mean nothing.
    const char* why = stat(opt.list_dir.c_str(), &st) != 0 ? std::strerror(errno) : "not a directory";
    err << "lst2html: cannot open the list directory " << opt.list_dir << ": " << why << "\n";
    return 1;
  }
  auto ix = std::make_unique<EditionIndex>();
  ProgressLine line(err, progress);
  ListWalk first(dir);
  if (!first.open()) {
    err << "lst2html: cannot open the list: neither INTERRUP.LST nor INTERRUP.A in " << opt.list_dir << "\n";
    return 1;
  }
  OutputFiles files(opt.out_dir, err);
  int status = 0;

  // First pass: the index.
  std::vector<std::string> inputs;
  Indexer indexer(*ix, [&](const std::string& file, size_t n) { line.show("reading", file, n); });
  struct Recorder {
    Indexer& next;
    std::vector<std::string>& inputs;
    // Notes each volume's path on its way to the indexer; the other events pass straight through.
    // The paths are needed later for files.protect and for the source name.
    void volume(const std::string& path) {
      inputs.push_back(path);
      next.volume(path);
    }
    void section(std::string_view d) { next.section(d); }
    void entry(std::string_view d, std::string_view t) { next.entry(d, t); }
    void text(std::string_view l) { next.text(l); }
  } recorder{indexer, inputs};
  first.run(recorder);
  // An index from half a list is of no use, so this ends the run before the output directory is
  // made.
  if (first.read_error() != 0) {
    line.clear();
    err << "lst2html: cannot read " << first.current_path() << ": " << std::strerror(first.read_error()) << "\n";
    return 1;
  }
  // An unreadable companion is not fatal: it is reported and left out, and the exit status becomes
  // 1.
  index_companions(*ix, dir, [&](const std::string& path, int e) {
    line.clear();
    err << "lst2html: cannot read " << path << ": " << std::strerror(e) << "; left out\n";
    status = 1;
  });
  ix->finish();
  // Every input path is registered before make_dir and the first write_file, since the usage text
  // promises that the list is never written to.
  for (const std::string& path : inputs) files.protect(path);
  for (const Companion& c : ix->companions) files.protect(c.path);

  if (!files.make_dir()) return 1;

  // Second pass: the pages.
  Linker linker(*ix);
  if (opt.show_unresolved)
    linker.on_unresolved = [&](std::string_view text, uint16_t page) {
      // Standard output and the progress line may share a terminal, so the line is cleared before
      // each reference is printed.
      line.clear();
      out << page_file(*ix, page) << ": " << text << "\n";
    };
  // A single input is named without its directory. If the path has no slash, rfind gives npos, and
  // adding 1 wraps it to 0, which keeps the whole name.
  std::string source = inputs.empty() ? "the list" : inputs.size() == 1 ? inputs[0].substr(inputs[0].rfind('/') + 1)
                                                                        : "the volumes of the list";
  PageWriter writer(*ix, files, linker, source, [&](const std::string& file, size_t n) { line.show("writing", file, n); });
  ListWalk second(dir);
  if (!second.open()) {
    line.clear();
    err << "lst2html: the list went away while it was read\n";
    return 1;
  }
  writer.begin();
  second.run(writer);
  writer.finish();
  // The pages rest on the index of the first pass, so a list that differs in the second cannot
  // give a whole edition. The remaining files are still written.
  if (second.read_error() != 0 || writer.list_changed) {
    line.clear();
    err << "lst2html: the list changed while it was read; the edition is not whole\n";
    status = 1;
  }
  for (const Companion& c : ix->companions) write_companion_page(*ix, c, files, linker);
  files.write_file("index.html", index_page(*ix, source));
  files.write_file("search.html", search_page(*ix));
  files.write_file("style.css", style_css());
  files.write_file("search.js", search_js());
  files.write_file("search-index.js", search_index_js(*ix));
  line.clear();

  // The 2 stands for index.html and search.html; the style sheet and the scripts are not counted
  // as pages.
  unsigned pages = writer.pages + unsigned(ix->companions.size()) + 2;
  out << "lst2html: " << plural(ix->entries.size(), "entry", "entries") << " from " << source << ", "
      << plural(pages, "page", "pages") << ", " << plural(linker.links, "link", "links") << ", "
      << plural(linker.unresolved, "reference", "references") << " left as text; " << files.bytes
      << " bytes in " << opt.out_dir << "\n";
  // Results of the single writes are not checked above; the count of failures is looked at once,
  // after the last file.
  if (files.failures) {
    err << "lst2html: " << plural(files.failures, "file", "files") << " of the edition could not be written; "
        << "the edition in " << opt.out_dir << " is partial\n";
    status = 1;
  }
  if (ix->entries.empty()) {
    err << "lst2html: " << source << " holds no entries: not an interrupt list?\n";
    status = 1;
  }
  // Output may still sit in a buffer, so an error such as a full disk may show only after the
  // flush; the test has to follow it.
  out.flush();
  if (!out) {
    err << "lst2html: cannot write to standard output\n";
    status = 1;
  }
  return status;
}

}  // namespace lst2html
