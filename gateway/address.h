// Fido addresses: the record, its text form zone:net/node.point, its Internet form
// p3.f5.n240.z2, and comparison.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Marks a part of an address that was not given (a missing point, an unknown address).
constexpr uint16_t ADDR_UNSET = 0xFFFF;

struct FidoAddress {
    uint16_t zone = 0;
    uint16_t net = 0;
    uint16_t node = 0;
    uint16_t point = 0;
};

// Parses "zone:net/node" with an optional ".point"; true on success. Texts longer than 99
// characters and numbers above 65535 fail. On failure `out` must not be used.
[[nodiscard]] bool parseFidoAddress(std::string_view text, FidoAddress& out);
// parseFidoAddress of "zone:" and the text, without the text being built.
[[nodiscard]] bool parseFidoAddressInZone(std::string_view text, uint16_t zone, FidoAddress& out);
// "zone:net/node" plus ".point" when the point is set; "UNKNOWN" when zone, net or node is unset.
std::string formatFidoAddress(const FidoAddress& address);
// Appends the same text to `text`.
void appendFidoAddress(std::string& text, const FidoAddress& address);
// The same numbers also when a part is unset (written as 65535), never "UNKNOWN".
void appendFidoAddressNumbers(std::string& text, const FidoAddress& address);

// Parses the Internet form "[p<point>.]f<node>.n<net>.z<zone>" (letters in either case, no
// domain); the same failures as parseFidoAddress.
[[nodiscard]] bool parseInternetAddress(std::string_view text, FidoAddress& out);
// The Internet form without domain; "unknown" when zone, net or node is unset.
std::string formatInternetAddress(const FidoAddress& address);
// Appends the same text to `text`.
void appendInternetAddress(std::string& text, const FidoAddress& address);

// True when all four parts are equal (ADDR_UNSET equals only itself).
bool sameFidoAddress(const FidoAddress& a, const FidoAddress& b);
