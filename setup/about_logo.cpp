// TESSARO in block capitals: five columns per letter, one blank apart.
#include "setup/about_logo.h"

namespace {

// 'l' lower half block, '#' full block, 'u' upper half block.
constexpr const char* LogoRows[5] = {
    " lllll lllll lllll lllll lllll llll  lllll", "   #   #     #     #     #   # #   # #   #",
    "   #   ####  ##### ##### ##### ####  #   #", "   #   #         #     # #   # #  #  #   #",
    "   u   uuuuu uuuuu uuuuu u   u u   u uuuuu",
};

char Block(char c) {
    switch (c) {
        case 'l':
            return '\xDC';
        case '#':
            return '\xDB';
        case 'u':
            return '\xDF';
        default:
            return c;
    }
}

}  // namespace

std::string AboutLogo() {
    std::string logo;
    for (const char* row : LogoRows) {
        if (!logo.empty()) {
            logo += '\r';
        }
        for (const char* c = row; *c != '\0'; ++c) {
            logo += Block(*c);
        }
    }
    return logo;
}
