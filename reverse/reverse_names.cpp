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

constexpr unsigned char SharpS = 0xE1;

// The plain letters of a code page 437 byte, or null.
const char* transliteration(unsigned char byte) {
    if (byte == SharpS) {
        return "ss";
    }
    const size_t index = byte - 0x80u;
    return byte >= 0x80 && index < std::size(Transliterations) ? Transliterations[index] : nullptr;
}

bool isGateName(std::string_view name) {
    for (std::string_view gate : {"Gate", "Areafix", "Arealink", "Areamgr"}) {
        if (platform::equalIgnoringCase(name, gate)) {
            return true;
        }
    }
    return false;
}

// The address of a first body line "To: address", when it is a valid one.
std::optional<std::string_view> explicitAddress(const FidoText& text) {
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
    if (!isValidAddress(line)) {
        return std::nullopt;
    }
    return line;
}

// Removes the explicit address line from the body, and an empty line behind it.
void dropAddressLine(FidoText& text) {
    ++text.bodyFirst;
    if (text.bodyFirst < text.bodyEnd && text.lines[text.bodyFirst].text.empty()) {
        ++text.bodyFirst;
    }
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

bool makeLocalPart(std::string_view name, std::string& localPart) {
    localPart.clear();
    for (char c : name) {
        if (c == ' ') {
            localPart += '_';
        } else if (const char* plain = transliteration(static_cast<unsigned char>(c))) {
            localPart += plain;
        } else if (isLocalPartChar(c)) {
            localPart += c;
        }
    }
    return !localPart.empty();
}

bool zcAddressForFidoName(std::string_view name, std::string& address) {
    if (const UserEntry* row = findUserForFidoName(name)) {
        address = row->zcAddress;
        return true;
    }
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
    if (!own && !mapsBackToFido(formatInternetAddress(destination), host)) {
        return RecipientResult::NotForGate;
    }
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
    abs += " (";
    bool begun = false;  // the blanks in front of the name are left out
    for (const char c : fromName) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '(' || c == ')' || (!begun && c == ' ')) {
            continue;
        }
        begun = true;
        abs += c;
    }
    while (abs.back() == ' ') {
        abs.pop_back();
    }
    if (abs.size() == start + 2) {
        abs.resize(start);
    } else {
        abs += ')';
    }
}

}  // namespace

bool convertFidoSender(std::string_view fromName, const FidoAddress& sender, std::string& abs) {
    if (sender.zone == ADDR_UNSET || sender.net == ADDR_UNSET || sender.node == ADDR_UNSET) {
        return false;
    }
    std::string localPart;
    std::string host;
    if (!makeLocalPart(fromName, localPart)) {
        return false;
    }
    const std::string internetForm = formatInternetAddress(sender);
    // A map line never makes a Fido sender a user of the gateway's own box.
    if (!mapsBackToFido(internetForm, host) || isOwnBoxName(host)) {
        host.assign(internetForm).append(gatewayConfig.fidodomain);
    }
    abs.assign(localPart).append(1, '@').append(host);
    appendRealName(fromName, abs);
    return true;
}
