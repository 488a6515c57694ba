// Dunmarr: runs one converter once for every file waiting in the incoming directory.
#pragma once

// Runs the dispatcher with the program's command line: argv[1] is "Z" (Fido to ZConnect) or
// "F" (ZConnect to Fido) in either case. Reads FILEINDIR, DONEDIR and BADDIR from KESTRUNE.CFG
// in the current directory, takes the exclusive lock on dunmarr.lck there (waiting while
// another Dunmarr holds it; held until the last move), lists the plain files of FILEINDIR once
// (names beginning with '.' are passed over) and starts the converter with the path of each,
// waiting for each; then moves the file by the converter's exit code (spool_result.h) or leaves it,
// with one console line. The result is the exit code: 3 when the configuration or FILEINDIR cannot
// be read (nothing run), 1 when a converter ended with anything but 0 or 24, could not be started,
// or a move failed, else 0.
int runDispatcher(int argc, char** argv);
