// Hot letters of "~h~ot" texts: which keys choose a label, a button or an item.
#pragma once

#include <cstdint>

#include "tui/event.h"

namespace tui {

// The hot letter as compared: its code page 437 capital ('~o~k' and '~O~k' answer the same keys,
// so do '~ö~' and '~Ö~').
uint8_t FoldHotLetter(uint8_t letter);

// True when the key is Alt with the hot letter: the Alt code of a letter or digit, or a
// character carried with the Alt modifier (accented letters). A hot letter of 0 matches nothing.
bool IsAltHotKey(const KeyEvent& key, uint8_t hot);
// True when the key types the hot letter itself, without Alt or Ctrl.
bool IsPlainHotKey(const KeyEvent& key, uint8_t hot);

}  // namespace tui
