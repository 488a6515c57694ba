// Converting one ZConnect message: routing every recipient, and the conversions of addresses,
// names, boards and message ids that the routing needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "address.h"
#include "platform/buffered_file.h"
#include "zconnect.h"

// The Internet domain suffix of Z-Netz boxes, with its leading point.
inline constexpr const char* ZnetzInternetSuffix = ".zer.sub.org";

constexpr size_t FidoNameLimit = 35;

// What convertNextMessage tells the run loop.
enum class NextStep { Continue = 0, Stop = 1 };

// Reads and converts the next message of the buffer into the packet (and gate answers into the
// reply buffer). Sets `runStatus` to 0 at the normal end of the buffer; never to anything else.
NextStep convertNextMessage(platform::InputFile& input, platform::OutputFile& packet,
                            ReplyBuffer& reply, int16_t& runStatus);

// Result of convertSender.
enum class SenderName { RealName = 0, DerivedName = 1, NotConvertible = 2 };

// The Fido from-name of a ZConnect sender address.
SenderName convertSender(std::string_view sender, std::string& fromName);

// The Fido to-name and address of a mail recipient; cuts `recipient` at its first blank.
bool convertRecipient(std::string& recipient, std::string& toName, FidoAddress& dest);

// The Fido area tag of a board; true when the board lies under the fidobretter prefix.
bool convertBoard(std::string_view board, std::string& areaTag);

// The position where `suffix` begins at the end of `text` (letters a to z in either case).
std::optional<size_t> endsWithIgnoreCase(std::string_view text, std::string_view suffix);

// The Fido MSGID/REPLY text of a ZConnect id within an area (empty for netmail); an empty
// result means no id.
std::string convertMessageId(std::string_view areaTag, std::string_view zcId);
// The same into `out`, whose storage is reused; `out` must not be one of the inputs.
void convertMessageId(std::string_view areaTag, std::string_view zcId, std::string& out);

// Decodes "=XX" escapes in place; a '=' without two hex digits is dropped.
void decodeEscapes(std::string& text);

// The standard CRC-32 (IEEE 802.3) of the bytes; with `previous`, the CRC of the bytes that
// gave it followed by these.
uint32_t crc32(std::string_view bytes, uint32_t previous = 0);
