// A scratch directory for one test, with helpers to write and read files and
// to run a program in it. Removed when the test ends.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/iltest.XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    path_ = mkdtemp(buf.data()) ? buf.data() : "";
  }
  ~TempDir() {
    if (!path_.empty()) {
      std::string cmd = "chmod -R u+rwx '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
      if (std::system(cmd.c_str()) != 0) {
      }
    }
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& content) const {
    std::ofstream(file(name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) const { return read_file(file(name)); }
  bool exists(const std::string& name) const {
    struct stat st;
    return stat(file(name).c_str(), &st) == 0;
  }

  static std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string path_;
};

// Where the built programs and the sources are, as the test registration
// compiled them in.
#ifndef TEST_BIN_DIR
#define TEST_BIN_DIR "build/bin"
#endif
#ifndef TEST_SOURCE_DIR
#define TEST_SOURCE_DIR "."
#endif
inline std::string bin_dir() { return TEST_BIN_DIR; }
inline std::string source_dir() { return TEST_SOURCE_DIR; }

struct RunResult {
  int status = -1;  // exit code, or 128 + signal
  std::string out;
  std::string err;
};

// Runs a shell command line in `dir`, capturing standard output and error.
inline RunResult run_in(const std::string& dir, const std::string& command) {
  TempDir cap;
  std::string full = "cd '" + dir + "' && " + command + " >'" + cap.file("out") + "' 2>'" +
                     cap.file("err") + "'";
  int st = std::system(full.c_str());
  RunResult r;
  if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
  else if (WIFSIGNALED(st)) r.status = 128 + WTERMSIG(st);
  r.out = cap.read("out");
  r.err = cap.read("err");
  return r;
}

}  // namespace testing_support
