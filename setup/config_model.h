// How the setup program reads the configuration file into its two settings records and what it
// writes back: its own lines, one per key, followed by the lines it kept without understanding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "setup/settings.h"

// What became of one configuration line.
enum class LineUse {
    Skipped,  // empty or a comment (';' or '#' first): neither used nor kept
    Used,     // one of the setup's keys: its value is in the records (or it named no flag)
    Kept,     // any other line, "map" lines and lines without '=' among them
};

// Applies one line that has been through TrimConfigLine to the records. A key is compared
// without regard to code page 437 letter case; a value longer than its field is cut.
LineUse ApplyConfigLine(std::string_view trimmedLine, GeneralSettings& general,
                        PathSettings& paths);

// The MaxLen value as the setup reads it: cut before a '.' that is not its first character,
// then a decimal number with optional leading blanks and sign; 0 for anything else, a number
// outside the 32-bit range included.
int32_t ReadMaxLen(std::string_view value);

// The setup's own lines, each ended by CR LF: the key lines 1 to 13 of the key table, the flag
// lines, then the key lines 15 to 20, leaving out the optional keys whose field is empty.
std::string SettingsLines(const GeneralSettings& general, const PathSettings& paths);
