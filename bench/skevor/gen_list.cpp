// Writes a synthetic interrupt list of about the requested size, shaped like
// the real one: a header with a volume table and "!" sections, then entries
// in ascending order with divider lines, title lines with flags, register
// lines, Return:/Notes:/SeeAlso: paragraphs, tables, backslashes, bytes from
// 80h up and the odd over-long line.
//
// Usage: gen_list SIZE_MB OUTPUT [--lf] [--volumes N] [--seed N] [--odd]
//   OUTPUT is the list file, or with --volumes a directory that receives
//   INTERRUP.A, INTERRUP.B, ... (cut inside entries, each with head lines).
//   --seed picks another list of the same shape; --odd adds the lines that
//   readers get wrong (lengths around the piece size, lone CRs, stray
//   dividers and title lines, an end mark with text after it), so that two
//   builds can be compared on them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Rng {
  uint64_t s = 0x9E3779B97F4A7C15ull;
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return uint32_t(s >> 11);
  }
  uint32_t below(uint32_t n) { return next() % n; }
};

const char* const kSystems[] = {"DOS 2+", "DOS 3.1+", "BIOS", "VIDEO", "DISK", "KEYBOARD",
                                "MS Windows", "Novell NetWare", "DESQview", "VCPI",
                                "XMS", "CD-ROM extensions", "Sample TSR", "MOUSE"};
const char* const kVerbs[] = {"GET", "SET", "READ", "WRITE", "RESET", "QUERY", "INSTALL",
                              "REMOVE", "ALLOCATE", "FREE", "OPEN", "CLOSE"};
const char* const kObjects[] = {"STATUS", "VERSION", "BUFFER", "DRIVE PARAMETERS", "CURSOR",
                                "MEMORY BLOCK", "HANDLER", "TIME-SLICE", "FILE", "PALETTE",
                                "INSTALLATION CHECK", "CONFIGURATION"};
const char* const kRegs[] = {"BX", "CX", "DX", "SI", "DI", "ES", "DS"};
const char kCategories[] = "BCDGKMNUVrsl-";
const char* const kFlags[] = {"", "", "", "U ", "u ", "P ", "C ", "UP "};

std::string hex2(unsigned v) {
  char b[3];
  std::snprintf(b, sizeof b, "%02X", v & 0xFF);
  return b;
}

std::string divider(char cat, unsigned intno, int ah, int al) {
  std::string d = "--------";
  d += cat;
  d += '-';
  d += hex2(intno);
  d += ah < 0 ? "--" : hex2(unsigned(ah));
  d += al < 0 ? "--" : hex2(unsigned(al));
  d.resize(45, '-');
  return d;
}

struct Gen {
  Rng rng;
  std::string eol = "\r\n";
  std::string out;
  unsigned table = 1;
  int last_int = -1;
  bool odd = false;

  void line(const std::string& s) { out += s + eol; }

  // A line of exactly `n` bytes (without its end) from `seed` text.
  static std::string sized(std::string seed, size_t n) {
    while (seed.size() < n) seed += " filler\\text\t";
    seed.resize(n);
    return seed;
  }

  void odd_line() {
    static const size_t kLengths[] = {0, 1, 7, 8, 9, 63, 64, 65, 125, 126, 127, 128, 129,
                                      253, 254, 255, 256, 257, 300, 400};
    size_t n = kLengths[rng.below(sizeof kLengths / sizeof kLengths[0])];
    switch (rng.below(16)) {
      case 0: line(sized("\tplain", n)); break;
      // A second piece, or the rest past 255, that looks like a divider or a title.
      case 1: line(sized("\tlong", 126) + "--------" + "-" + std::string(36, '-')); break;
      case 2: line(sized("long", 127) + "INT 21 - NOT A TITLE"); break;
      case 3: line(sized("x", n) + "\\\\"); break;
      case 4: line(divider('-', rng.below(256), int(rng.below(256)), -1)); break;  // no title after it
      case 5: line("INT 2F - a title line that follows no divider"); break;
      case 6: line(std::string(45, '-')); break;
      case 7: line(std::string(rng.below(2) ? "!" : ";") + sized("bang or semicolon\t", n)); break;
      case 8: out += sized("lone\rcarriage return", n) + eol; break;
      case 9: out += sized("two", n) + "\r\r\n"; break;
      case 10: out += sized("lf only", n) + "\n"; break;
      case 11: line(std::string("\t\t  \t")); break;
      case 12: line(std::string("----------ZZ") + std::string(33, '-')); break;
      case 13: line(sized("Notes:\tSeeAlso: AX=1234h,INT 99/AH=01h,#1234,\"quoted\"", n)); break;
      case 14: line(std::string("a NUL \0 byte", 13) + sized(" and more", n)); break;
      default: line(std::string(8, '-') + sized("stray", n)); break;
    }
  }

  void header() {
    line("Interrupt List, synthetic release for benchmarks       Last change 01/01/95");
    line("Generated text: every entry below is invented filler in the list's shape.");
    line("");
    line("@VOLUMES@");
    line("");
    for (const char* sec : {"OVERVIEW", "FLAGS", "CATEGORIES", "CATEGORYKEYS", "Section", "NOTES"}) {
      line(std::string("--------!---") + sec + std::string(33 - std::strlen(sec), '-'));
      if (!std::strcmp(sec, "OVERVIEW")) {
        for (unsigned i = 0; i < 256; ++i) line("INT " + hex2(i) + " - " + kSystems[i % 14]);
        continue;
      }
      for (int i = 0; i < 12; ++i)
        line("\t" + std::string(1, kCategories[i % 12]) + " - definition text number " +
             std::to_string(i) + ", " + std::string(1, char('a' + i)) + " - another one");
    }
  }

  void entry(unsigned intno, unsigned ah, unsigned al, bool by_ax) {
    bool first_of_int = int(intno) != last_int;
    last_int = int(intno);
    char cat = kCategories[rng.below(sizeof kCategories - 1)];
    std::string title = "INT " + hex2(intno) + " " + kFlags[rng.below(8)] + "- " +
                        kSystems[rng.below(14)] + " - " + kVerbs[rng.below(12)] + " " +
                        kObjects[rng.below(12)];
    if (first_of_int && rng.below(3) == 0) {
      // An entry without register lines opens many interrupts.
      line(divider(cat, intno, -1, -1));
      line("INT " + hex2(intno) + " - " + kSystems[rng.below(14)] + " - GENERAL NOTES");
      line("\tThis vector is shared by several products; see the entries below.");
      line("\tPath names appear as C:\\DIR\\FILE.EXT in several of them.");
    }
    line(divider(cat, intno, int(ah), by_ax ? int(al) : -1));
    line(title);
    if (by_ax) line("\tAX = " + hex2(ah) + hex2(al) + "h");
    else line("\tAH = " + hex2(ah) + "h");
    unsigned nregs = rng.below(4);
    for (unsigned i = 0; i < nregs; ++i)
      line(std::string("\t") + kRegs[rng.below(7)] + " = value " + std::to_string(rng.below(100)) +
           " (see #" + std::to_string(10000 + table).substr(1) + ")");
    line("Return:\tCF clear if successful");
    line("\t    AX = result code");
    line("\tCF set on error");
    if (rng.below(2)) {
      line("Notes:\tthis function is described for benchmark purposes only and its");
      line("\t  text is ordinary filler with a backslash \\ now and then");
      if (rng.below(8) == 0)
        line("\t" + std::string("an over-long line of filler text ") + std::string(150, 'x'));
      if (rng.below(6) == 0) line("\tbox characters \xDA\xC4\xBF \xB3 \xC0\xC4\xD9 and \x82\x85\x87");
    }
    line("SeeAlso: AH=" + hex2(ah + 1) + "h,AX=" + hex2(ah) + "01h,INT " + hex2(intno + 1) +
         "/AH=00h\"NEXT\"");
    if (rng.below(3) == 0) {
      line("");
      line("(Table " + std::to_string(10000 + table).substr(1) + ")");
      line("Values for status code:");
      unsigned rows = 3 + rng.below(6);
      for (unsigned r = 0; r < rows; ++r)
        line(" " + hex2(r) + "h\tdescription of value " + std::to_string(r));
      ++table;
    }
    if (odd && rng.below(3) == 0) odd_line();
  }
};

bool write_file(const std::string& path, const std::string& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

// First and last "INT xx/yy" named by divider lines in text[from, to).
std::string range(const std::string& text, size_t from, size_t to) {
  std::string first, last;
  for (size_t p = text.find("\n--------", from == 0 ? 0 : from - 1); p != std::string::npos && p < to;
       p = text.find("\n--------", p + 1)) {
    const char* d = text.data() + p + 1;
    if (d[8] == '!') continue;
    std::string key = "INT " + std::string(d + 10, 2) + (d[12] == '-' ? "" : "/" + std::string(d + 12, 2));
    if (first.empty()) first = key;
    last = key;
  }
  return first + " - " + last;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gen_list SIZE_MB OUTPUT [--lf] [--volumes N]\n");
    return 2;
  }
  double mb = std::atof(argv[1]);
  std::string output = argv[2];
  int volumes = 0;
  Gen g;
  for (int i = 3; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--lf")) g.eol = "\n";
    else if (!std::strcmp(argv[i], "--volumes") && i + 1 < argc) volumes = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) g.rng.s ^= std::strtoull(argv[++i], nullptr, 10) * 0x2545F4914F6CDD1Dull;
    else if (!std::strcmp(argv[i], "--odd")) g.odd = true;
  }
  if (g.rng.s == 0) g.rng.s = 1;
  if (volumes > 26) volumes = 26;  // INTERRUP.A to INTERRUP.Z
  size_t target = size_t(mb * 1024 * 1024);
  g.out.reserve(target + 4096);
  g.header();
  // About 560 bytes an entry; spread them over the (interrupt, AH, AL) space in order.
  size_t entries = target / 560 + 1;
  for (size_t i = 0; g.out.size() < target; ++i) {
    uint64_t key = (uint64_t(i) << 24) / entries;
    if (key >= (1u << 24)) key = (1u << 24) - 1;
    unsigned intno = unsigned(key >> 16), ah = unsigned(key >> 8) & 0xFF, al = unsigned(key) & 0xFF;
    g.entry(intno, ah, al, (intno & 1) != 0);
  }

  std::string& text = g.out;
  size_t mark = text.find("@VOLUMES@");
  // An end mark at some byte near the end of a file, text after it.
  auto end_mark = [&g](std::string& file) {
    if (g.odd) file.insert(file.size() - file.size() / 16 - g.rng.below(4096), "\x1A" "after the end" + g.eol);
  };
  if (volumes <= 0) {
    text.replace(mark, 9, "This list is one file, INTERRUP.LST.");
    end_mark(text);
    return write_file(output, text) ? 0 : 1;
  }
  // Cut points: at a line start, so every cut falls inside some entry.
  std::vector<size_t> cuts{0};
  for (int v = 1; v < volumes; ++v) cuts.push_back(text.find('\n', text.size() * v / volumes) + 1);
  cuts.push_back(text.size());
  std::string table = "The list is divided into these volumes:";
  for (int v = 0; v < volumes; ++v)
    table += g.eol + "\tINTERRUP." + char('A' + v) + "\t" + range(text, cuts[v], cuts[v + 1]);
  std::string head = text.substr(0, cuts[1]);
  head.replace(mark, 9, table);
  for (int v = 0; v < volumes; ++v) {
    std::string part = v == 0 ? head
                              : "Interrupt List, synthetic release, part " + std::to_string(v + 1) +
                                    g.eol + "Generated text for benchmarks." + g.eol +
                                    "See the first volume for the volume table." + g.eol +
                                    text.substr(cuts[v], cuts[v + 1] - cuts[v]);
    if (v == 1) end_mark(part);
    if (!write_file(output + "/INTERRUP." + char('A' + v), part)) return 1;
  }
  return 0;
}
