/*
 * Creates the output directory, then opens, closes and counts the files written into it. A
 * PageFile goes through open, which sets its descriptor and attaches the writer, then through
 * writes to its buffer, and ends in close, which flushes it and picks up any write error. Calls to
 * protect belong before open, which compares a target with the identities stored so far.
 */
#include "lst2html/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lst2html {

namespace {
constexpr unsigned kMaxMessages = 10;
}

// Cuts dir_ at one slash after another, so "a/b/c" is tried as "a", "a/b" and "a/b/c". An empty
// dir_ makes nothing and succeeds.
bool OutputFiles::make_dir() {
  std::string partial;
  size_t p = 0;
  while (p != std::string::npos) {
    p = dir_.find('/', p + 1);
    partial = dir_.substr(0, p);
    if (partial.empty()) continue;
    struct stat st;
    if (stat(partial.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      err_ << "lst2html: cannot make the output directory " << dir_ << ": " << partial
           << " is not a directory\n";
      return false;
    }
    if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) {
      err_ << "lst2html: cannot make the output directory " << dir_ << ": " << std::strerror(errno) << "\n";
      return false;
    }
  }
  return true;
}

void OutputFiles::protect(const std::string& path) {
  struct stat st;
  // Device and inode identify the file whatever name or link leads to it. A path that does not
  // exist adds nothing.
  if (stat(path.c_str(), &st) == 0) protected_.emplace_back(st.st_dev, st.st_ino);
}

bool OutputFiles::is_protected(const struct stat& st) const {
  for (const auto& id : protected_)
    if (id.first == st.st_dev && id.second == st.st_ino) return true;
  return false;
}

void OutputFiles::fail(const std::string& name, int err) {
  ++failures;
  if (failures <= kMaxMessages)
    err_ << "lst2html: cannot write " << path(name) << ": " << std::strerror(err) << "\n";
  else if (failures == kMaxMessages + 1)
    err_ << "lst2html: more files cannot be written; not telling each\n";
}

bool OutputFiles::open(PageFile& f, const std::string& name, bool append) {
  f.name = name;
  f.failed = false;
  f.text.clear();
  std::string p = path(name);
  struct stat st;
  // A page from an earlier run is made anew rather than cut short, which
  // on some file systems forces its old text out to the disk first. A
  // link is written through, so that what it leads to is what fails.
  if (!append && lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !is_protected(st)) unlink(p.c_str());
  // Unlike the lstat above, stat follows links, so a page name linked to a list file is caught
  // here before O_TRUNC could empty it.
  if (stat(p.c_str(), &st) == 0) {
    if (is_protected(st)) {
      ++failures;
      err_ << "lst2html: " << p << " is a file of the list; not writing over it\n";
      f.failed = true;
      return false;
    }
  }
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  f.fd = ::open(p.c_str(), flags, 0666);
  if (f.fd < 0) {
    fail(name, errno);
    f.failed = true;
    return false;
  }
  // A page reopened for appending was counted when it was created.
  if (!append) ++files;
  f.out.attach(f.fd);
  f.text.reserve(1 << 17);
  return true;
}

bool OutputFiles::close(PageFile& f) {
  // No descriptor means open failed and has already counted the failure, so buffered text is just
  // dropped.
  if (f.fd < 0) {
    f.text.clear();
    return !f.failed;
  }
  f.flush();
  bool ok = f.out.close();
  bytes += f.out.bytes();
  int err = f.out.error();
  // An error from the writer came first and is kept; the one from ::close counts only after good
  // writes.
  if (::close(f.fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  f.fd = -1;
  if (!ok && !f.failed) fail(f.name, err);
  f.failed = f.failed || !ok;
  return ok;
}

bool OutputFiles::write_file(const std::string& name, const std::string& content) {
  PageFile f;
  if (!open(f, name, false)) return false;
  f.out.write(content);
  return close(f);
}

}  // namespace lst2html
