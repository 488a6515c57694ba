// Message-id conversion between ZConnect ids and Fido MSGID/REPLY texts.
#include "converter/message_id.h"

#include <algorithm>
#include <optional>

#include "gateway/config.h"
#include "gateway/crc32.h"
#include "gateway/text.h"
#include "platform/number_text.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// "origin serial" for an id that carries a gated Fido MSGID: MSGID_<escaped origin>_<serial>
// at the FidoNet domain; none for every other id.
std::optional<std::string> gatedFidoId(std::string_view id) {
    // Most ids fail on the prefix; testing it first spares looking for the host.
    if (id.substr(0, 6) != "MSGID_" && id.substr(0, 6) != "MSGID-") {
        return std::nullopt;
    }
    const size_t at = id.rfind('@');
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view local = id.substr(0, at);
    const std::string_view host = id.substr(at + 1);
    const std::string_view domain = std::string_view(gatewayConfig.fidodomain).substr(1);
    if (!platform::equalIgnoringCase(host, domain) ||
        (local.substr(0, 6) != "MSGID_" && local.substr(0, 6) != "MSGID-")) {
        return std::nullopt;
    }
    const std::string_view rest = local.substr(6);
    const size_t underscore = rest.rfind('_');
    if (underscore == std::string_view::npos || rest.size() - underscore - 1 > 8) {
        return std::nullopt;
    }
    std::string origin(rest.substr(0, underscore));
    decodeEscapes(origin);
    return origin + " " + std::string(rest.substr(underscore + 1));
}

}  // namespace

void decodeEscapes(std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            result += text[i];
            continue;
        }
        if (i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            result += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        }
    }
    text = std::move(result);
}

void convertMessageId(std::string_view areaTag, std::string_view zcId, std::string& out) {
    out.clear();
    if (zcId.substr(0, 7) == "NOMSGID") {
        return;
    }
    if (auto gated = gatedFidoId(zcId)) {
        out = std::move(*gated);
        return;
    }
    // The serial is the CRC of the id in angle brackets followed by the area tag.
    uint32_t crc = crc32("<");
    crc = crc32(zcId, crc);
    crc = crc32(">", crc);
    crc = crc32(areaTag, crc);
    const bool quoted =
        std::any_of(zcId.begin(), zcId.end(), [](char c) { return c == ' ' || c == '"'; });
    out += quoted ? "\"<" : "<";
    // The id as a C string: a NUL would end it.
    out += untilNul(zcId);
    out += quoted ? ">\" " : "> ";
    platform::appendHex(out, crc, 8);
}

std::string convertMessageId(std::string_view areaTag, std::string_view zcId) {
    std::string id;
    convertMessageId(areaTag, zcId, id);
    return id;
}
