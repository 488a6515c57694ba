// Events: what happened (mouse, key, command, broadcast), as the views receive them.
#pragma once

#include <cstdint>
#include <string>

#include "tui/geometry.h"
#include "tui/keys.h"

namespace tui {

class View;

// Event kinds are bits, so that a view's event mask can select several at once.
enum : uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,  // a button held down: repeated while the button stays down
    evMouseWheel = 0x0010,
    evKeyDown = 0x0020,
    evCommand = 0x0100,
    evBroadcast = 0x0200,

    evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
    evKeyboard = evKeyDown,
    evMessage = evCommand | evBroadcast,
    // Routed by position: to the front-most view under the pointer.
    positionalEvents = evMouse,
    // Routed along the chain of current (focused) views.
    focusedEvents = evKeyboard | evCommand,
};

// Mouse buttons (MouseEvent::buttons) and the wheel direction (MouseEvent::wheel).
enum : uint8_t {
    mbLeftButton = 0x01,
    mbRightButton = 0x02,
    mbMiddleButton = 0x04,
};
enum : uint8_t {
    mwNone = 0,
    mwUp = 1,
    mwDown = 2,
};

struct MouseEvent {
    Point where;          // screen coordinates; views turn them into their own (MakeLocal)
    uint8_t buttons = 0;  // buttons held (for evMouseUp: the button released)
    bool doubleClick = false;
    uint8_t wheel = mwNone;
    uint8_t modifiers = 0;  // kbShiftMod, kbCtrlMod, kbAltMod
};

struct KeyEvent {
    KeyCode code = kbNoKey;  // BIOS form: scan code * 256 + character
    uint8_t modifiers = 0;   // kbShiftMod, kbCtrlMod, kbAltMod as far as the terminal tells
    // Character typed, as a code page 437 byte (0 for function and cursor keys). For a key
    // with a character, code's low byte holds the same byte.
    uint8_t charCode = 0;
    // Text of a terminal paste (bracketed paste), in code page 437; then code is kbNoKey and
    // the text is inserted as typed, without hot keys or auto-indent.
    std::string paste;
};

struct MessageEvent {
    uint16_t command = 0;
    void* infoPtr = nullptr;  // the sender or a payload, by the command's convention
    int32_t infoInt = 0;
};

struct Event {
    uint16_t what = evNothing;
    MouseEvent mouse;
    KeyEvent keyDown;
    MessageEvent message;
};

}  // namespace tui
