// Hot-letter matching with code page 437 case folding.
#include "tui/hot_key.h"

#include "platform/upper_case_437.h"
#include "tui/keys.h"

namespace tui {

// Both sides of a comparison must go through this, so a hot 'o' and a typed 'O' meet as the same
// capital.
uint8_t FoldHotLetter(uint8_t letter) {
    return uint8_t(platform::upperCase437(char(letter)));
}

bool IsAltHotKey(const KeyEvent& key, uint8_t hot) {
    if (hot == 0) {
        return false;
    }
    const uint8_t folded = FoldHotLetter(hot);
    // Only folded letters below 0x80 are looked up as Alt codes; an accented letter goes on to the
    // character comparison below.
    if (folded < 0x80 && key.code != kbNoKey && key.code == AltKeyFor(char(folded))) {
        return true;
    }
    return (key.modifiers & kbAltMod) != 0 && key.charCode != 0 &&
           FoldHotLetter(key.charCode) == folded;
}

bool IsPlainHotKey(const KeyEvent& key, uint8_t hot) {
    return hot != 0 && key.charCode != 0 && (key.modifiers & (kbAltMod | kbCtrlMod)) == 0 &&
           FoldHotLetter(key.charCode) == FoldHotLetter(hot);
}

}  // namespace tui
