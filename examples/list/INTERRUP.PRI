What is an interrupt?                                      Sample primer

An interrupt is a way for a program or a piece of hardware to call a routine
whose address is kept in a table at the bottom of memory.  Each of the 256
interrupt numbers has a four-byte entry (segment and offset) in that table.

A program calls an interrupt with the INT instruction, for example
	MOV AH,30h
	INT 21h
which asks DOS for its version number.  The values loaded into registers
before the INT select the function; these are the lines beginning with a tab
and a register name in each entry of the list.

Hardware interrupts arrive from the interrupt controller at any time; the
processor itself raises interrupts 00h to 06h on certain errors.
