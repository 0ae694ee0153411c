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
    st.set.OutPath = dir.path() + "/";
    st.set.InPath = dir.path() + "/";
    st.cfg.CurDir = dir.path() + "/";
    st.cfg.ProgDir = dir.path() + "/nowhere/";
  }
  void Derive() {
    std::string err;
    DeriveSettings(st.set, err);
  }
  // Opens the project and the three index files, as the run has them
  // while the list is converted.
  void OpenAll() {
    Derive();
    st.hpj.create(dir.file("MERVAK.HPJ"));
    CreateRtf(st, st.index, "INDEX.RTF");
    CreateRtf(st, st.ints, "INT.RTF");
    CreateRtf(st, st.subint, "SUBINT.RTF");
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
