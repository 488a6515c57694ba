// One run of the converter: start-up, the loop over the buffer's messages, the orderly end.
#pragma once

#include <cstdint>
#include <string>

// Exit codes of a run; 16 bits wide, as the run status that carries them through the run.
enum ExitCode : int16_t {
    ExitOk = 0,
    ExitSetupFailed = 3,
    ExitBufferDamaged = 20,
    ExitUsage = 21,
    ExitBufferMissing = 22,
    ExitOutputFailed = 23,
    ExitNotABuffer = 24,
};

// Runs the converter with the program's arguments and returns the exit code.
int runConverter(int argc, const char* const* argv);

// The name of a new packet in fidooutdir, "%08lx.pkt" after the next free counter value; a
// value is taken when either the packet or its temporary name exists. Sets `temporaryName`.
std::string makePacketFileName(std::string& temporaryName);
