// Value helpers of the configuration: list values and directories.
#include "gateway/config_values.h"

namespace {

constexpr size_t MaxWords = 9;

bool isWordSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}

}  // namespace

void splitWords(std::string_view value, std::vector<std::string>& words) {
    words.clear();
    size_t pos = 0;
    while (pos < value.size() && words.size() < MaxWords) {
        const size_t start = pos;
        while (pos < value.size() && !isWordSeparator(value[pos])) {
            ++pos;
        }
        words.emplace_back(value.substr(start, pos - start));
        while (pos < value.size() && isWordSeparator(value[pos])) {
            ++pos;
        }
    }
}

void appendBackslash(std::string& directory) {
    if (!directory.empty() && directory.back() != '/' && directory.back() != '\\') {
        directory += '/';
    }
}
