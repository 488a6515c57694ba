// Letter case of code page 437 text as the setup program and the dispatcher compare it.
#pragma once

#include <string>
#include <string_view>

// The text with every small letter turned into its capital: a to z, and the accented small
// letters 0x81 to 0xA7. Those without a capital of their own in code page 437 become the plain
// capital (0x85 'a' grave becomes 'A'). Every other byte is kept.
std::string UpperCase437(std::string_view text);
