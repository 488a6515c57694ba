// Pellith: turns the predecessor gateway's NAMES.ZER and AREAS.ZER into USER.TXT and AREAS.TXT.
#pragma once

// Exit code when an output file cannot be created or written, or an input cannot be read.
constexpr int ListConverterIoError = 1;

// Exit code when Pellith is given an argument: it takes none, and converts nothing then.
constexpr int ListConverterUsage = 1;

// Writes what Pellith converts, from which files to which and where, to standard output.
void printListConverterUsage();

// Converts both lists in the current directory, each only when its input can be opened, and
// writes progress and errors to the console. An existing output list is kept as its backup
// (USER.BAK, AREAS.BAK) before it is replaced. The result is the exit code: 0, or
// ListConverterIoError after the first input or output error (a partly written list is kept).
int runListConverter();
