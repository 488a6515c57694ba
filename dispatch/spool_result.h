// What Dunmarr does with a spool file once its converter has ended: the file goes by the
// converter's exit code to DoneDir, to BadDir, or stays for the next run.
#pragma once

#include <string>

// Where a file goes after its converter ended.
enum class SpoolDestination { Done, Bad, Stay };

// 0: converted (Done). 20 (damaged) and 25 (not for this gateway): Bad, since no later run can
// convert it. Anything else stays: 24 is the other direction's file, and 3, 21, 22, 23, a signal
// or a converter that did not start may go well next time.
SpoolDestination destinationOf(int exitCode);

// True when the exit code asks for the operator: anything but 0 and 24.
bool isRunFailure(int exitCode);

// Moves `hostFile` into the directory `hostDirectory` (ending with '/') by rename, never
// replacing anything: a taken name gets a suffix ".1", ".2", ... Sets `target` to the new path.
// False when the file could not be moved (it stays where it was).
bool moveWithoutReplacing(const std::string& hostFile, const std::string& hostDirectory,
                          std::string& target);

// True when the two directory values (DOS or host form) name one existing directory.
bool isSameDirectory(const std::string& first, const std::string& second);
