# Writes a list of `entries` entries in the shape of the interrupt list:
# a header, then entries of about a dozen lines each, the interrupt number
# changing every 40 entries, with tabs, long lines and a few functions per
# interrupt that have register values. Usage: awk -v entries=N -f gen_list.awk
BEGIN {
  srand(1);
  printf "Interrupt List, generated for benchmarks\r\n\r\n";
  for (i = 0; i < 40; i++) printf "header line %d of the generated list, with some words in it\r\n", i;
  for (e = 0; e < entries; e++) {
    intr = int(e / 40) % 256;
    ah = e % 256;
    key = sprintf("%02X%02X", intr, ah);
    if (e % 7 == 3) key = key "--BX" sprintf("%04X", e % 65536);
    cat = substr("DBVKMN-", e % 7 + 1, 1);
    line = "--------" cat "-" key;
    while (length(line) < 45) line = line "-";
    printf "%s\r\n", line;
    printf "INT %02X - GENERATED - FUNCTION %04X - DOES SOMETHING USEFUL\r\n", intr, e % 65536;
    printf "\tAH = %02Xh\r\n\tDS:DX -> ASCIZ name of the thing to work on\r\n", ah;
    printf "Return:\tCF clear if successful\r\n\t    AX = handle\r\n\tCF set on error\r\n\t    AX = error code (see #01680)\r\n";
    printf "Notes:\tthis is a generated entry whose text only fills the list to a size that\r\n";
    printf "\t  matters for timing; it says nothing about any real interrupt call at all\r\n";
    printf "\tthe second note holds a longer line with more words so that lines vary in length a bit more\r\n";
    printf "SeeAlso: AH=%02Xh,AH=%02Xh,INT 2F/AX=1600h\r\n", (ah + 1) % 256, (ah + 2) % 256;
  }
}
