// The Fido addresses of a message: its sender and destination as its packed header, kludges and
// origin line give them; whether an address is the gateway's own; and Fido hosts mapped back to
// the ZConnect hosts of the map lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gateway/address.h"
#include "reverse/fido_text.h"
#include "reverse/packet_reader.h"

// True when the address is one of the own addresses, a point of 0 and an unset point alike.
bool isOwnAddress(const FidoAddress& address);

// An address in text form where the zone may be missing (then `defaultZone`) and a domain
// behind "@" is dropped; a point of 0 becomes unset. None when it does not parse.
std::optional<FidoAddress> parseLooseFidoAddress(std::string_view text, uint16_t defaultZone);

// The sender: netmail by INTL and FMPT, echomail by its origin line or its MSGID, otherwise the
// packed message's origin in the packet's zone.
FidoAddress fidoOriginAddress(const PackedFidoMessage& message, const PacketInfo& info,
                              const FidoText& text);

// The destination: netmail by INTL and TOPT, otherwise the packed message's destination in the
// packet's zone.
FidoAddress fidoDestinationAddress(const PackedFidoMessage& message, const PacketInfo& info,
                                   const FidoText& text);

// Rewrites an Internet-form Fido host by the first matching map row into its ZConnect host;
// false when no row matched (the host is then unchanged).
bool remapFidoHost(std::string& host);

// True when the map rows turn the Internet form of a Fido address into a ZConnect host that
// Orlivan's host mapping takes back to the same address; `host` is then that ZConnect host.
bool mapsBackToFido(std::string_view internetForm, std::string& host);
