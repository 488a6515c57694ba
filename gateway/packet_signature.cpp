// The Fido packet signature: a complete 58-byte header whose packet type word is 2.
#include "gateway/packet_signature.h"

#include <cstdint>

#include "gateway/packet_layout.h"
#include "platform/byte_order.h"

bool beginsLikeFidoPacket(std::string_view firstBytes) {
    if (firstBytes.size() < PacketHeader::Size) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(firstBytes.data());
    return platform::get16le(bytes, PacketHeader::PacketType) == PacketHeader::Type2;
}
