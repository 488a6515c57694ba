// The board rule: a board's own row in the area list, else its name under the Fido board prefix,
// else the board name itself.
#include "gateway/board.h"

#include <algorithm>

#include "gateway/config.h"
#include "gateway/letter_case.h"
#include "gateway/lists.h"
#include "gateway/text.h"

namespace {

constexpr size_t AreaTagLimit = 99;

}  // namespace

bool convertBoard(std::string_view board, std::string& areaTag) {
    const std::string& prefix = gatewayConfig.fidobretter;
    const bool underPrefix = platform::startsWithIgnoringCase(board, prefix);
    if (const AreaEntry* row = findAreaForBoard(board)) {
        areaTag = row->fidoArea;
    } else if (underPrefix) {
        areaTag = std::string(board.substr(prefix.size()));
        if (gatewayConfig.convertdot) {
            std::replace(areaTag.begin(), areaTag.end(), '_', '.');
        }
    } else {
        areaTag = std::string(board);
    }
    cutTo(areaTag, AreaTagLimit);
    upperCaseCp437(areaTag);
    return underPrefix;
}
