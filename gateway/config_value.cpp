// Trimming and looking up configuration lines.
#include "gateway/config_value.h"

#include <algorithm>

#include "gateway/text_line_reader.h"
#include "gateway/upper_case_437.h"
#include "platform/path.h"

namespace {

// One pass of trimming with the character c, repeated until neither rule applies. Positions
// are those of the first c and of the first '='.
void TrimPass(std::string& line, char c) {
    for (;;) {
        const size_t p = line.find(c);
        if (p == std::string::npos) {
            return;
        }
        const size_t e = line.find('=');
        // The character right after the '=', or the first one when there is no '='.
        const size_t after = e == std::string::npos ? 0 : e + 1;
        if ((after < line.size() && line[after] == c) || (e != std::string::npos && p < e)) {
            line.erase(p, 1);
        } else {
            return;
        }
    }
}

}  // namespace

void TrimConfigLine(std::string& line) {
    TrimPass(line, ' ');
    TrimPass(line, '\t');
}

bool SplitConfigLine(std::string_view line, std::string_view& key, std::string_view& value) {
    const size_t e = line.find('=');
    if (e == std::string_view::npos) {
        return false;
    }
    key = line.substr(0, e);
    value = line.substr(e + 1);
    return true;
}

std::string ReadConfigValue(std::string_view fileName, std::string_view key) {
    TextLineReader reader(MaxConfigLineLength, false);
    if (!reader.Open(fileName)) {
        return {};
    }
    const std::string wanted = UpperCase437(key);
    std::string line;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        TrimConfigLine(line);
        std::string_view lineKey;
        std::string_view value;
        if (SplitConfigLine(line, lineKey, value) && UpperCase437(lineKey) == wanted) {
            return std::string(value.substr(0, MaxConfigValueLength));
        }
    }
    return {};
}

std::string ReadDirectoryValue(std::string_view fileName, std::string_view key) {
    constexpr size_t MaxDirectoryLength = 79;
    std::string value = ReadConfigValue(fileName, key);
    value.resize(std::min(value.size(), MaxDirectoryLength));
    if (!value.empty() && !platform::endsWithSeparator(value)) {
        value += '\\';
    }
    return value;
}
