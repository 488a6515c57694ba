// Line-by-line reading of a code page 437 text file into strings of limited length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file.h"

// Reads lines that end with LF or CR LF (the CR is not part of the line). A line longer than the
// limit contributes only its first `limit` characters; the rest of it is skipped. With
// `ctrlZEnds`, a Ctrl-Z byte (26) ends the file as the physical end does.
class TextLineReader {
public:
    TextLineReader(size_t limit, bool ctrlZEnds) : limit_(limit), ctrlZEnds_(ctrlZEnds) {}

    // Opens the file for reading; false when it cannot be opened or is a directory.
    [[nodiscard]] bool Open(std::string_view path);
    // Reads an open file (one this program has just written, say) from its start; false when
    // it is not open or cannot be rewound.
    [[nodiscard]] bool Open(platform::FileHandle file);
    void Close() { (void)file_.close(); }  // read only: a failed close loses nothing

    // Reads the next line into `line`; at the end of the file the line is empty.
    void ReadLine(std::string& line);
    // True when no character is left before the end of the file (or a read error).
    bool AtEnd();
    // True once reading has failed; from then on the file reads as ended.
    bool Failed() const { return failed_; }

private:
    // The next byte (0 to 255) without consuming it, or -1 at the end.
    int Peek();

    platform::FileHandle file_;
    size_t limit_;
    bool ctrlZEnds_;
    bool ended_ = false;
    bool failed_ = false;
    char buffer_[4096];
    size_t next_ = 0;
    size_t end_ = 0;
};
