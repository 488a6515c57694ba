// Fido message ids (MSGID and REPLY kludges) as ZConnect ids (MID and BEZ): ids that a gateway
// made of a ZConnect id come back as that id, every other id in a form that turns back into it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gateway/address.h"

// The longest ZConnect id written.
constexpr size_t MaxZcId = 98;

// The two parts of a Fido id.
struct FtnId {
    std::string origin;
    std::string_view serial;
};

// Splits a kludge value into origin and serial; a quoted origin ("..." with "" for a quote) is
// unquoted. None for an empty value, a value without blank, an unclosed quote or an empty part.
std::optional<FtnId> splitFtnId(std::string_view value);

// True when the text can stand as a ZConnect MID: a valid address of at most 98 characters.
bool isValidZcId(std::string_view text);

// Appends the text with every byte but letters, digits and . - + * ? # $ & ^ | written as "="
// and two upper-case hexadecimal digits.
void escapeIdText(std::string_view text, std::string& out);

// The fields of a message that its NOMSGID id is made of.
struct NoMsgIdFields {
    std::string_view areaTag;
    std::string_view fromName;
    FidoAddress sender{};
    std::string_view toName;
    std::string_view subject;
    std::string_view dateText;
    std::string_view text;  // the kept text as it stands in the packet
};

// "NOMSGID_" and two CRC-32 values, of the message's key fields and of its text, at the FidoNet
// domain: the same message gives the same id.
std::string makeNoMsgId(const NoMsgIdFields& fields);
// The same into `id`, keeping its storage.
void assignNoMsgId(const NoMsgIdFields& fields, std::string& id);

enum class IdKind { Mid, Bez };

// The ZConnect id of a MSGID (Mid) or REPLY (Bez) value. A MID always has a result (the NOMSGID
// id when the value is missing or unusable); a BEZ has none then.
std::optional<std::string> convertFtnId(std::optional<std::string_view> value, IdKind kind,
                                        const NoMsgIdFields& fields);
// The same into `id`, keeping its storage: false (and `id` empty) when there is none.
bool assignFtnId(std::optional<std::string_view> value, IdKind kind, const NoMsgIdFields& fields,
                 std::string& id);
