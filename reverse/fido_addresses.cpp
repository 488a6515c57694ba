// Sender and destination addresses of Fido messages.
#include "reverse/fido_addresses.h"

#include "gateway/config.h"
#include "gateway/lists.h"
#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "reverse/fido_ids.h"

namespace {

// The n-th blank-separated word of a text, or empty.
std::string_view wordOf(std::string_view text, size_t n) {
    size_t pos = 0;
    for (size_t i = 0;; ++i) {
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos) {
            return {};
        }
        const size_t end = std::min(text.find(' ', pos), text.size());
        if (i == n) {
            return text.substr(pos, end - pos);
        }
        pos = end;
    }
}

// A point kludge's value (FMPT, TOPT): its decimal number when that is a point, otherwise unset.
uint16_t pointOfKludge(const FidoText& text, KludgeKind kind) {
    const std::optional<std::string_view> value = findKludge(text, kind);
    if (!value) {
        return ADDR_UNSET;
    }
    const std::string_view digits = wordOf(*value, 0);
    uint32_t point = 0;
    for (char c : digits) {
        if (c < '0' || c > '9' || point > 0xFFFF) {
            return ADDR_UNSET;
        }
        point = point * 10 + static_cast<uint32_t>(c - '0');
    }
    return digits.empty() || point == 0 || point >= ADDR_UNSET ? ADDR_UNSET
                                                               : static_cast<uint16_t>(point);
}

// The n-th address of the INTL kludge (0: destination, 1: origin) when it parses.
std::optional<FidoAddress> intlAddress(const FidoText& text, size_t n) {
    const std::optional<std::string_view> value = findKludge(text, KludgeKind::Intl);
    FidoAddress address;
    if (!value || !parseFidoAddress(wordOf(*value, n), address)) {
        return std::nullopt;
    }
    return address;
}

FidoAddress packedAddress(uint16_t zone, uint16_t net, uint16_t node) {
    return FidoAddress{zone, net, node, ADDR_UNSET};
}

std::optional<FidoAddress> echomailOrigin(const FidoText& text, uint16_t zone) {
    if (auto address = parseLooseFidoAddress(text.originAddress, zone)) {
        return address;
    }
    if (const std::optional<std::string_view> msgId = findKludge(text, KludgeKind::Msgid)) {
        if (const std::optional<FtnId> id = splitFtnId(*msgId)) {
            return parseLooseFidoAddress(id->origin, zone);
        }
    }
    return std::nullopt;
}

}  // namespace

bool isOwnAddress(const FidoAddress& address) {
    const auto& own = gatewayConfig.zcboxaddress;
    for (size_t i = 0; i < own.size() && own[i].zone != 0; ++i) {
        if (sameNodeOrPoint(address, own[i])) {
            return true;
        }
    }
    return false;
}

std::optional<FidoAddress> parseLooseFidoAddress(std::string_view text, uint16_t defaultZone) {
    text = text.substr(0, text.find('@'));
    std::string full;
    if (text.find(':') == std::string_view::npos) {
        full = std::to_string(defaultZone) + ":";
    }
    full += text;
    FidoAddress address;
    if (!parseFidoAddress(full, address)) {
        return std::nullopt;
    }
    if (address.point == 0) {
        address.point = ADDR_UNSET;
    }
    return address;
}

FidoAddress fidoOriginAddress(const PackedFidoMessage& message, const PacketInfo& info,
                              const FidoText& text) {
    const uint16_t zone = info.origin.zone;
    if (text.isEchomail) {
        return echomailOrigin(text, zone)
            .value_or(packedAddress(zone, message.origNet, message.origNode));
    }
    FidoAddress address =
        intlAddress(text, 1).value_or(packedAddress(zone, message.origNet, message.origNode));
    address.point = pointOfKludge(text, KludgeKind::Fmpt);
    return address;
}

FidoAddress fidoDestinationAddress(const PackedFidoMessage& message, const PacketInfo& info,
                                   const FidoText& text) {
    const FidoAddress packed =
        packedAddress(info.destination.zone, message.destNet, message.destNode);
    if (text.isEchomail) {
        return packed;
    }
    FidoAddress address = intlAddress(text, 0).value_or(packed);
    address.point = pointOfKludge(text, KludgeKind::Topt);
    return address;
}

bool remapFidoHost(std::string& host) {
    for (const BoxRemapEntry& row : boxRemapTable) {
        const std::string_view fido = row.fidoPart;
        const std::string_view zc = row.zcPart;
        if (fido.empty() || zc.empty()) {
            continue;
        }
        if (fido.front() == '@' && platform::equalIgnoringCase(host, fido.substr(1))) {
            host = std::string(zc.substr(1));
            return true;
        }
        if (fido.front() == '.') {
            if (const std::optional<size_t> start = endsWithIgnoreCase(host, fido)) {
                host.replace(*start, std::string::npos, zc);
                return true;
            }
        }
    }
    return false;
}

bool mapsBackToFido(const std::string& internetForm, std::string& host) {
    host = internetForm;
    if (!remapFidoHost(host)) {
        return false;
    }
    std::string back = host;
    return remapZcHost(back) && platform::equalIgnoringCase(back, internetForm);
}
