/*
 * Turns the errno of a failed open into a DOS-style run-time error number, and such a number into
 * message text. Only ENOENT needs a second look at the file system, to choose between 2 and 3. An
 * errno without a case of its own falls back to the transfer error of the direction, 100 or 101.
 */
#include "lsthelp/runtime_error.h"

#include <cerrno>
#include <sys/stat.h>

namespace lsthelp {

namespace {
bool ParentIsDirectory(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // "in.lst" gives ".", "/in.lst" gives "/" and "a/b/in.lst" gives "a/b".
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

int OpenErrorNumber(int err, const std::string& path, Direction dir) {
  switch (err) {
    case ENOENT:
      // DOS tells a missing file from a missing directory on the way to it.
      return ParentIsDirectory(path) ? 2 : 3;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return 5;
    default:
      return TransferErrorNumber(dir);
  }
}

std::string RuntimeErrorMessage(int number) {
  // This text stays for a number without a case below.
  const char* text = "input/output error";
  switch (number) {
    case 2: text = "file not found"; break;
    case 3: text = "path not found"; break;
    case 4: text = "too many open files"; break;
    case 5: text = "file access denied"; break;
    case 100: text = "disk read error"; break;
    case 101: text = "disk write error"; break;
  }
  return "Runtime error " + std::to_string(number) + ": " + text;
}

std::string RuntimeErrorMessage(int number, const std::string& file) {
  return RuntimeErrorMessage(number) + ": " + file;
}

}  // namespace lsthelp
