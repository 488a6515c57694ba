// Fido message ids into ZConnect ids.
#include "reverse/fido_ids.h"

#include <algorithm>
#include <array>

#include "gateway/config.h"
#include "gateway/crc32.h"
#include "platform/number_text.h"
#include "reverse/blanks.h"
#include "reverse/zc_address.h"

namespace {

// The quoted origin at the start of `value` (behind its opening quote), with `rest` set to what
// follows the closing quote; none when the quote is never closed.
std::optional<std::string> unquote(std::string_view value, std::string_view& rest) {
    std::string origin;
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] != '"') {
            // A doubled quote stands for one quote and both characters are consumed; a single one
            // ends the origin. From "a""b" 12ab the origin is a"b and `rest` is the blank and
            // 12ab.
            origin += value[i];
        } else if (i + 1 < value.size() && value[i + 1] == '"') {
            origin += '"';
            ++i;
        } else {
            rest = value.substr(i + 1);
            return origin;
        }
    }
    return std::nullopt;
}

constexpr bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The first character of the configured domain is dropped, since the callers write their own "@".
// The domain must not be empty, or substr throws.
std::string_view fidoDomainHost() {
    return std::string_view(gatewayConfig.fidodomain).substr(1);
}

// The bytes that an id keeps as they are: letters, digits and a few signs.
constexpr std::array<bool, 256> makeKeptInId() {
    std::array<bool, 256> kept{};
    for (size_t c = 0; c < 256; ++c) {
        kept[c] = isLetterOrDigit(static_cast<char>(c));
    }
    for (const char c : std::string_view(".-+*?#$&^|")) {
        kept[static_cast<unsigned char>(c)] = true;
    }
    return kept;
}
constexpr std::array<bool, 256> KeptInId = makeKeptInId();

constexpr auto LetterOrDigit = [] {
    std::array<bool, 256> table{};
    for (size_t c = 0; c < table.size(); ++c) {
        table[c] = isLetterOrDigit(static_cast<char>(c));
    }
    return table;
}();

// Writes the escaped text of escapeIdText at `p` while it fits before `end`; returns the end of
// what was written, or null when the text did not fit.
char* putEscapedId(std::string_view text, char* p, const char* end) {
    constexpr char Hex[] = "0123456789ABCDEF";
    if (static_cast<size_t>(end - p) >= 3 * text.size()) {
        // Room for every byte escaped: each is written both ways, without a branch on the bytes
        // (an origin mixes kept and escaped ones), and the kept form goes over the rest.
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            const bool kept = KeptInId[byte];
            p[0] = kept ? c : '=';
            p[1] = Hex[byte >> 4];
            p[2] = Hex[byte & 0x0F];
            p += kept ? 1 : 3;
        }
        return p;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (KeptInId[byte]) {
            if (p == end) {
                return nullptr;
            }
            *p++ = c;
        } else {
            if (end - p < 3) {
                return nullptr;
            }
            p[0] = '=';
            p[1] = Hex[byte >> 4];
            p[2] = Hex[byte & 0x0F];
            p += 3;
        }
    }
    return p;
}

// Sets `result` to the MSGID_ form; false when it does not fit.
bool assignGatedForm(std::string_view origin, std::string_view serial, std::string& result) {
    if (serial.size() > 8 || serial.empty()) {
        return false;
    }
    bool letterOrDigit = true;
    for (const char c : serial) {
        letterOrDigit &= LetterOrDigit[static_cast<unsigned char>(c)];
    }
    if (!letterOrDigit) {
        return false;
    }
    constexpr std::string_view Prefix = "MSGID_";
    const std::string_view host = fidoDomainHost();
    // The id is made in place and only taken when it fits.
    char out[MaxZcId];
    const char* const end = out + MaxZcId;
    char* p = putEscapedId(origin, std::copy(Prefix.begin(), Prefix.end(), out), end);
    if (p == nullptr || static_cast<size_t>(end - p) < serial.size() + host.size() + 2) {
        return false;
    }
    *p++ = '_';
    p = std::copy(serial.begin(), serial.end(), p);
    *p++ = '@';
    p = std::copy(host.begin(), host.end(), p);
    result.assign(out, static_cast<size_t>(p - out));
    return true;
}

// The parts of an id whose origin is not quoted, as views into the value; none when the value
// is quoted or splitFtnId finds no id in it.
bool splitUnquotedId(std::string_view value, std::string_view& origin, std::string_view& serial) {
    value = trimBlanks(value);
    const size_t blank = value.rfind(' ');
    if (value.empty() || value.front() == '"' || blank == std::string_view::npos) {
        return false;
    }
    origin = trimBlanks(value.substr(0, blank));
    serial = value.substr(blank + 1);
    return !origin.empty() && !serial.empty();
}

}  // namespace

std::optional<FtnId> splitFtnId(std::string_view value) {
    std::string_view origin;
    std::string_view serial;
    if (splitUnquotedId(value, origin, serial)) {
        return FtnId{std::string(origin), serial};
    }
    value = trimBlanks(value);
    if (value.empty() || value.front() != '"') {
        return std::nullopt;
    }
    std::string_view rest;
    std::optional<std::string> unquoted = unquote(value, rest);
    if (!unquoted || rest.empty() || rest.front() != ' ') {
        return std::nullopt;
    }
    FtnId id{std::move(*unquoted), trimBlanks(rest)};
    if (id.origin.empty() || id.serial.empty() || id.serial.find(' ') != std::string_view::npos) {
        return std::nullopt;
    }
    return id;
}

bool isValidZcId(std::string_view text) {
    return text.size() <= MaxZcId && isValidAddress(text);
}

void escapeIdText(std::string_view text, std::string& out) {
    const size_t start = out.size();
    out.resize(start + 3 * text.size());
    char* const first = out.data() + start;
    const char* const end = putEscapedId(text, first, first + 3 * text.size());
    out.resize(static_cast<size_t>(end - out.data()));
}

std::string makeNoMsgId(const NoMsgIdFields& fields) {
    std::string id;
    assignNoMsgId(fields, id);
    return id;
}

void assignNoMsgId(const NoMsgIdFields& fields, std::string& id) {
    uint32_t key = 0;
    const std::string sender = formatFidoAddress(fields.sender);
    for (std::string_view part : {fields.areaTag, fields.fromName, std::string_view(sender),
                                  fields.toName, fields.subject, fields.dateText}) {
        key = crc32(part, key);
        key = crc32("\x01", key);
    }
    id.assign("NOMSGID_");
    platform::appendHex(id, key, 8);
    platform::appendHex(id, crc32(fields.text), 8);
    id.append("@").append(fidoDomainHost());
}

std::optional<std::string> convertFtnId(std::optional<std::string_view> value, IdKind kind,
                                        const NoMsgIdFields& fields) {
    std::string id;
    if (!assignFtnId(value, kind, fields, id)) {
        return std::nullopt;
    }
    return id;
}

namespace {

// Sets `id` to the ZConnect id of a split Fido id; false when it gives none.
bool assignSplitId(std::string_view origin, std::string_view serial, std::string& id) {
    if (origin.size() >= 2 && origin.front() == '<' && origin.back() == '>' &&
        isValidZcId(origin.substr(1, origin.size() - 2))) {
        id.assign(origin.substr(1, origin.size() - 2));
        return true;
    }
    return assignGatedForm(origin, serial, id);
}

}  // namespace

bool assignFtnId(std::optional<std::string_view> value, IdKind kind, const NoMsgIdFields& fields,
                 std::string& id) {
    if (value) {
        // Most ids are not quoted: their parts need no string of their own.
        std::string_view origin;
        std::string_view serial;
        if (splitUnquotedId(*value, origin, serial)) {
            if (assignSplitId(origin, serial, id)) {
                return true;
            }
        } else if (const std::optional<FtnId> split = splitFtnId(*value)) {
            if (assignSplitId(split->origin, split->serial, id)) {
                return true;
            }
        }
    }
    if (kind == IdKind::Bez) {
        id.clear();
        return false;
    }
    assignNoMsgId(fields, id);
    return true;
}
