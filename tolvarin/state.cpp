/*
 * Looks up and sets texts by character and keeps the outcome of a run, with failures of the output
 * files passing through FailIo into the one status and message that Fail stores.
 */
#include "tolvarin/state.h"

#include <cstring>
#include <iostream>

namespace tolvarin {

const std::string& CharTable::Get(char c) const {
  static const std::string empty;
  unsigned char u = static_cast<unsigned char>(c);
  return u >= '!' && u <= '~' ? texts[u - '!'] : empty;
}

void CharTable::Set(char c, const std::string& text) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= '!' && u <= '~') texts[u - '!'] = text;
}

Tolvarin::Tolvarin() : console(&std::cout) {
  CategoryNames.Set('!', "note");
  CategoryNames.Set('-', "(none)");
}

bool Fail(Tolvarin& st, int status, const std::string& message) {
  // The first failure wins; later ones, often its consequences, leave status and message alone.
  if (st.exit_status == 0) {
    st.exit_status = status;
    st.error = message;
  }
  return false;
}

bool FailIo(Tolvarin& st, const std::string& path, int err) {
  return Fail(st, kExitIo, "TOLVARIN: input/output error: " + path + ": " + std::strerror(err));
}

bool OutputsOk(Tolvarin& st) {
  if (st.hpj.failed()) return FailIo(st, st.set.OutPath + kProjectFile, st.hpj.error());
  for (const RtfFile* f : {&st.index, &st.ints, &st.subint, &st.body}) {
    if (f->out.failed()) return FailIo(st, st.set.OutPath + f->name, f->out.error());
  }
  // An earlier failure from elsewhere also gives false, even when no file has failed.
  return st.exit_status == 0;
}

}  // namespace tolvarin
