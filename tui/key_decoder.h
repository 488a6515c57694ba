// Terminal input to events: escape sequences of keys, Esc as the Alt prefix, bracketed paste and
// mouse reports (SGR and X10), fed as raw bytes or as what ncurses has already decoded. Pure: it
// reads no terminal and no clock; every call takes the time in milliseconds.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "tui/event.h"
#include "tui/mouse_tracker.h"
#include "tui/terminal_keys.h"

namespace tui {

struct DecoderTiming {
    // How long after Esc the next key still counts as Alt with that key (and an incomplete
    // sequence is waited for); after it a lone Esc is Esc.
    int escapeMs = 50;
    // Two presses of one button on one cell within this time: the second is a double press.
    int doubleClickMs = 400;
    // A button held down repeats evMouseAuto, first after repeatDelayMs, then every repeatMs.
    int repeatDelayMs = 400;
    int repeatMs = 100;
    // A paste whose end marker does not come within this time of its last character ends there.
    int pasteIdleMs = 1000;
};

class KeyDecoder {
public:
    explicit KeyDecoder(DecoderTiming timing = {});

    // Raw terminal input in UTF-8 (X10 mouse reports as their raw bytes); bytes that are not
    // well-formed UTF-8 are dropped.
    void FeedBytes(std::string_view bytes, int64_t nowMs);
    // One character as ncurses' get_wch returns it (OK): a Unicode character or control code.
    void FeedChar(char32_t ch, int64_t nowMs);
    // A key that ncurses decoded (get_wch returned KEY_CODE_YES), by its keyname(); false, with
    // nothing queued, for a name that is no PC key.
    bool FeedKeyName(std::string_view name, int64_t nowMs);
    // Time has passed without input: a lone Esc or a dropped sequence ends, a held mouse button
    // repeats.
    void Tick(int64_t nowMs);

    // When Tick has something to do next, or -1 when nothing waits for time.
    int64_t Deadline() const;
    // Takes the next decoded event; false when there is none yet.
    bool Next(Event& event);

private:
    // Discard: the rest of a sequence too long to be any key.
    enum class State : uint8_t { Ground, Escape, Csi, Ss3, LinuxFunction, X10, Paste, Discard };

    void Expire(int64_t nowMs);
    void Reset();
    void Ground(char32_t ch, int64_t nowMs);
    void Escape(char32_t ch, int64_t nowMs);
    void Sequence(char32_t ch, int64_t nowMs);
    // The steps of Sequence, one a state.
    void LinuxFunctionKey(char32_t ch);
    void X10Report(char32_t ch, int64_t nowMs);
    void Discarding(char32_t ch, int64_t nowMs);
    void CsiOrSs3(char32_t ch, int64_t nowMs);
    void Paste(char32_t ch, int64_t nowMs);
    void DispatchCsi(char final, int64_t nowMs);
    void DispatchSs3(char final);
    void TimedOut();

    void EmitKey(TermKey key, uint8_t modifiers);
    void EmitChar(char32_t ch, bool alt);
    void EmitPaste();

    DecoderTiming timing_;
    std::deque<Event> events_;

    State state_ = State::Ground;
    bool alt_ = false;    // an Esc came before the sequence being read
    int64_t since_ = 0;   // when the last character of a pending sequence came
    std::string params_;  // parameter and intermediate bytes of a CSI or SS3 sequence
    uint8_t x10_[3] = {};
    int x10Count_ = 0;
    std::u32string paste_;

    MouseTracker mouse_;
};

}  // namespace tui
