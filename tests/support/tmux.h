// A real terminal for whole-program tests: tmux runs one command line
// detached in a pane of a given size (TERM and the locale fixed), keys go in
// with send-keys, the screen comes back with capture-pane. When the command
// ends, the pane records its exit code and the terminal's modes.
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

class TmuxPane {
 public:
  TmuxPane() {
    static int counter = 0;
    socket_ = "iltest-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  }
  ~TmuxPane() { run("kill-server"); }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  static bool available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

  // Runs `command` with sh in `dir`, in a terminal of cols x rows.
  // `env` comes after the fixed TERM and locale, so it may change them.
  void start(const std::string& dir, const std::string& command, int cols = 80, int rows = 25,
             const std::string& env = "") {
    // The shell outlives a Ctrl-C that interrupts the command, to record its end.
    own_.write("pane.sh", "trap : INT\ncd '" + dir + "' || exit 99\n" +
                              "export TERM=xterm-256color LC_ALL=C.UTF-8 " + env + "\n" + command +
                              "\necho EXIT=$? >'" + own_.file("exit.txt") + "'\nstty -a >'" +
                              own_.file("stty.txt") + "'\nexec sleep 60\n");
    run("new-session -d -s t -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
        " \"sh '" + own_.file("pane.sh") + "'\"");
  }
  int run(const std::string& args) {
    std::string cmd = "LC_ALL=C.UTF-8 tmux -u -f /dev/null -L " + socket_ + " " + args +
                      " >/dev/null 2>&1";
    return std::system(cmd.c_str());
  }
  // Key names as send-keys takes them ("Enter", "Down", "C-c").
  void keys(const std::string& names) { run("send-keys -t t " + names); }
  // Plain text, typed as it stands.
  void type(const std::string& text) { run("send-keys -t t -l '" + text + "'"); }
  void resize(int cols, int rows) {
    run("resize-window -t t -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  }

  // The screen; with `history`, everything that scrolled off it as well.
  std::string capture(bool history = false) {
    return output_of("LC_ALL=C.UTF-8 tmux -u -f /dev/null -L " + socket_ + " capture-pane -p" +
                     (history ? " -S -" : "") + " -t t 2>/dev/null");
  }
  // Row `row` (from 1) of the screen.
  std::string line(int row) {
    std::istringstream in(capture());
    std::string l;
    for (int i = 0; i < row && std::getline(in, l); ++i) {
    }
    return l;
  }
  // Waits until the screen shows `text`; false (and a test failure) when it never does.
  bool wait_for(const std::string& text, int ms = 5000) {
    for (int waited = 0; waited < ms; waited += 50) {
      if (capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "screen never showed '" << text << "':\n" << capture();
    return false;
  }
  // "EXIT=N\n" once the command has ended, else empty.
  std::string wait_exit(int ms = 5000) {
    for (int waited = 0; waited < ms; waited += 50) {
      std::string e = own_.read("exit.txt");
      if (!e.empty() && !own_.read("stty.txt").empty()) return e;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }
  // The terminal's modes (stty -a) after the command.
  std::string stty() { return own_.read("stty.txt"); }
  // Whether the terminal was back in its ordinary modes after the command.
  bool restored() {
    std::string stty = this->stty();
    return stty.find(" echo ") != std::string::npos && stty.find("-icanon") == std::string::npos &&
           stty.find("-isig") == std::string::npos;
  }
  // The pid of the command: the child of the pane's shell.
  int program_pid() {
    std::string pane = output_of("tmux -f /dev/null -L " + socket_ + " display -p -t t '#{pane_pid}'");
    int shell = std::atoi(pane.c_str());
    std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                           "/children");
    int pid = 0;
    children >> pid;
    return pid;
  }

  static std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      pclose(p);
    }
    return out;
  }

 private:
  TempDir own_;  // the pane's script and records, apart from the program's directory
  std::string socket_;
};

}  // namespace testing_support
