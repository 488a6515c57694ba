// What one conversion run keeps from message to message. The run owns it and hands it down to
// the routing step and the packet writer, so that nothing of a run hides in statics and every run
// (and every test) starts from a fresh state.
#pragma once

#include <cstdint>
#include <string>

#include "converter/packet.h"
#include "converter/zconnect.h"
#include "gateway/run_display.h"

// The message being converted while its recipients are handled. One record serves every message
// of a run: assigning fresh defaults keeps the storage of its texts, so that a message costs no
// allocations once they have grown.
struct MessageWork {
    ZcHeader header;
    uint64_t bodyStart = 0;
    bool senderHasRealName = false;
    FidoMessage fido;
    // A plain-text body written for more than one recipient is filtered once: its kept bytes,
    // and the input position behind the body.
    bool bodyFiltered = false;
    std::string keptBody;
    uint64_t bodyEnd = 0;
    // What the run learnt of the local time zone, which converts every message's date.
    platform::LocalZoneCache zones;
};

struct RunState {
    OwnAddressTexts ownAddress;  // of the main address, which a run never changes
    MessageWork message;
    ProgressBar progress;
    RunCounts counts;
};

// A fresh state for a run with the loaded configuration.
RunState startRunState();
