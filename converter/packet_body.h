// Writing a message body for the packet writer.
#pragma once

#include <cstdint>

#include "platform/buffered_file.h"

// copyTextBody for the whole text body of a message. The routing step writes a body once for
// every recipient, each time from its first byte; a body that comes again is not filtered anew.
void writeTextBody(platform::InputFile& input, platform::OutputFile& packet, uint32_t count);
