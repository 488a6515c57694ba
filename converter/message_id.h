// Message-id conversion from ZConnect ids to Fido MSGID and REPLY texts.
#pragma once

#include <string>
#include <string_view>

// The Fido MSGID/REPLY text of a ZConnect id within an area (empty for netmail); an empty
// result means no id.
std::string convertMessageId(std::string_view areaTag, std::string_view zcId);
// The same into `out`, whose storage is reused; `out` must not be one of the inputs.
void convertMessageId(std::string_view areaTag, std::string_view zcId, std::string& out);

// Decodes "=XX" escapes in place; a '=' without two hex digits is dropped.
void decodeEscapes(std::string& text);
