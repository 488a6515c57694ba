// Address, name and board conversion between ZConnect and Fido.
#include <algorithm>

#include "config.h"
#include "convert.h"
#include "lists.h"
#include "text.h"

namespace {

constexpr size_t WorkCopyLimit = 199;
constexpr size_t AreaTagLimit = 99;

std::string_view cutAtBlank(std::string_view text) {
    return text.substr(0, text.find(' '));
}

// The host as it appears in a derived from-name: a Z-Netz box loses its ".zer" (or Z-Netz
// Internet) ending.
std::string_view shortHostName(std::string_view host) {
    const size_t point = host.find('.');
    if (point != std::string_view::npos) {
        const std::string_view ending = host.substr(point);
        if (equalIgnoringCase(ending, ".zer") || equalIgnoringCase(ending, ZnetzInternetSuffix)) {
            return host.substr(0, point);
        }
    }
    return host;
}

}  // namespace

std::optional<size_t> endsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return std::nullopt;
    }
    const size_t start = text.size() - suffix.size();
    if (!equalIgnoringCase(text.substr(start), suffix)) {
        return std::nullopt;
    }
    return start;
}

SenderName convertSender(std::string_view sender, std::string& fromName) {
    const std::string_view address = cutAtBlank(prefixOf(sender, WorkCopyLimit));
    const size_t at = address.find('@');
    if (at == std::string_view::npos) {
        return SenderName::NotConvertible;
    }
    const std::string_view user = address.substr(0, at);
    std::string_view host = address.substr(at + 1);
    const auto& names = gatewayConfig.zcboxname;
    const auto own = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return equalIgnoringCase(name, host);
    });
    // A later name of the own box stands for the main one, in the user list look-up too.
    std::string renamed;
    if (own != names.end() && own != names.begin()) {
        host = gatewayConfig.mainBoxName();
        renamed.append(user).append("@").append(host);
    }
    if (const UserEntry* row = findFidoNameForUser(renamed.empty() ? address : renamed)) {
        fromName = row->fidoName;
        return SenderName::RealName;
    }
    fromName = user;
    if (!equalIgnoringCase(host, gatewayConfig.mainBoxName())) {
        fromName += '%';
        fromName += shortHostName(host);
    }
    if (fromName.size() > FidoNameLimit) {
        fromName = "UUCP";
    }
    return SenderName::DerivedName;
}

bool convertRecipient(std::string& recipient, std::string& toName, FidoAddress& dest) {
    recipient.resize(cutAtBlank(recipient).size());
    const std::string_view address = prefixOf(recipient, WorkCopyLimit);
    const size_t at = address.find('@');
    if (at == std::string_view::npos) {
        return false;
    }
    std::string user(address.substr(0, at));
    std::string host(address.substr(at + 1));
    if (!remapZcHost(host)) {
        const auto domain = endsWithIgnoreCase(host, gatewayConfig.fidodomain);
        if (!domain) {
            return false;
        }
        host.resize(*domain);
    }
    FidoAddress parsed;
    if (!parseInternetAddress(host, parsed)) {
        return false;
    }
    std::replace(user.begin(), user.end(), '_', ' ');
    if (user.size() > FidoNameLimit) {
        return false;
    }
    toName = std::move(user);
    dest = parsed;
    return true;
}

bool convertBoard(std::string_view board, std::string& areaTag) {
    const std::string& prefix = gatewayConfig.fidobretter;
    const bool underPrefix = startsWithIgnoringCase(board, prefix);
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
