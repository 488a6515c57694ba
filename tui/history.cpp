// Per-id lists of recent input-line entries.
#include "tui/history.h"

#include <algorithm>
#include <array>

namespace tui {

namespace {

// Keeps one list for each of the 256 values of a uint8_t id, so indexing needs no range check; the
// lists are created at first use.
std::array<std::vector<std::string>, 256>& Lists() {
    static std::array<std::vector<std::string>, 256> lists;
    return lists;
}

}  // namespace

void HistoryAdd(uint8_t id, std::string_view text) {
    if (text.empty()) {
        return;
    }
    std::vector<std::string>& list = Lists()[id];
    // Erasing equal entries first moves a repeated text to the front instead of listing it twice.
    list.erase(std::remove(list.begin(), list.end(), text), list.end());
    list.insert(list.begin(), std::string(text));
    if (list.size() > HistoryLimit) {
        list.resize(HistoryLimit);
    }
}

const std::vector<std::string>& HistoryEntries(uint8_t id) {
    return Lists()[id];
}

void HistoryClear() {
    for (std::vector<std::string>& list : Lists()) {
        list.clear();
    }
}

}  // namespace tui
