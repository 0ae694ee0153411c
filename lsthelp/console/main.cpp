// lsthelpc [INPUT [OUTPUT]]: converts one interrupt list file into help
// source with SeeAlso links, asking at the console for missing names.
#include "lsthelp/console/console_front_end.h"

int main(int argc, char** argv) {
  lsthelp::ConsoleFrontEnd front_end(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "");
  return lsthelp::RunConversion(front_end);
}
