// A program in a real terminal, for tests: tmux runs it detached in a pane
// of a given size, keys go in with send-keys, the screen comes back with
// capture-pane. When the program ends, the pane writes its exit code to
// exit.txt and the terminal's modes to stty.txt in the test's directory.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace testing_support {

inline std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

inline bool have_tmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

class Tmux {
 public:
  explicit Tmux(const TempDir& dir) : dir_(dir) {
    static int counter = 0;
    socket_ = "iltest-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  }
  ~Tmux() { run("kill-server"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // Runs the shell command line `program` in the test's directory.
  void start(int cols, int rows, const std::string& program) {
    std::string after = "echo EXIT=\\$? >'" + dir_.file("exit.txt") + "'; stty -a >'" +
                        dir_.file("stty.txt") + "'; exec sleep 60";
    run("new-session -d -s t -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
        " -c '" + dir_.path() + "' \"" + program + "; " + after + "\"");
  }
  int run(const std::string& args) {
    return std::system((command(args) + " >/dev/null").c_str());
  }
  void keys(const std::string& names) { run("send-keys -t t " + names); }
  // Text typed as it stands, not read as key names.
  void type(const std::string& text) { run("send-keys -t t -l '" + text + "'"); }
  std::string capture() { return output_of(command("capture-pane -p -t t")); }
  std::string line(int row) {
    std::istringstream in(capture());
    std::string l;
    for (int i = 0; i < row && std::getline(in, l); ++i) {
    }
    return l;
  }
  // Waits until the screen shows `text`.
  bool wait_for(const std::string& text, int ms = 5000) {
    for (int waited = 0; waited < ms; waited += 20) {
      if (capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "screen never showed '" << text << "':\n" << capture();
    return false;
  }
  // "EXIT=N\n" once the program has ended, "" if it does not end in time.
  std::string wait_exit(int ms = 5000) {
    for (int waited = 0; waited < ms; waited += 20) {
      std::string e = dir_.read("exit.txt");
      if (!e.empty() && !dir_.read("stty.txt").empty()) return e;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "";
  }
  std::string stty() { return dir_.read("stty.txt"); }
  // The pid of the program: the child of the pane's shell.
  int program_pid() {
    std::string pane = output_of(command("display -p -t t '#{pane_pid}'"));
    int shell = std::atoi(pane.c_str());
    std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                           "/children");
    int pid = 0;
    children >> pid;
    return pid;
  }

 private:
  std::string command(const std::string& args) {
    return "LC_ALL=C.UTF-8 tmux -u -f /dev/null -L " + socket_ + " " + args + " 2>/dev/null";
  }

  const TempDir& dir_;
  std::string socket_;
};

}  // namespace testing_support
