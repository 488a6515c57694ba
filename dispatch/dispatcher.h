// Dunmarr: runs one converter once for every file waiting in the incoming directory.
#pragma once

// Runs the dispatcher with the program's command line: argv[1] is "Z" (Fido to ZConnect) or
// "F" (ZConnect to Fido) in either case. Reads FILEINDIR from KESTRUNE.CFG in the current
// directory and starts the converter with the path of each plain file found there, waiting for
// each. Messages go to the console. The result is the exit code, always 0.
int runDispatcher(int argc, char** argv);
