// Converting one Fido message: reading it, refusing what cannot or may not be converted (the
// gateway's own mail among it), and writing the rest as a ZConnect message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/buffered_file.h"
#include "platform/clock.h"
#include "reverse/charset.h"
#include "reverse/fido_text.h"
#include "reverse/packet_reader.h"
#include "reverse/zc_writer.h"

// What convertNextFidoMessage tells the run loop.
enum class FidoStep { Continue = 0, Stop = 1 };

// An area tag and its board as convertAreaTag gave it; empty when there is none.
struct KnownArea {
    std::string areaTag;
    bool converted = false;
    std::string board;
};

// The records of one message, kept by the run so that their storage is reused.
struct FidoMessageWork {
    PackedFidoMessage packed;
    FidoText text;
    // The kludges and trailer texts in code page 437 when the set is converted; the views of
    // `text` then point here.
    std::vector<std::string> convertedKludges;
    std::string convertedOrigin;
    std::string convertedTear;
    CharsetConverter charsets;
    ZcMessage zc;
    platform::LocalZoneCache zones;
    // The boards of the area tags met so far: a packet's mail is in a few areas.
    std::vector<KnownArea> areas;
    // The log text of the last message refused.
    std::string refusal;
};

// What converting one message came to.
enum class FidoOutcome { Converted, Refused, OutputFailed };

// Converts the message in work.packed and writes it to `output` (platform::OutputFile or
// MemoryOutput); Refused leaves the log text in work.refusal, which the caller logs. Reads no
// state but the gateway's settings and lists and `work`, so that messages can be converted on
// several threads, each with its own work record.
template <typename Output>
FidoOutcome convertFidoMessage(const PacketInfo& info, FidoMessageWork& work, Output& output);

// The log lines of a damaged packet and of a refused message.
void logPacketDamaged();
void logRefusal(const std::string& refusal);

// Reads and converts the next message of the packet into the buffer. Sets `runStatus` to 0 at
// the packet's end marker and to 23 when the buffer fails; counts written messages.
FidoStep convertNextFidoMessage(platform::InputFile& packet, const PacketInfo& info,
                                platform::OutputFile& buffer, int16_t& runStatus,
                                uint32_t& messagesWritten, FidoMessageWork& work);
