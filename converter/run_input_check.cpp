// The plausibility check of Orlivan's input.
#include "converter/run_input_check.h"

#include "gateway/packet_signature.h"

namespace {

bool isHeaderNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

}  // namespace

bool mayBeZcBuffer(std::string_view firstBytes) {
    if (firstBytes.empty()) {
        return true;
    }
    if (beginsLikeFidoPacket(firstBytes)) {
        return false;
    }
    // Without a line feed, find gives npos and substr keeps all the bytes.
    const std::string_view line = firstBytes.substr(0, firstBytes.find('\n'));
    // Searches the whole line, since the loop below returns at the first colon and would miss a
    // NUL in the value.
    if (line.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t nameLength = 0;
    for (const char c : line) {
        if (c == ':') {
            // "ABS:" passes with a count of 3; "\r:" counts 0 and is refused.
            return nameLength > 0;
        }
        if (c != '\r') {
            if (!isHeaderNameCharacter(c)) {
                return false;
            }
            ++nameLength;
        }
    }
    // No colon was met; a blank first line ends here too.
    return false;
}
