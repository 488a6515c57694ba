// The recent entries of input lines, kept per history id for the program's run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tui {

// How many entries one history id keeps; the oldest go first.
constexpr size_t HistoryLimit = 20;

// Records a text for the id, as its most recent entry; an equal older entry is dropped, and an
// empty text is not recorded.
void HistoryAdd(uint8_t id, std::string_view text);
// The entries of the id, the most recent first.
const std::vector<std::string>& HistoryEntries(uint8_t id);
// Forgets every entry of every id.
void HistoryClear();

}  // namespace tui
