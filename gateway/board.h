// The board rule: which Fido area a ZConnect board stands for.
#pragma once

#include <string>
#include <string_view>

// The Fido area tag of a board; true when the board lies under the fidobretter prefix.
[[nodiscard]] bool convertBoard(std::string_view board, std::string& areaTag);
