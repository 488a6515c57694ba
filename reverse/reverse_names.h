// Fido area tags, names and addresses as ZConnect boards and addresses: the inverse of Orlivan's
// board, sender and recipient conversion, so that Orlivan takes each result back where it came
// from.
#pragma once

#include <string>
#include <string_view>

#include "gateway/address.h"
#include "gateway/lists.h"
#include "reverse/fido_text.h"

// The first area list row whose area tag, or user list row whose Fido name, equals the text
// (letters a to z in either case); null when there is none.
const AreaEntry* findAreaForTag(std::string_view areaTag);
const UserEntry* findUserForFidoName(std::string_view fidoName);

// The board of an area tag: the area list's, or one under fidobretter (or the tag itself when it
// begins with "/") that Orlivan's board rule turns back into the same tag. False when there is
// none.
bool convertAreaTag(std::string_view areaTag, std::string& board);

// The user part of an address made of a Fido name: blanks become "_", code page 437 letters
// plain letters, other bytes that a user part cannot hold are dropped. False when nothing is left.
bool makeLocalPart(std::string_view name, std::string& localPart);

// The ZConnect address of a ZConnect user whom Orlivan gave this Fido name: by the user list,
// by the "user%host" form, or as a user of the main box.
bool zcAddressForFidoName(std::string_view name, std::string& address);

enum class RecipientResult { Converted, NotForGate, GateName, Unknown };

// The ZConnect recipient of a netmail. A first body line "To: address" names it explicitly and is
// then removed from the body (with an empty line behind it).
RecipientResult convertFidoRecipient(std::string_view toName, const FidoAddress& destination,
                                     FidoText& text, std::string& recipient);

// The ZConnect sender of a Fido message: name, "@", the Fido host (or the map line's ZConnect
// host) and the name in parentheses. False when the name or the address cannot be used.
bool convertFidoSender(std::string_view fromName, const FidoAddress& sender, std::string& abs);
