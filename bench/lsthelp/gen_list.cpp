// Writes a large interrupt list in the form lsthelpc reads (divider lines
// without category letters), for the benchmark: gen_list ENTRIES [BODY_LINES]
// writes ENTRIES entries of about BODY_LINES text lines each to stdout.
#include <cstdio>
#include <cstdlib>
#include <string>

// Entries gather in one string that is written out in blocks of about 1 MiB, so stdout sees few
// large writes.
int main(int argc, char** argv) {
  long entries = argc > 1 ? std::atol(argv[1]) : 100000;
  long body = argc > 2 ? std::atol(argv[2]) : 12;
  std::string out;
  out.reserve(1 << 20);
  auto flush = [&] {
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  };
  out += "Generated interrupt list for benchmarks\r\n\r\nNothing here is real.\r\n";
  char buf[256];
  for (long i = 0; i < entries; ++i) {
    // Interrupt numbers rise evenly from 00h to FFh over the list: with 100000 entries, entry
    // 50000 gives 50000 * 256 / 100000 = 128, which is 80h. With zero entries the loop body, and
    // so this division, is not reached.
    unsigned intno = unsigned(i * 256 / entries) & 0xFF;
    unsigned ax = unsigned(i % 0x10000);
    bool reg = i % 7 == 0;
    std::snprintf(buf, sizeof buf, "----------%02X%04X%s", intno, ax, reg ? "BX0021" : "------");
    std::string divider = buf;
    // The text so far is 10 + 2 + 4 + 6 = 22 characters; hyphens fill it up to 45.
    divider.resize(45, '-');
    out += divider + "\r\n";
    std::snprintf(buf, sizeof buf, "INT %02X - GENERATED - FUNCTION %04Xh - DOES SOMETHING USEFUL #%ld\r\n", intno,
                  ax, i);
    out += buf;
    std::snprintf(buf, sizeof buf, "\tAX = %04Xh\r\n", ax);
    out += buf;
    for (long k = 0; k < body; ++k) {
      std::snprintf(buf, sizeof buf, "\t    %02lXh\tvalue number %ld of this made-up table, with some filler text\r\n",
                    k, k);
      out += buf;
    }
    out += "Return: CF clear if successful\r\n\tAX = result\r\n";
    if (i % 3 == 0) out += "Notes: generated entries refer to their neighbours\r\n";
    // Adding FFFFh under the mask steps back by one, so AX 0000h refers to 0001h and FFFFh.
    std::snprintf(buf, sizeof buf, "SeeAlso: AX=%04Xh,AX=%04Xh\"GENERATED\",INT %02X/AX=%04Xh/BX=0021h\r\n",
                  (ax + 1) & 0xFFFF, (ax + 0xFFFF) & 0xFFFF, (intno + 1) & 0xFF, ax);
    out += buf;
    // Tested only between entries; the 4096 bytes left over let a usual entry fit without growing
    // the string.
    if (out.size() > (1 << 20) - 4096) flush();
  }
  flush();
  return std::fflush(stdout) == 0 ? 0 : 1;
}
