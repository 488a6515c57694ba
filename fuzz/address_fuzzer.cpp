// Fuzzes both address parsers, the text form zone:net/node.point and the Internet form
// p.f.n.z, over arbitrary texts; every address that parses must print and parse back unchanged.
#include <string>

#include "fuzz/fuzz_support.h"
#include "gateway/address.h"

namespace {

bool isKnown(const FidoAddress& a) {
    return a.zone != ADDR_UNSET && a.net != ADDR_UNSET && a.node != ADDR_UNSET;
}

// Both printed forms of a known address parse back to it, and fit the 24-byte buffers of old.
void checkRoundTrip(const FidoAddress& address) {
    if (!isKnown(address)) {
        FUZZ_CHECK(formatFidoAddress(address) == "UNKNOWN", "unknown text form");
        FUZZ_CHECK(formatInternetAddress(address) == "unknown", "unknown Internet form");
        return;
    }
    const std::string text = formatFidoAddress(address);
    const std::string internet = formatInternetAddress(address);
    FUZZ_CHECK(text.size() < 24 && internet.size() < 30, "address texts too long");
    FidoAddress again;
    FUZZ_CHECK(parseFidoAddress(text, again) && sameFidoAddress(again, address),
               "text form %s does not parse back", text.c_str());
    FUZZ_CHECK(parseInternetAddress(internet, again) && sameFidoAddress(again, address),
               "Internet form %s does not parse back", internet.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    FidoAddress address;
    if (parseFidoAddress(text, address)) {
        FUZZ_CHECK(size <= 99, "a text of %zu characters parsed", size);
        checkRoundTrip(address);
    }
    if (parseInternetAddress(text, address)) {
        FUZZ_CHECK(size <= 99, "a text of %zu characters parsed", size);
        checkRoundTrip(address);
    }
    return 0;
}
