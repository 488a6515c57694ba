// Pellith: turns the predecessor gateway's NAMES.ZER and AREAS.ZER into USER.TXT and AREAS.TXT.
#pragma once

// Exit code when an output file cannot be created or written, or an input cannot be read.
constexpr int ListConverterIoError = 1;

// Converts both lists in the current directory, each only when its input can be opened, and
// writes progress and errors to the console. The result is the exit code: 0, or
// ListConverterIoError after the first input or output error (a partly written list is kept).
int runListConverter();
