// The input state machine: characters in, key, paste and mouse events out.
#include "tui/key_decoder.h"

#include <charconv>

#include "platform/cp437.h"
#include "tui/cp437.h"

namespace tui {

namespace {

// Feeds characters through a state machine and queues the key, paste and mouse events they make
// up, which Next hands out in order. Each character first lets Expire settle a sequence that has
// waited too long, then goes to the handler of the current state. Ground and Escape pick out
// introducers, Sequence collects the rest, and the Dispatch methods turn a finished sequence into
// events. The mouse tracker writes to the same queue, so keys and mouse events keep their order.
// Handlers copy what they need and call Reset before emitting, which leaves the decoder in Ground
// unless a paste begins.
constexpr char32_t Esc = 0x1B;
constexpr size_t MaxParameterBytes = 32;
constexpr std::u32string_view PasteEnd = U"\x1b[201~";

// Up to `count` numbers separated by ';' (missing ones 0); the count of numbers read.
int ParseNumbers(std::string_view text, int* numbers, int count) {
    int found = 0;
    while (found < count) {
        numbers[found] = 0;
        const size_t end = std::min(text.find(';'), text.size());
        // from_chars leaves the 0 in place when there are no digits or the number overflows.
        std::from_chars(text.data(), text.data() + end, numbers[found]);
        ++found;
        if (end == text.size()) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return found;
}

}  // namespace

KeyDecoder::KeyDecoder(DecoderTiming timing)
    : timing_(timing), mouse_(timing.doubleClickMs, timing.repeatDelayMs, timing.repeatMs) {}

void KeyDecoder::FeedBytes(std::string_view bytes, int64_t nowMs) {
    size_t at = 0;
    while (at < bytes.size()) {
        // The state is looked at again for each character, since the one before may have started
        // or ended a mouse report. A column from 96 on is sent as a byte of 0x80 or more, which
        // UTF-8 decoding would drop or join to its neighbours.
        if (state_ == State::X10) {  // raw bytes, not UTF-8
            FeedChar(static_cast<unsigned char>(bytes[at++]), nowMs);
            continue;
        }
        char32_t ch = 0;
        const size_t length = platform::decodeUtf8(bytes, at, ch);
        if (length == 0) {
            ++at;
            continue;
        }
        FeedChar(ch, nowMs);
        at += length;
    }
}

void KeyDecoder::FeedChar(char32_t ch, int64_t nowMs) {
    // Must run before the state is read: with escapeMs at 50, an 'x' coming 60 ms after Esc has to
    // find Ground and be a plain x, not Alt-x.
    Expire(nowMs);
    switch (state_) {
        case State::Ground:
            Ground(ch, nowMs);
            break;
        case State::Escape:
            Escape(ch, nowMs);
            break;
        case State::Paste:
            Paste(ch, nowMs);
            break;
        default:
            Sequence(ch, nowMs);
            break;
    }
}

bool KeyDecoder::FeedKeyName(std::string_view name, int64_t nowMs) {
    // Sent on as a character, so that it takes the Alt prefix and lands in a paste as a typed
    // Ctrl-Z does.
    if (name == "KEY_SUSPEND") {  // the Linux console names Ctrl-Z so (terminfo kspd)
        FeedChar(0x1A, nowMs);
        return true;
    }
    TermKey key{};
    uint8_t modifiers = 0;
    if (!KeyOfCursesName(name, key, modifiers)) {
        return false;
    }
    Expire(nowMs);
    if (state_ == State::Paste) {
        return true;  // a key inside pasted text is no key press
    }
    // Alt comes from a bare pending Esc; any other half-read sequence is dropped by the Reset
    // below.
    const bool alt = state_ == State::Escape;
    // Esc, Esc, key: the first Esc is a key press of its own and the second makes the Alt.
    if (alt && alt_) {
        EmitKey(TermKey::Esc, 0);
    }
    Reset();
    EmitKey(key, uint8_t(modifiers | (alt ? kbAltMod : 0)));
    return true;
}

void KeyDecoder::Tick(int64_t nowMs) {
    Expire(nowMs);
    mouse_.Tick(nowMs, events_);
}

// The times match the >= tests in Expire, so a Tick at exactly the deadline already acts. The
// earlier of the sequence's and the mouse's deadline wins.
int64_t KeyDecoder::Deadline() const {
    int64_t deadline = -1;
    if (state_ == State::Paste) {
        deadline = since_ + timing_.pasteIdleMs;
    } else if (state_ != State::Ground) {
        deadline = since_ + timing_.escapeMs;
    }
    const int64_t repeat = mouse_.Deadline();
    if (repeat >= 0 && (deadline < 0 || repeat < deadline)) {
        deadline = repeat;
    }
    return deadline;
}

bool KeyDecoder::Next(Event& event) {
    if (events_.empty()) {
        return false;
    }
    event = std::move(events_.front());
    events_.pop_front();
    return true;
}

void KeyDecoder::Expire(int64_t nowMs) {
    if (state_ == State::Paste) {
        if (nowMs - since_ >= timing_.pasteIdleMs) {
            EmitPaste();
            Reset();
        }
    } else if (state_ != State::Ground && nowMs - since_ >= timing_.escapeMs) {
        TimedOut();
    }
}

void KeyDecoder::Reset() {
    state_ = State::Ground;
    alt_ = false;
    params_.clear();
    x10Count_ = 0;
}

void KeyDecoder::TimedOut() {
    switch (state_) {
        case State::Escape:
            // Esc typed twice in a row is Esc twice, not Alt-Esc.
            EmitKey(TermKey::Esc, 0);
            if (alt_) {
                EmitKey(TermKey::Esc, 0);
            }
            break;
        case State::Csi:
            // Esc and '[' with nothing after it is Alt-[ typed by hand.
            if (params_.empty()) {
                EmitChar('[', true);
            }
            break;
        case State::Ss3:
            if (params_.empty()) {
                EmitChar('O', true);  // Alt-O, which is SS3's introducer
            }
            break;
        default:
            break;  // an incomplete sequence is dropped
    }
    Reset();
}

void KeyDecoder::Ground(char32_t ch, int64_t nowMs) {
    if (ch == Esc) {
        state_ = State::Escape;
        alt_ = false;
        since_ = nowMs;
    } else {
        EmitChar(ch, false);
    }
}

void KeyDecoder::Escape(char32_t ch, int64_t nowMs) {
    // The wait starts over with each character, so escapeMs limits the gap between two characters,
    // not the length of the whole sequence.
    since_ = nowMs;
    if (ch == '[' || ch == 'O') {
        state_ = ch == '[' ? State::Csi : State::Ss3;
        params_.clear();
    } else if (ch == Esc) {
        // Of three or more Escs in a row, each one that can no longer be a prefix is emitted, and
        // the last two stay pending.
        if (alt_) {
            EmitKey(TermKey::Esc, 0);
        }
        alt_ = true;
    } else {
        const bool twice = alt_;
        Reset();
        if (twice) {
            EmitKey(TermKey::Esc, 0);
        }
        EmitChar(ch, true);
    }
}

void KeyDecoder::Sequence(char32_t ch, int64_t nowMs) {
    since_ = nowMs;
    switch (state_) {
        case State::LinuxFunction:
            LinuxFunctionKey(ch);
            break;
        case State::X10:
            X10Report(ch, nowMs);
            break;
        case State::Discard:
            Discarding(ch, nowMs);
            break;
        default:
            CsiOrSs3(ch, nowMs);
            break;
    }
}

void KeyDecoder::LinuxFunctionKey(char32_t ch) {
    const bool alt = alt_;
    Reset();
    if (ch >= 'A' && ch <= 'E') {  // the Linux console's F1 to F5: ESC [ [ A .. E
        // Relies on F1 to F5 being consecutive in TermKey: 'C' is F1 + 2, F3. Other characters are
        // swallowed.
        EmitKey(TermKey(int(TermKey::F1) + int(ch - 'A')), alt ? kbAltMod : 0);
    }
}

// The three bytes after ESC [ M: button and column and row, each offset by 32 (cells from 1).
void KeyDecoder::X10Report(char32_t ch, int64_t nowMs) {
    if (ch < 32 || ch > 0xFF) {
        Reset();
        return;
    }
    x10_[x10Count_++] = uint8_t(ch);
    if (x10Count_ == 3) {
        const bool alt = alt_;
        // Reset sets the count back but leaves x10_ alone, so the bytes can still be read below.
        // Bytes 32, 33, 33 are button value 0 on cell (0, 0).
        Reset();
        if (alt) {
            EmitKey(TermKey::Esc, 0);
        }
        mouse_.Report(x10_[0] - 32, Point{x10_[1] - 33, x10_[2] - 33}, false, nowMs, events_);
    }
}

// Skips the parameter bytes up to the final byte; any other byte is read afresh.
void KeyDecoder::Discarding(char32_t ch, int64_t nowMs) {
    // An Esc falls outside both ranges and so starts a new sequence; a final byte is swallowed
    // with the sequence it ends.
    if (ch < 0x20 || ch > 0x3F) {
        Reset();
        if (ch < 0x40 || ch > 0x7E) {
            Ground(ch, nowMs);
        }
    }
}

void KeyDecoder::CsiOrSs3(char32_t ch, int64_t nowMs) {
    const bool csi = state_ == State::Csi;
    // Just straight after the introducer: an 'M' that follows parameters is a final byte, as in
    // SGR mouse reports.
    if (csi && params_.empty() && (ch == '[' || ch == 'M')) {
        state_ = ch == '[' ? State::LinuxFunction : State::X10;
        return;
    }
    const bool parameter =
        csi ? (ch >= 0x20 && ch <= 0x3F) : ((ch >= '0' && ch <= '9') || ch == ';');
    if (parameter) {
        if (params_.size() >= MaxParameterBytes) {
            state_ = State::Discard;
        } else {
            params_ += char(ch);
        }
        return;
    }
    if (ch >= 0x40 && ch <= 0x7E) {
        if (csi) {
            DispatchCsi(char(ch), nowMs);
        } else {
            DispatchSs3(char(ch));
        }
        return;
    }
    // Anything else breaks the sequence off: it is dropped and the character read afresh.
    Reset();
    Ground(ch, nowMs);
}

void KeyDecoder::DispatchCsi(char final, int64_t nowMs) {
    // Copied, because Reset clears params_ and alt_.
    const std::string params = params_;
    const uint8_t alt = alt_ ? kbAltMod : 0;
    Reset();
    if (!params.empty() && params[0] == '<') {
        int numbers[3] = {};
        // All three numbers are required. "<0;5;3" is button value 0 on cell (4, 2), as reports
        // count cells from 1; "<0;5" is dropped.
        if ((final == 'M' || final == 'm') && ParseNumbers(params.substr(1), numbers, 3) == 3) {
            if (alt != 0) {
                EmitKey(TermKey::Esc, 0);  // Esc and then a click: no Alt-click
            }
            mouse_.Report(numbers[0], Point{numbers[1] - 1, numbers[2] - 1}, final == 'm', nowMs,
                          events_);
        }
        return;
    }
    if (!params.empty() && (params[0] < '0' || params[0] > ';')) {
        return;  // private sequences are no keys
    }
    int numbers[2] = {};
    const int count = ParseNumbers(params, numbers, 2);
    const uint8_t modifiers = uint8_t((count > 1 ? ModifiersOfParameter(numbers[1]) : 0) | alt);
    TermKey key{};
    if (final == '~') {
        if (numbers[0] == 200) {
            // Set after the Reset above, which would otherwise undo it. From here on characters
            // are collected as text, escape sequences included, until the end marker or the idle
            // time.
            state_ = State::Paste;
            paste_.clear();
            since_ = nowMs;
            return;
        }
        uint8_t implied = 0;
        if (KeyOfTildeNumber(numbers[0], key, implied)) {
            EmitKey(key, uint8_t(modifiers | implied));
        }
    } else if (final == 'Z') {
        EmitKey(TermKey::Tab, uint8_t(modifiers | kbShiftMod));
    } else if (final != 'M' && KeyOfFinalByte(final, key)) {
        EmitKey(key, modifiers);
    }
}

void KeyDecoder::DispatchSs3(char final) {
    const std::string params = params_;
    const uint8_t alt = alt_ ? kbAltMod : 0;
    Reset();
    // Old xterms put the modifier straight after SS3 ("SS3 5 P"), others as "SS3 1;5 P".
    int numbers[2] = {};
    const int count = ParseNumbers(params, numbers, 2);
    // The last number read is the modifier in both forms: "5" gives 5 and "1;5" gives 5 too.
    // ParseNumbers returns at least 1, so the index is valid.
    const int parameter = params.empty() ? 0 : numbers[count - 1];
    const uint8_t modifiers = uint8_t(ModifiersOfParameter(parameter) | alt);
    TermKey key{};
    static constexpr std::string_view KeypadChars = "*+,-./0123456789";
    if (KeyOfFinalByte(final, key)) {
        EmitKey(key, modifiers);
    } else if (final >= 'j' && final <= 'y') {  // the keypad in application mode
        // The 16 characters match 'j' to 'y' one for one: 'p' is index 6, '0'. Of the modifiers,
        // these characters keep just Alt.
        EmitChar(char32_t(KeypadChars[size_t(final - 'j')]), alt != 0);
    } else if (final == 'X') {
        EmitChar('=', alt != 0);
    }
}

void KeyDecoder::Paste(char32_t ch, int64_t nowMs) {
    since_ = nowMs;
    paste_ += ch;
    // The marker is collected like any text and cut off once complete, so it may arrive split over
    // several reads.
    if (paste_.size() >= PasteEnd.size() && std::u32string_view(paste_).ends_with(PasteEnd)) {
        paste_.erase(paste_.size() - PasteEnd.size());
        EmitPaste();
        Reset();
    }
}

void KeyDecoder::EmitKey(TermKey key, uint8_t modifiers) {
    Event event;
    event.what = evKeyDown;
    event.keyDown = KeyEventOf(key, modifiers);
    events_.push_back(std::move(event));
}

void KeyDecoder::EmitChar(char32_t ch, bool alt) {
    Event event;
    // A character that KeyEventOfChar turns down queues nothing.
    if (KeyEventOfChar(ch, alt, event.keyDown)) {
        event.what = evKeyDown;
        events_.push_back(std::move(event));
    }
}

void KeyDecoder::EmitPaste() {
    Event event;
    event.what = evKeyDown;
    // The whole paste travels as one key event carrying its text; a paste with no text left after
    // PastedText queues nothing.
    event.keyDown.paste = PastedText(paste_);
    paste_.clear();
    if (!event.keyDown.paste.empty()) {
        events_.push_back(std::move(event));
    }
}

}  // namespace tui
