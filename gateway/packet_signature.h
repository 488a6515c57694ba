// Whether a file begins like a Fido packet: the one test both converters use on their input, so
// that Brisolt takes exactly what Orlivan refuses as the other direction's file.
#pragma once

#include <string_view>

// True when `firstBytes` (the start of a file, at least a packet header long to count) holds a
// whole packet header with packet type 2.
bool beginsLikeFidoPacket(std::string_view firstBytes);
