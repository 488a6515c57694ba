// Converting one ZConnect message: every recipient becomes echomail, netmail or a gate command.
#pragma once

#include <cstdint>

#include "converter/reply_buffer.h"
#include "converter/run_state.h"
#include "platform/buffered_file.h"

// What convertNextMessage tells the run loop.
enum class NextStep { Continue = 0, Stop = 1 };

// Reads and converts the next message of the buffer into the packet (and gate answers into the
// reply buffer), using the run's state for it. Sets `runStatus` to 0 at the normal end of the
// buffer; never to anything else.
NextStep convertNextMessage(RunState& run, platform::InputFile& input, platform::OutputFile& packet,
                            ReplyBuffer& reply, int16_t& runStatus);
