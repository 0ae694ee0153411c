/*
 * Turns the volumes of a list directory into one summary file. run looks the volumes up first and
 * picks the target second, because the target is checked against the device and inode numbers
 * gathered with the volumes. The same reading routine then goes over the volumes twice, once to
 * count entries for the heading and once to format them, so both passes judge an entry by the same
 * test. Helpers return false with a message in `*error`, and run turns that into one printed line
 * and exit code 1.
 */
#include "loomsum/loomsum.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "listformat/line_kinds.h"
#include "loomsum/summary_line.h"
#include "platform/cleanup.h"
#include "platform/file_lookup.h"
#include "platform/line_input.h"
#include "platform/output.h"

namespace loomsum {

namespace {
const char kUsage[] =
    "Usage: loomsum [-o FILE|-] [DIR]\n"
    "Writes INTERRUP.SUM, the summary that the viewer loomiras shows as its menu\n"
    "(one line per entry of the interrupt list), from the volumes INTERRUP.A,\n"
    "INTERRUP.B, ... in DIR (default: the current directory). The volumes are\n"
    "found whatever the case of their names and read up to the first letter that\n"
    "is missing; nothing is written to them.\n"
    "\n"
    "  -o FILE   write the summary to FILE instead of DIR/INTERRUP.SUM\n"
    "  -o -      write it to standard output\n"
    "\n"
    "The summary replaces the old file only once it is complete. Exit code 0 when\n"
    "it is written, 1 on any error (the message names the file and the reason).\n"
    "Manual page, once installed: man loomsum\n";

// `path` is the name the lookup gave and the one that is opened. `dev` and `ino` identify the file
// itself, so choose_target recognises a volume even when it is reached by another name.
struct Volume {
  char letter;
  std::string path;
  dev_t dev;
  ino_t ino;
};

std::string reason(int err) { return std::strerror(err); }

// INTERRUP.A, INTERRUP.B, ... up to the first letter that is not there.
bool find_volumes(const std::string& prefix, std::vector<Volume>* volumes, std::string* error) {
  // With A, B and D present only A and B are taken, as the gap at C ends the search. Success means
  // that at least A was found, and write_summary relies on that when it takes front() and back().
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string name = prefix + "INTERRUP." + letter;
    std::string path = platform::find_input_file(name);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      // Just an absent name ends the list. Any other failure, such as a directory that may not be
      // searched, is an error, since stopping there would pass off a shortened summary as
      // complete.
      if (letter != 'A' && (errno == ENOENT || errno == ENOTDIR)) return true;
      *error = "cannot open " + name + ": " + reason(errno);
      return false;
    }
    // Both passes open the volume anew, which a pipe could not serve, so nothing but a regular
    // file is accepted.
    if (!S_ISREG(st.st_mode)) {
      *error = "cannot read " + path + ": " + (S_ISDIR(st.st_mode) ? reason(EISDIR) : "not a file");
      return false;
    }
    volumes->push_back(Volume{letter, path, st.st_dev, st.st_ino});
  }
  return true;
}

// Hands the divider line and title line of every entry to `entry`, in list
// order: a title line ("INT ") right after a divider line that is not a
// section's. The pair may straddle two volumes.
template <typename EntrySink>
bool read_entries(const std::vector<Volume>& volumes, EntrySink&& entry, std::string* error) {
  platform::LineInput in;
  in.set_want_marks(false);
  // A copy, because `line` is only a view and is set anew by the next read. It lives outside the
  // volume loop together with `after_divider`, so a divider that ends one volume still pairs with
  // a title that begins the next.
  std::string divider;  // the line before, when it was a divider line
  bool after_divider = false;
  for (const Volume& v : volumes) {
    int fd = ::open(v.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      *error = "cannot open " + v.path + ": " + reason(errno);
      return false;
    }
    in.attach(fd);
    std::string_view line;
    for (;;) {
      // Most lines are entry text: passed over in bulk up to the next that
      // may be a divider line (and the line after one is read anyway).
      if (!after_divider) in.skip_lines_to('-');
      if (!in.next(line)) break;
      // Tested before `after_divider` is worked out for this line: the flag still speaks of the
      // line before. Of two dividers in a row the second one counts.
      if (after_divider && listformat::is_title_line(line)) entry(divider, line);
      after_divider =
          listformat::is_divider_candidate(line) && !listformat::is_section_divider(line);
      // The fields that summary_line reads end at column 16, counted from 1, so "--------D-214C--"
      // is all it needs. A shorter line is copied whole.
      if (after_divider) divider.assign(line.substr(0, 16));
    }
    // The loop ends alike at the end of the file and on a read error, so the two are told apart
    // here.
    int err = in.error();
    ::close(fd);
    if (err) {
      *error = "cannot read " + v.path + ": " + reason(err);
      return false;
    }
  }
  return true;
}

// Where the summary goes, and how it gets there.
struct Target {
  std::string path;     // as named; the messages use it
  std::string written;  // the file that is replaced (a link's target)
  bool standard_output = false;
  bool direct = false;  // a device or pipe: written in place
  // Mode of the finished file: that of the file being replaced, or 0666 less the umask for a new
  // one.
  mode_t mode = 0644;
};

// Only decides and creates nothing, so a refusal leaves the directory as it was. `volumes` must
// already be filled.
bool choose_target(const Options& o, const std::string& prefix,
                   const std::vector<Volume>& volumes, Target* t, std::string* error) {
  if (o.output == "-") {
    t->standard_output = true;
    t->path = "standard output";
    return true;
  }
  t->path = o.output.empty() ? platform::find_input_file(prefix + "INTERRUP.SUM") : o.output;
  t->written = t->path;
  // The umask can't be read without setting it, so it is set to 0 and put back at once. A mask of
  // 022 gives mode 0644.
  mode_t mask = umask(0);
  umask(mask);
  t->mode = 0666 & ~mask;
  struct stat st;
  if (stat(t->path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    *error = "cannot create " + t->path + ": " + reason(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    *error = "cannot write " + t->path + ": " + reason(EISDIR);
    return false;
  }
  // Compares files and not names, which also catches a link to a volume given with -o.
  for (const Volume& v : volumes) {
    if (v.dev == st.st_dev && v.ino == st.st_ino) {
      *error = "will not write over " + t->path + ", a volume of the list";
      return false;
    }
  }
  // Renaming a finished file over a device would put a regular file in its place, so such a target
  // skips the temporary file.
  if (!S_ISREG(st.st_mode)) {
    t->direct = true;
    return true;
  }
  t->mode = st.st_mode & 07777;
  // A link keeps pointing at the summary: the file it names is replaced.
  if (char* real = realpath(t->path.c_str(), nullptr)) {
    // The temporary file is later made beside this resolved name. If realpath fails, `written`
    // stays the name as given.
    t->written = real;
    std::free(real);
  }
  return true;
}

std::string volume_name(char letter) { return std::string("INTERRUP.") + letter; }

std::string volume_range(char first, char last) {
  return first == last ? volume_name(first) : volume_name(first) + " to " + volume_name(last);
}

// Writes the heading and the entries; false (with `*error`) at the first
// read error. Write errors are the writer's to remember.
bool write_summary(const std::vector<Volume>& volumes, unsigned long entries,
                   platform::OutputWriter& out, std::string* error) {
  // The count must come from an earlier pass, as the heading is written before the first entry is
  // read.
  for (const std::string& line : heading(volumes.front().letter, volumes.back().letter, entries))
    out.line(line);
  std::string line;
  return read_entries(
      volumes,
      [&](const std::string& divider, std::string_view title) {
        summary_line(divider, title, line);
        out.line(line);
      },
      error);
}
}  // namespace

const platform::ProgramInfo kInfo = {"loomsum", nullptr, kUsage};

// Options and the directory may come in either order. A lone "-" is not an option here and counts
// as a directory name.
bool parse_arguments(const std::vector<std::string>& args, Options* o, std::string* error) {
  bool have_dir = false, have_output = false, options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!options_done && a == "--") {
      options_done = true;
    } else if (!options_done && a.size() > 1 && a[0] == '-') {
      if (a.compare(0, 2, "-o") != 0) {
        *error = "unknown option " + a;
        return false;
      }
      if (have_output) {
        *error = "-o given twice";
        return false;
      }
      // "-oout.sum" carries its value; a bare "-o" takes the next argument whatever it looks like,
      // so "-o -x" names a file "-x".
      if (a.size() > 2) {
        o->output = a.substr(2);
      } else if (i + 1 < args.size()) {
        o->output = args[++i];
      } else {
        *error = "-o needs a file name (or - for standard output)";
        return false;
      }
      // An empty `output` stands for the default file, so an empty name given outright is refused.
      if (o->output.empty()) {
        *error = "-o needs a file name (or - for standard output)";
        return false;
      }
      have_output = true;
    } else if (!have_dir) {
      o->dir = a;
      have_dir = true;
    } else {
      *error = "more than one directory: " + o->dir + " and " + a;
      return false;
    }
  }
  return true;
}

std::vector<std::string> heading(char first_volume, char last_volume, unsigned long entries) {
  return {"Interrupt list summary: one line per entry, the menu of the LOOMIRAS viewer",
          std::string(first_volume == last_volume ? "Volume " : "Volumes ") +
              volume_range(first_volume, last_volume) + ", summed up by loomsum",
          std::to_string(entries) + (entries == 1 ? " entry" : " entries"),
          "  INT AH AL  Description",
          "  --- -- --  " + std::string(kLineWidth - 13, '-')};
}

int run(const Options& o, std::FILE* messages) {
  auto fail = [&](const std::string& message) {
    std::fprintf(messages, "loomsum: %s\n", message.c_str());
    return 1;
  };
  std::string prefix = o.dir.empty() || o.dir.back() == '/' ? o.dir : o.dir + "/";
  std::string error;
  std::vector<Volume> volumes;
  Target target;
  if (!find_volumes(prefix, &volumes, &error) ||
      !choose_target(o, prefix, volumes, &target, &error))
    return fail(error);

  unsigned long entries = 0;
  if (!read_entries(volumes, [&](const std::string&, std::string_view) { ++entries; }, &error))
    return fail(error);

  platform::OutputWriter out;
  std::string temp;
  int fd = -1;
  if (target.standard_output) {
    out.attach(1);
  } else if (target.direct) {
    if (int err = out.create(target.path)) return fail("cannot write " + target.path + ": " + reason(err));
  } else {
    // Made in the directory of the file it replaces, because rename does not work across file
    // systems.
    temp = target.written + ".XXXXXX";
    fd = platform::create_temp_file(&temp);
    if (fd < 0) return fail("cannot create " + target.path + ": " + reason(errno));
    // rename keeps the mode of the temporary file, so the mode has to be set before it.
    fchmod(fd, target.mode);
    out.attach(fd);
  }

  bool read_ok = write_summary(volumes, entries, out, &error);
  bool written = out.close();
  int write_error = out.error();
  // close can report a write failure late. An error the writer already holds is kept, since it
  // came first.
  if (fd >= 0 && ::close(fd) != 0 && written) {
    written = false;
    write_error = errno;
  }
  // Reached with a name only for a replaced file; after any read or write error the old summary
  // stays.
  if (written && read_ok && !temp.empty() && rename(temp.c_str(), target.written.c_str()) != 0) {
    written = false;
    write_error = errno;
  }
  // Called on success and failure alike; after a good rename the temporary name no longer exists.
  platform::remove_temp_files();
  if (!read_ok) return fail(error);
  if (!written) return fail("cannot write " + target.path + ": " + reason(write_error));
  std::fprintf(messages, "loomsum: %lu %s of %s written to %s\n", entries,
               entries == 1 ? "entry" : "entries",
               volume_range(volumes.front().letter, volumes.back().letter).c_str(),
               target.path.c_str());
  return 0;
}

}  // namespace loomsum
