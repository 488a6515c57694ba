// The about box: the product word in block capitals, two lines of text and "~C~lick me!".
#pragma once

#include <memory>

#include "tui/dialog.h"

// At (17,3)-(66,17) on the desktop, without a title; the button has the focus and ends the box
// with cmOK.
std::unique_ptr<tui::Dialog> MakeAboutBox();
