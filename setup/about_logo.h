// The product word of the about box in block capitals.
#pragma once

#include <string>

// Five lines of code page 437 block characters, separated by carriage returns, 42 columns wide:
// lower half blocks shape the tops of the letters, upper half blocks their feet.
std::string AboutLogo();
