// Letter case of code page 437 bytes, for comparisons that fold the accented letters too.
#pragma once

namespace platform {

// The capital of a small letter: a to z, and the accented small letters 0x81 to 0xA7. Those
// without a capital of their own in code page 437 give the plain capital (0x85 'a' grave gives
// 'A'). Every other byte is returned unchanged.
char upperCase437(char c);

}  // namespace platform
