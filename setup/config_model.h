// How the setup program reads the configuration file into its two settings records and what it
// writes back: its own lines, one per key, followed by the lines it kept without understanding.
// A field left as it was read writes its key's line as the file held it (or no line where the
// file had none), so an OK without changes keeps what the converters read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "setup/settings.h"

// What became of one configuration line.
enum class LineUse {
    Skipped,  // empty or a comment (';' or '#' first): neither used nor kept
    Used,     // one of the setup's keys or flags: its value is in the records
    Kept,     // any other line, "map" lines and lines without '=' among them
};

// What reading the file found, besides the values: the records as read (to see what a dialog
// changed) and, for each key of ConfigKeys, whether a line named it and the whole value of its
// last line.
struct ConfigRead {
    GeneralSettings general;
    PathSettings paths;
    std::array<bool, ConfigKeyCount> present{};
    std::array<std::string, ConfigKeyCount> lineValue;
    // A NoPoints line stands among the kept lines, in its place against the map lines.
    bool noPointsKept = false;
    // Lines that named a key or flag of the setup.
    size_t knownLines = 0;
    // A file just created: every field counts as changed and is written.
    bool fresh = false;
};

// The records with the values the converters use where the file names nothing.
ConfigRead DefaultConfigRead();

// Applies one line that has been through TrimConfigLine to `read`. A key or flag is compared
// without regard to letter case, aliases included; a value longer than its field is cut. For
// a kept line `kept` receives the text to keep: the line itself, or for the first NoPoints line
// the setup's own spelling of it, which stays in its place among the map lines it governs.
LineUse ApplyConfigLine(std::string_view trimmedLine, ConfigRead& read, std::string& kept);

// The MaxLen value as the setup reads it: cut before a '.' that is not its first character,
// then a decimal number with optional leading blanks and sign; 0 for anything else, a number
// outside the 32-bit range included.
int32_t ReadMaxLen(std::string_view value);

// The setup's own lines, each ended by CR LF: the key lines 1 to 13 of the key table, the flag
// lines, then the key lines 15 to 20. A field that holds what was read writes the file's line
// (none when the file had none); a changed one writes its value, leaving out the optional keys
// whose field is empty.
std::string SettingsLines(const GeneralSettings& general, const PathSettings& paths,
                          const ConfigRead& read);

// False for a kept line that the new settings drop: the kept NoPoints line once point
// remapping is switched on, and a line the converters read as a key whose field was changed
// ("Origin: text", with their ':'), which would override the setup's line.
bool KeepsLine(std::string_view keptLine, const GeneralSettings& general, const PathSettings& paths,
               const ConfigRead& read);
