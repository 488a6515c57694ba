// Area tags, recipients and senders from Fido into ZConnect.
#include "reverse/reverse_names.h"

#include <algorithm>
#include <optional>

#include "gateway/board.h"
#include "gateway/config.h"
#include "gateway/letter_case.h"
#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "reverse/blanks.h"
#include "reverse/fido_addresses.h"
#include "reverse/zc_address.h"

namespace {

// The plain letters of the code page 437 letters, indexed by byte - 80 hex; null for a byte that
// is no letter.
constexpr const char* Transliterations[] = {
    "C",  "ue",    "e",     "a",     "ae",    "a",     "a", "c",  "e", "e", "e", "i", "i",
    "i",  "Ae",    "A",     "E",     "ae",    "AE",    "o", "oe", "o", "u", "u", "y", "Oe",
    "Ue", nullptr, nullptr, nullptr, nullptr, nullptr, "a", "i",  "o", "u", "n", "N",
};

// Handled apart because it lies beyond the table, whose 38 entries end at A5 hex.
constexpr unsigned char SharpS = 0xE1;

// The plain letters of a code page 437 byte, or null.
const char* transliteration(unsigned char byte) {
    if (byte == SharpS) {
        return "ss";
    }
    // Byte 84 hex gives index 4 and so "ae". A byte below 80 hex would wrap to a huge index, and
    // the range test turns it away.
    const size_t index = byte - 0x80u;
    return byte >= 0x80 && index < std::size(Transliterations) ? Transliterations[index] : nullptr;
}

bool isGateName(std::string_view name) {
    constexpr std::string_view GateNames[] = {"Gate", "Areafix", "Arealink", "Areamgr"};
    for (const std::string_view gate : GateNames) {
        if (platform::equalIgnoringCase(name, gate)) {
            return true;
        }
    }
    return false;
}

// The address of a first body line "To: address", when it is a valid one.
std::optional<std::string_view> explicitAddress(const FidoText& text) {
    // An empty body has no line to look at; the index below relies on this check.
    if (text.bodyFirst >= text.bodyEnd) {
        return std::nullopt;
    }
    std::string_view line = text.lines[text.bodyFirst].text;
    if (!platform::startsWithIgnoringCase(line, "To:")) {
        return std::nullopt;
    }
    line.remove_prefix(3);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    line = line.substr(0, line.find(' '));
    if (line.size() >= 2 && line.front() == '<' && line.back() == '>') {
        line = line.substr(1, line.size() - 2);
    }
    // A first line such as "To: whom it may concern" yields no address unless its first word is a
    // valid one, and then stays in the body.
    if (!isValidAddress(line)) {
        return std::nullopt;
    }
    return line;
}

// Removes the explicit address line from the body, and an empty line behind it.
void dropAddressLine(FidoText& text) {
    // Moving `bodyFirst` instead of erasing entries keeps the line list and the offsets into
    // `plainBody` as they are.
    ++text.bodyFirst;
    if (text.bodyFirst < text.bodyEnd && text.lines[text.bodyFirst].text.empty()) {
        ++text.bodyFirst;
    }
    // When the body has become empty there is no line end left to drop.
    text.dropLastLineEnd = text.dropLastLineEnd && text.bodyEnd > text.bodyFirst;
}

bool isOwnBoxName(std::string_view host) {
    const auto& names = gatewayConfig.zcboxname;
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return platform::equalIgnoringCase(name, host);
    });
}

}  // namespace

const AreaEntry* findAreaForTag(std::string_view areaTag) {
    for (const AreaEntry& row : areaTable) {
        if (platform::equalIgnoringCase(row.fidoArea, areaTag)) {
            return &row;
        }
    }
    return nullptr;
}

const UserEntry* findUserForFidoName(std::string_view fidoName) {
    for (const UserEntry& row : userTable) {
        if (platform::equalIgnoringCase(row.fidoName, fidoName)) {
            return &row;
        }
    }
    return nullptr;
}

bool convertAreaTag(std::string_view areaTag, std::string& board) {
    if (const AreaEntry* row = findAreaForTag(areaTag)) {
        board = row->zcBoard;
        return true;
    }
    std::string candidate;
    if (!areaTag.empty() && areaTag.front() == '/') {
        candidate = areaTag;
    } else {
        std::string tag(areaTag);
        if (gatewayConfig.convertdot) {
            std::replace(tag.begin(), tag.end(), '.', '_');
        }
        candidate = gatewayConfig.fidobretter + tag;
    }
    upperCaseCp437(candidate);
    if (!isRunOf(candidate, isBoardChar) || candidate.back() == '/' ||
        candidate.find("//") != std::string::npos) {
        return false;
    }
    std::string back;
    // Only the tag counts: a board from the area list may lie outside the prefix.
    (void)convertBoard(candidate, back);
    if (back != areaTag) {
        return false;
    }
    board = std::move(candidate);
    return true;
}

namespace {

// Appends the user part of makeLocalPart; false when nothing was appended.
bool appendLocalPart(std::string_view name, std::string& out) {
    const size_t start = out.size();
    // No byte becomes more than two letters.
    out.resize(start + 2 * name.size());
    char* p = out.data() + start;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            *p++ = '_';
        } else if (isLocalPartChar(c)) {
            *p++ = c;
        } else if (const char* plain = byte >= 0x80 ? transliteration(byte) : nullptr) {
            *p++ = plain[0];
            if (plain[1] != '\0') {
                *p++ = plain[1];
            }
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return out.size() != start;
}

}  // namespace

bool makeLocalPart(std::string_view name, std::string& localPart) {
    localPart.clear();
    return appendLocalPart(name, localPart);
}

bool zcAddressForFidoName(std::string_view name, std::string& address) {
    if (const UserEntry* row = findUserForFidoName(name)) {
        address = row->zcAddress;
        return true;
    }
    // A name with "%" is decided here for good; when either part has a wrong character it is not
    // tried as a user of the main box.
    if (const size_t percent = name.find('%'); percent != std::string_view::npos) {
        const std::string_view user = name.substr(0, percent);
        const std::string_view host = name.substr(percent + 1);
        if (!isRunOf(user, isLocalPartChar) || !isRunOf(host, isHostChar)) {
            return false;
        }
        address.assign(user).append("@").append(host);
        // Orlivan cut a Z-Netz box's ending off.
        if (host.find('.') == std::string_view::npos) {
            address += ZnetzInternetSuffix;
        }
        return true;
    }
    // Here the name is taken as it stands, without makeLocalPart's replacements, so it must
    // consist of user part characters already.
    const std::string& mainBox = gatewayConfig.mainBoxName();
    if (isRunOf(name, isLocalPartChar) && !mainBox.empty()) {
        address.assign(name).append("@").append(mainBox);
        return true;
    }
    return false;
}

RecipientResult convertFidoRecipient(std::string_view toName, const FidoAddress& destination,
                                     FidoText& text, std::string& recipient) {
    const bool own = isOwnAddress(destination);
    std::string host;
    // `host` is filled for a foreign address that maps back, and is used at the end for just that
    // case; for an own address the call is skipped.
    if (!own && !mapsBackToFido(formatInternetAddress(destination), host)) {
        return RecipientResult::NotForGate;
    }
    // The explicit line outranks the gate names and the user list, but comes after the check that
    // the destination belongs to this gate. This path changes the body, so the body must be built
    // after this call.
    if (const std::optional<std::string_view> address = explicitAddress(text)) {
        recipient = *address;
        dropAddressLine(text);
        return RecipientResult::Converted;
    }
    if (own) {
        if (isGateName(toName)) {
            return RecipientResult::GateName;
        }
        return zcAddressForFidoName(toName, recipient) ? RecipientResult::Converted
                                                       : RecipientResult::Unknown;
    }
    std::string localPart;
    if (!makeLocalPart(toName, localPart)) {
        return RecipientResult::Unknown;
    }
    recipient = localPart + "@" + host;
    return RecipientResult::Converted;
}

namespace {

// Appends the real name of a sender as it stands in parentheses: without control bytes and
// parentheses, without blanks around it; nothing when that leaves none.
void appendRealName(std::string_view fromName, std::string& abs) {
    const size_t start = abs.size();
    abs.resize(start + 2 + fromName.size() + 1);
    char* const first = abs.data() + start + 2;
    char* p = first;
    for (const char c : fromName) {
        // The blanks in front of the name are left out.
        if (static_cast<unsigned char>(c) < 0x20 || c == '(' || c == ')' ||
            (p == first && c == ' ')) {
            continue;
        }
        *p++ = c;
    }
    while (p != first && p[-1] == ' ') {
        --p;
    }
    if (p == first) {
        abs.resize(start);
        return;
    }
    first[-2] = ' ';
    first[-1] = '(';
    *p++ = ')';
    abs.resize(static_cast<size_t>(p - abs.data()));
}

}  // namespace

bool convertFidoSender(std::string_view fromName, const FidoAddress& sender, std::string& abs) {
    if (sender.zone == ADDR_UNSET || sender.net == ADDR_UNSET || sender.node == ADDR_UNSET) {
        return false;
    }
    abs.clear();
    if (!appendLocalPart(fromName, abs)) {
        return false;
    }
    abs += '@';
    const size_t hostStart = abs.size();
    appendInternetAddress(abs, sender);
    std::string host;
    // A map line never makes a Fido sender a user of the gateway's own box.
    if (mapsBackToFido(std::string_view(abs).substr(hostStart), host) && !isOwnBoxName(host)) {
        abs.replace(hostStart, std::string::npos, host);
    } else {
        abs += gatewayConfig.fidodomain;
    }
    appendRealName(fromName, abs);
    return true;
}
