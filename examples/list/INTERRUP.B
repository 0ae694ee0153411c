Interrupt List, Release 12, part 2 of 2                       Last change 03/14/95
This sample compilation is Copyright (c) 1995 The Sample List Project.
--------D-214B00-----------------------------
INT 21 - DOS 2+ - "EXEC" - LOAD AND/OR EXECUTE PROGRAM
	AX = 4B00h
	DS:DX -> ASCIZ program name (must include extension)
	ES:BX -> parameter block (see #0006)
Return:	CF clear if successful
	CF set on error, AX = error code (01h,02h,05h,08h,0Ah,0Bh)
Note:	the command tail is passed as in "C:\UTIL\PROG.EXE /A /B"
SeeAlso: AX=4B01h,AX=4B03h,AH=4Ch,INT 2F/AX=AE00h"SHELL"

Format of EXEC parameter block for AL=00h:
Offset	Size	Description	(Table 0006)
 00h	WORD	segment of environment to copy for child process
 02h	DWORD	pointer to command tail to be copied into child's PSP
 06h	DWORD	pointer to first FCB
--------D-214C-------------------------------
INT 21 - DOS 2+ - "EXIT" - TERMINATE WITH RETURN CODE
	AH = 4Ch
	AL = return code
Return:	never returns
SeeAlso: AH=4Dh,INT 20,INT 22
--------D-2159--BX0000-----------------------
INT 21 - DOS 3.0+ - GET EXTENDED ERROR INFORMATION
	AH = 59h
	BX = 0000h
Return:	AX = extended error code (see #0007)
	BH = error class
	BL = recommended action
SeeAlso: AH=59h/BX=0001h

(Table 0007)
Values for DOS extended error code:
 0001h	function number invalid
 0002h	file not found
 0003h	path not found
--------D-2160-------------------------------
INT 21 U - DOS 3.0+ - "TRUENAME" - CANONICALIZE FILENAME OR PATH
	AH = 60h
	DS:SI -> ASCIZ filename or path
	ES:DI -> 128-byte buffer for canonicalized name
Return:	CF clear if successful
	    ES:DI buffer holds a name such as "\\SERVER\SHARE\DIR\FILE.EXT"
Note:	a name like "A:\.\SUB\..\FILE" comes back as "A:\FILE"
SeeAlso: AH=59h/BX=0000h
--------D-22---------------------------------
INT 22 - DOS 1+ - PROGRAM TERMINATION ADDRESS
Desc:	specifies the address of the routine which is to be given control
	  after a program is terminated
Note:	this vector is restored from the PSP when the program ends
SeeAlso: INT 20,INT 21/AH=4Ch
--------D-25---------------------------------
INT 25 - DOS 1+ - ABSOLUTE DISK READ (except partitions > 32M)
	AL = drive number (00h = A:, 01h = B:, etc)
	CX = number of sectors to read
	DX = starting logical sector number
	DS:BX -> buffer for data
Return:	CF clear if successful
Note:	the original flags are left on the stack
SeeAlso: INT 13/AH=02h
--------D-2F1600-----------------------------
INT 2F - MULTIPLEX - MS WINDOWS - WINDOWS ENHANCED MODE INSTALLATION CHECK
	AX = 1600h
Return:	AL = 00h if neither 386 enhanced mode nor Windows/386 2.x running
	AL = 80h if neither 386 enhanced mode nor Windows/386 2.x running
	AL = major version otherwise
SeeAlso: AX=1680h
--------D-2F1680-----------------------------
INT 2F - MULTIPLEX - MS WINDOWS, DPMI - RELEASE CURRENT VM TIME-SLICE
	AX = 1680h
Return:	AL = 00h if the call is supported
	AL = 80h (no change) if the call is not supported
SeeAlso: AX=1600h
--------U-2FAE00-----------------------------
INT 2F	- MULTIPLEX - SHELL - INSTALLABLE COMMAND INSTALLATION CHECK
	AX = AE00h
	DX = FFFFh
	DS:BX -> command line
Return:	AL = FFh if this command is a resident extension
Note:	this title line has a tab after the interrupt number, a shape that
	  some tools do not expect
SeeAlso: INT 21/AX=4B00h
--------U-2FB7-------------------------------
INT 2F - MULTIPLEX - APPEND - INSTALLATION CHECK
	AX = B700h
Return:	AL = 00h not installed
	AL = FFh installed
SeeAlso: AX=AE00h
--------G-3300-------------------------------
INT 33 - MS MOUSE - RESET DRIVER AND READ STATUS
	AX = 0000h
Return:	AX = status
	    0000h hardware/driver not installed
	    FFFFh hardware/driver installed
	BX = number of buttons
SeeAlso: AX=0003h
--------G-3303-------------------------------
INT 33 - MS MOUSE - RETURN POSITION AND BUTTON STATUS
	AX = 0003h
Return:	BX = button status (see #0008)
	CX = column
	DX = row

Bitfields for mouse button status:
Bit(s)	Description	(Table 0008)
 0	left button pressed
 1	right button pressed
 2	middle button pressed
--------M-67DE00-----------------------------
INT 67 P - Virtual Control Program Interface - INSTALLATION CHECK
	AX = DE00h
Return:	AH = 00h if installed
	    BX = interface version number
	AH nonzero if not installed
Note:	call this only after the EMS driver is known to be present
--------r-F1---------------------------------
INT F1 - reserved for user interrupt
Note:	interrupts F1h through FFh are free for programs to use
--------r-FF---------------------------------
INT FF - no known uses
Note:	some programs use this vector to pass data rather than to call code
SeeAlso: INT F1
