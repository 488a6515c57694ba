// Letter case of code page 437 bytes, shared by the framework's hot letters and the setup
// program's text comparisons.
#pragma once

namespace platform {

// The capital of a code page 437 byte: a to z, and the accented small letters 0x81 to 0xA7
// (those without a capital of their own in the code page become the plain capital, 0x85 'a'
// grave becomes 'A'). Every other byte is returned as it is.
unsigned char upperCase437(unsigned char byte);

}  // namespace platform
