// One run of Brisolt: start-up, the checks of the packet, the loop over its messages and the
// publishing of the ZConnect buffer, with every exit code.
#pragma once

#include <cstdint>
#include <string>

// Exit codes of a run; 16 bits wide, as the run status that carries them through the run.
enum BrisoltExitCode : int16_t {
    BrisoltOk = 0,
    BrisoltSetupFailed = 3,
    BrisoltPacketDamaged = 20,
    BrisoltUsage = 21,
    BrisoltPacketMissing = 22,
    BrisoltOutputFailed = 23,
    BrisoltNotAPacket = 24,
    BrisoltNotForGate = 25,
};

// Runs Brisolt with the program's arguments and returns the exit code.
int runReverseConverter(int argc, const char* const* argv);

// The final name of a new buffer in zcoutdir, "%08lx.zco" after the next counter value whose
// final and temporary names are both free; sets `temporaryName` to its ".zct" name.
std::string makeBufferFileName(std::string& temporaryName);
