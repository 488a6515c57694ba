/*
 * Checks which key events count as the hot key of a letter, with Alt or typed plainly, by running
 * one table of events through both predicates, so that a key accepted by one is also tested
 * against the other.
 */
#include "tui/hot_key.h"

#include <gtest/gtest.h>

#include "tui/keys.h"

namespace {

tui::KeyEvent Key(tui::KeyCode code, uint8_t charCode, uint8_t modifiers) {
    tui::KeyEvent key;
    key.code = code;
    key.charCode = charCode;
    key.modifiers = modifiers;
    return key;
}

TEST(HotKey, AltAndPlainLettersFoldedByCodePage437) {
    const uint8_t k = 'k';
    // In code page 437 the small umlaut is 0x94, so both bytes must match this letter, while a
    // plain O must not.
    const uint8_t bigOUmlaut = 0x99;  // "~Ö~ffnen"
    struct Case {
        const char* name;
        // A 0 means there is no hot letter. An Alt event without a character also carries 0, and
        // the two must not be taken for a match.
        uint8_t hot;
        tui::KeyEvent key;
        bool alt;
        bool plain;
    } cases[] = {
        {"Alt code of the letter", k, Key(tui::AltKeyFor('k'), 0, tui::kbAltMod), true, false},
        {"Alt code without the modifier bit", k, Key(tui::AltKeyFor('K'), 0, 0), true, false},
        {"capital typed", k, Key(0x254B, 'K', tui::kbShiftMod), false, true},
        {"small typed", k, Key(0x256B, 'k', 0), false, true},
        {"Ctrl letter", k, Key(tui::CtrlKeyFor('k'), 11, tui::kbCtrlMod), false, false},
        {"other letter", k, Key(tui::AltKeyFor('j'), 0, tui::kbAltMod), false, false},
        {"Alt with small umlaut", bigOUmlaut, Key(0, 0x94, tui::kbAltMod), true, false},
        {"Alt with capital umlaut", bigOUmlaut, Key(0, 0x99, tui::kbAltMod), true, false},
        {"small umlaut typed", bigOUmlaut, Key(0x94, 0x94, 0), false, true},
        {"plain O is not Ö", bigOUmlaut, Key(0x184F, 'O', 0), false, false},
        {"no hot letter", 0, Key(0, 0, tui::kbAltMod), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tui::IsAltHotKey(c.key, c.hot), c.alt);
        EXPECT_EQ(tui::IsPlainHotKey(c.key, c.hot), c.plain);
    }
}

}  // namespace
