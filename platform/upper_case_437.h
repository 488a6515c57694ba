// Letter case of code page 437 bytes: the capitals of the small letters, in the two flavours the
// programs need (the converters' conversion and the comparisons of the setup program).
#pragma once

namespace platform {

// The capital of a small letter as the converters convert text: a to z, and the accented small
// letters 0x81 to 0xA4. Those without a capital of their own in code page 437 give the plain
// capital (0x85 'a' grave gives 'A'). Every other byte is returned unchanged.
char capitalLetter437(char c);

// The same for comparisons that ignore case, which also take the ordinal indicators 0xA6 and
// 0xA7 as the letters they are written with, 'A' and 'O'.
char upperCase437(char c);

}  // namespace platform
