// The checks of the listing run: whether the directories and log files of the loaded
// configuration can be used, so that a set-up error shows before the first file is converted.
#pragma once

// Warns on the console for each configured directory that is missing, no directory or not
// writable (FileInDir: not readable), and for each log file that cannot be created. True when
// there was nothing to warn about.
bool checkConfiguredPaths();
