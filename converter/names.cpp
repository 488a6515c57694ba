// Address and name conversion between ZConnect and Fido.
#include "converter/names.h"

#include <algorithm>

#include "gateway/config.h"
#include "gateway/lists.h"
#include "gateway/text.h"

namespace {

// Only this many characters of an address are examined; an '@' beyond them counts as missing.
constexpr size_t WorkCopyLimit = 199;

std::string_view cutAtBlank(std::string_view text) {
    return text.substr(0, text.find(' '));
}

// The host as it appears in a derived from-name: a Z-Netz box loses its ".zer" (or Z-Netz
// Internet) ending.
std::string_view shortHostName(std::string_view host) {
    // The ending starts at the first point, so "box.zer" becomes "box" while "box.sub.zer" stays
    // whole.
    const size_t point = host.find('.');
    if (point != std::string_view::npos) {
        const std::string_view ending = host.substr(point);
        if (platform::equalIgnoringCase(ending, ".zer") ||
            platform::equalIgnoringCase(ending, ZnetzInternetSuffix)) {
            return host.substr(0, point);
        }
    }
    return host;
}

}  // namespace

// The user list takes precedence over a derived name. `fromName` stays untouched when the address
// has no '@'.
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
        return platform::equalIgnoringCase(name, host);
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
    if (!platform::equalIgnoringCase(host, gatewayConfig.mainBoxName())) {
        fromName += '%';
        fromName += shortHostName(host);
    }
    // A name of exactly 35 characters still fits. For "UUCP" the packet writer adds a "From:" line
    // with the reply address, if there is one, so the sender stays visible in the text.
    if (fromName.size() > FidoNameLimit) {
        fromName = "UUCP";
    }
    return SenderName::DerivedName;
}

// `toName` and `dest` are set only on success, but `recipient` is already cut even when the result
// is false.
bool convertRecipient(std::string& recipient, std::string& toName, FidoAddress& dest) {
    recipient.resize(cutAtBlank(recipient).size());
    const std::string_view address = prefixOf(recipient, WorkCopyLimit);
    const size_t at = address.find('@');
    if (at == std::string_view::npos) {
        return false;
    }
    std::string user(address.substr(0, at));
    std::string host(address.substr(at + 1));
    // A host that remapZcHost accepts skips the domain test. Any other must end in the Fido
    // domain, which is cut off before the rest is parsed as an address.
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
    // A recipient name that is too long is refused, not replaced as for a sender, since a
    // substitute would address somebody else.
    if (user.size() > FidoNameLimit) {
        return false;
    }
    toName = std::move(user);
    dest = parsed;
    return true;
}
