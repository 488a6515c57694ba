// Letter case of code page 437 bytes as the setup program folds it (its framework too).
#pragma once

#include <cstdint>

namespace platform {

// The capital of a small letter: a to z, and the accented small letters 0x81 to 0xA7. Those
// without a capital of their own in code page 437 become the plain capital (0x85 'a' grave
// becomes 'A'). Every other byte is returned unchanged.
uint8_t capitalCp437(uint8_t byte);

}  // namespace platform
