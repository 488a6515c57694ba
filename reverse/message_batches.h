// Converting a packet's messages on several threads. Most packets hold many short messages, and
// converting one costs far more than reading and writing it: the reading thread collects them in
// batches, worker threads convert the batches, and the reading thread writes each batch's
// messages and logs its refusals in packet order, so that buffer and log are the same as one
// thread makes them. A long message (and every message where no worker runs) is converted by the
// reading thread itself, in its turn, so that the memory a run takes stays that of a few short
// batches.
#pragma once

#include <cstdint>

#include "gateway/run_display.h"
#include "platform/buffered_file.h"
#include "reverse/packet_reader.h"

// The workers a run starts: one fewer than the processor's threads, at most four.
unsigned defaultBatchWorkers();

// Reads and converts every message behind the packet header into the buffer with `workers`
// worker threads (0: all on this thread), drawing the progress bar. Sets `runStatus` to 0 at the
// packet's end marker and to 23 when the buffer fails; logs a damaged packet.
RunCounts convertPacketMessages(platform::InputFile& packet, const PacketInfo& info,
                                platform::OutputFile& buffer, int16_t& runStatus, unsigned workers);
