// Helpers for the unit tests: a run state with derived settings whose
// output files land in a scratch directory.
#pragma once

#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"
#include "tolvarin/rtf_writer.h"
#include "tolvarin/state.h"

namespace tolvarin {

struct TestRun {
  testing_support::TempDir dir;
  std::ostringstream console;
  Tolvarin st;

  TestRun() {
    st.console = &console;
    st.set.out_path = dir.path() + "/";
    st.set.in_path = dir.path() + "/";
    st.cfg.cur_dir = dir.path() + "/";
    st.cfg.prog_dir = dir.path() + "/nowhere/";
  }
  void Derive() {
    std::string err;
    DeriveSettings(st.set, err);
  }
  // Closes `f` without its closing brace and returns what was written after the head.
  std::string Written(RtfFile& f) {
    f.out.close();
    std::string all = dir.read(f.name);
    size_t head = all.find("\\pard\\keep\r\n");
    return head == std::string::npos ? all : all.substr(head + 12);
  }
};

}  // namespace tolvarin
