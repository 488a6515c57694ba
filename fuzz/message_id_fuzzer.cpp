// Fuzzes convertMessageId and decodeEscapes: the input is an area tag, a line feed, and the
// ZConnect id (no line feed: netmail with an empty area tag).
#include <string>

#include "converter/message_id.h"
#include "fuzz/fuzz_support.h"
#include "gateway/config.h"

namespace {

// The longest id a header holds and the longest Fido id made of it: '"<' id '>" ' and 8 digits.
constexpr size_t IdLimit = 98;
constexpr size_t FidoIdLimit = 111;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::asText(data, size);
    const size_t lineFeed = input.find('\n');
    const std::string_view areaTag =
        lineFeed == std::string_view::npos ? std::string_view() : input.substr(0, lineFeed);
    const std::string_view id =
        lineFeed == std::string_view::npos ? input : input.substr(lineFeed + 1);

    const std::string fidoId = convertMessageId(areaTag, id);
    FUZZ_CHECK(fidoId.empty() == (id.substr(0, 7) == "NOMSGID"), "empty id for '%.*s'",
               static_cast<int>(id.size()), id.data());
    if (id.size() <= IdLimit) {
        FUZZ_CHECK(fidoId.size() <= FidoIdLimit, "Fido id of %zu characters", fidoId.size());
    }

    std::string decoded(id);
    decodeEscapes(decoded);
    FUZZ_CHECK(decoded.size() <= id.size(), "decoding grew the text");
    return 0;
}
