// The terminal as a Screen, through ncursesw: cells go out as their Unicode glyphs (or the
// terminal's line-drawing set), input comes through terminfo and the key decoder, and the
// terminal is given back as it was on every way out, signals included.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tui/key_decoder.h"
#include "tui/screen.h"
#include "tui/terminal_colours.h"

namespace tui {

class NcursesScreen final : public Screen {
public:
    // Takes the terminal of standard input and output. One screen at a time: while it lives it
    // owns the terminal's modes, the LC_CTYPE locale and the handlers of the terminating
    // signals, SIGTSTP and SIGCONT. nullptr, with a message in `error`, when standard input or
    // output is no terminal or terminfo does not know TERM.
    static std::unique_ptr<NcursesScreen> Open(std::string& error);
    // Gives the terminal back as it was.
    ~NcursesScreen() override;

    NcursesScreen(const NcursesScreen&) = delete;
    NcursesScreen& operator=(const NcursesScreen&) = delete;

    Point Size() const override;
    ColourMode Colours() const override { return mode_; }
    void Present(const CellGrid& grid, Point cursor, bool cursorVisible,
                 CursorShape shape) override;
    // Ctrl-Z (and SIGTSTP) suspend the program here and come back with the screen redrawn; a
    // resize arrives as the broadcast cmScreenResized.
    bool NextEvent(Event& event, int timeoutMs) override;
    void Beep() override;
    void RequestSize(int columns, int rows) override;
    void Suspend() override;
    void Resume() override;

private:
    // How one attribute byte is drawn: ncurses attribute bits and colour pair.
    struct Look {
        bool known = false;
        uint32_t attrs = 0;
        int pair = 0;
    };

    NcursesScreen() = default;
    bool Start(std::string& error);
    void ChooseColours();
    void ChooseGlyphs();
    void PrepareModes();
    const Look& LookOf(uint8_t attr);
    void PutCell(int x, int y, Cell cell);
    void Repaint();
    void StopForShell();
    void Continued();
    enum class Input { None, Read, Resized };
    Input ReadInput(int waitMs);

    void* terminal_ = nullptr;  // the ncurses SCREEN
    bool up_ = false;
    std::string savedLocale_;
    bool utf8_ = false;
    bool singleByte_ = false;  // a locale of one byte a character
    ColourMode mode_ = ColourMode::Monochrome;
    int colours_ = 0;
    ColourPairs pairs_;
    std::array<Look, 256> looks_{};
    std::array<wchar_t, 256> glyphs_{};
    std::string enterModes_;
    std::string leaveModes_;
    std::string mouseIntroducer_;  // terminfo kmous, which ncurses takes as KEY_MOUSE
    KeyDecoder decoder_;
    CellGrid shown_;
    bool redrawAll_ = false;
    int cursorMode_ = 0;  // as given to curs_set
};

}  // namespace tui
