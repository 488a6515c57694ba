// The line reader of the configuration file and the list files.
#pragma once

#include <cstddef>
#include <string>

#include "platform/buffered_file.h"

// The characters of a key or a value that the configuration and the lists keep.
constexpr size_t MaxLineField = 499;

// Result of readKeyValueLine.
enum class LineResult { Setting = 0, EndOfFile = 1, NoSeparator = 2 };

// Where the last line read stands, for the messages about it.
struct LinePlace {
    unsigned number = 0;     // of the physical line, from 1; 0 before the first line
    std::string text;        // the line as read, without its line end
    bool endedLine = false;  // the last piece read ended its physical line
};

// The reader below, which also keeps `place` up to date with the line it returns (a Setting or the
// line without separator). `place` must be the same record for every line of the file.
LineResult readKeyValueLine(platform::InputFile& file, std::string& key, std::string& value,
                            size_t size, LinePlace& place);

// Reads the next setting line of a text file: blank and comment lines (';' or '#') are passed
// over, physical lines longer than 899 characters are read as several lines, a Ctrl-Z byte ends
// the file. Key and value are cut to `size` characters and stripped of surrounding blanks/tabs.
[[nodiscard]] LineResult readKeyValueLine(platform::InputFile& file, std::string& key,
                                          std::string& value, size_t size);
