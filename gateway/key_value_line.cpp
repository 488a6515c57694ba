// The line reader of the configuration file and the list files.
#include "gateway/key_value_line.h"

#include "gateway/text.h"

namespace {

// A physical line is read in pieces of at most this many characters, each taken as a line.
constexpr size_t MaxPiece = 899;
constexpr char CtrlZ = 26;

// Reads the next piece: up to MaxPiece bytes, ending behind the first LF. A Ctrl-Z byte is left
// unread, so that it ends the file for this call and every later one. False when nothing was left.
bool readPiece(platform::InputFile& file, std::string& piece) {
    piece.clear();
    while (piece.size() < MaxPiece) {
        std::string_view chunk = file.buffered();
        if (chunk.empty()) {
            break;
        }
        chunk = chunk.substr(0, MaxPiece - piece.size());
        const size_t stop = chunk.find_first_of("\n\x1A");
        if (stop == std::string_view::npos) {
            piece.append(chunk);
            file.skip(chunk.size());
            continue;
        }
        const bool endOfFile = chunk[stop] == CtrlZ;
        const size_t taken = endOfFile ? stop : stop + 1;
        piece.append(chunk.substr(0, taken));
        file.skip(taken);
        break;
    }
    return !piece.empty();
}

// The text of a piece: up to its first LF, then up to its first CR. A NUL byte ends the text as
// well, as it ended the string of a C buffer.
std::string_view lineText(std::string_view piece) {
    return piece.substr(0, piece.find_first_of(std::string_view("\n\r\0", 3)));
}

std::string trimmedCopy(std::string_view text, size_t size) {
    text = text.substr(0, size);
    while (!text.empty() && isBlankOrTab(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

}  // namespace

LineResult readKeyValueLine(platform::InputFile& file, std::string& key, std::string& value,
                            size_t size) {
    LinePlace unused;
    return readKeyValueLine(file, key, value, size, unused);
}

LineResult readKeyValueLine(platform::InputFile& file, std::string& key, std::string& value,
                            size_t size, LinePlace& place) {
    std::string piece;
    for (;;) {
        // A piece that does not begin a physical line continues the one before.
        const bool newLine = place.number == 0 || place.endedLine;
        if (!readPiece(file, piece)) {
            return LineResult::EndOfFile;
        }
        place.endedLine = piece.back() == '\n';
        if (newLine) {
            ++place.number;
        }
        std::string_view text = lineText(piece);
        place.text = std::string(text);
        while (!text.empty() && isBlankOrTab(text.front())) {
            text.remove_prefix(1);
        }
        if (text.empty() || text.front() == ';' || text.front() == '#') {
            continue;
        }
        const size_t separator = text.find_first_of("=:");
        if (separator == std::string_view::npos) {
            return LineResult::NoSeparator;
        }
        std::string_view rest = text.substr(separator + 1);
        while (!rest.empty() && isBlankOrTab(rest.front())) {
            rest.remove_prefix(1);
        }
        key = trimmedCopy(text.substr(0, separator), size);
        value = trimmedCopy(rest, size);
        return LineResult::Setting;
    }
}
