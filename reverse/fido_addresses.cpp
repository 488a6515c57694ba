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
    const char* p = text.data();
    const char* const end = p + text.size();
    // Leaves only through the returns below: `first` and `p` frame word `i`, and runs of blanks
    // count as one separator. With n = 1, " ab  cd" gives "cd".
    for (size_t i = 0;; ++i) {
        while (p != end && *p == ' ') {
            ++p;
        }
        // Text used up before word `n`: an empty text, one of blanks only, or one with too few
        // words.
        if (p == end) {
            return {};
        }
        const char* const first = p;
        while (p != end && *p != ' ') {
            ++p;
        }
        if (i == n) {
            return std::string_view(first, static_cast<size_t>(p - first));
        }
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
        // The size test comes before the multiplication, so `point` never exceeds 65535 * 10 + 9
        // and cannot wrap, however many digits follow. "70000" passes the loop and is refused
        // below; a sixth digit behind it is refused here.
        if (c < '0' || c > '9' || point > 0xFFFF) {
            return ADDR_UNSET;
        }
        point = point * 10 + static_cast<uint32_t>(c - '0');
    }
    // Values from ADDR_UNSET up are refused, so a number in the kludge cannot pass for the marker
    // or be cut by the cast.
    return digits.empty() || point == 0 || point >= ADDR_UNSET ? ADDR_UNSET
                                                               : static_cast<uint16_t>(point);
}

// The n-th address of the INTL kludge (0: destination, 1: origin) when it parses; otherwise
// `address` is left as it is.
void takeIntlAddress(const FidoText& text, size_t n, FidoAddress& address) {
    const std::optional<std::string_view> value = findKludge(text, KludgeKind::Intl);
    // Parsed into a separate variable, so a failed parse cannot leave `address` half overwritten.
    FidoAddress parsed;
    if (value && parseFidoAddress(wordOf(*value, n), parsed)) {
        address = parsed;
    }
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
            // An origin that does not parse gives none here too, and the caller then falls back to
            // the packed header.
            return parseLooseFidoAddress(id->origin, zone);
        }
    }
    return std::nullopt;
}

}  // namespace

bool isOwnAddress(const FidoAddress& address) {
    const auto& own = gatewayConfig.zcboxaddress;
    // An entry with zone 0 ends the list; entries behind it are not compared.
    for (size_t i = 0; i < own.size() && own[i].zone != 0; ++i) {
        if (sameNodeOrPoint(address, own[i])) {
            return true;
        }
    }
    return false;
}

std::optional<FidoAddress> parseLooseFidoAddress(std::string_view text, uint16_t defaultZone) {
    text = text.substr(0, text.find('@'));
    FidoAddress address;
    // A colon decides that the text names its own zone; if such a text fails to parse, it is not
    // tried again with `defaultZone`.
    if (text.find(':') != std::string_view::npos) {
        if (!parseFidoAddress(text, address)) {
            return std::nullopt;
        }
    } else if (!parseFidoAddressInZone(text, defaultZone, address)) {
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
    FidoAddress address = packedAddress(zone, message.origNet, message.origNode);
    takeIntlAddress(text, 1, address);
    // Must follow the INTL step, which replaces the whole address: the point comes from FMPT
    // alone, and without a usable FMPT it is unset even if INTL carried one.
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
    FidoAddress address = packed;
    takeIntlAddress(text, 0, address);
    address.point = pointOfKludge(text, KludgeKind::Topt);
    return address;
}

namespace {

// The first map row that rewrites the Internet-form Fido host, or null.
const BoxRemapEntry* fidoRemapRow(std::string_view host) {
    // The first matching row wins, so the order of the table matters.
    for (const BoxRemapEntry& row : boxRemapTable) {
        const std::string_view fido = row.fidoPart;
        // Both parts must be non-empty: front() needs a character here, and substr(1) in
        // applyRemapRow would throw on an empty `zcPart`.
        if (fido.empty() || row.zcPart.empty()) {
            continue;
        }
        // A row with "@" matches the whole host, one with "." matches a host by its ending; rows
        // that begin otherwise match nothing.
        if (fido.front() == '@' && platform::equalIgnoringCase(host, fido.substr(1))) {
            return &row;
        }
        if (fido.front() == '.' && endsWithIgnoreCase(host, fido)) {
            return &row;
        }
    }
    return nullptr;
}

// Rewrites the host by the map row that fidoRemapRow found for it.
void applyRemapRow(const BoxRemapEntry& row, std::string& host) {
    const std::string_view fido = row.fidoPart;
    const std::string_view zc = row.zcPart;
    if (fido.front() == '@') {
        host.assign(zc.substr(1));
    } else {
        // Only the matched ending is exchanged: "a.b.c" with the row ".b.c" to ".d" becomes "a.d".
        // The subtraction cannot wrap, because the row matched this same host.
        host.replace(host.size() - fido.size(), std::string::npos, zc);
    }
}

}  // namespace

bool remapFidoHost(std::string& host) {
    const BoxRemapEntry* row = fidoRemapRow(host);
    if (row == nullptr) {
        return false;
    }
    applyRemapRow(*row, host);
    return true;
}

bool mapsBackToFido(std::string_view internetForm, std::string& host) {
    const BoxRemapEntry* row = fidoRemapRow(internetForm);
    // Set before the row is tested, so without a row `host` holds the Internet form. When only the
    // way back fails, it holds the mapped host, so the result must be checked before `host` is
    // used.
    host.assign(internetForm);
    if (row == nullptr) {
        return false;
    }
    applyRemapRow(*row, host);
    // The way back runs on a copy, so `host` keeps its ZConnect form.
    std::string back = host;
    return remapZcHost(back) && platform::equalIgnoringCase(back, internetForm);
}
