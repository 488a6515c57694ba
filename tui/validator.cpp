// Filter, range and picture validators.
#include "tui/validator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tui {

namespace {

bool IsDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}

// Letters as the picture means them: the unaccented ones, so that an identifier stays ASCII.
bool IsLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Bytes other than a to z come back unchanged, accented letters of the code page included.
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Any other character of a picture stands for itself. A new symbol needs its case in MatchPrefix
// as well, or it is matched there as a literal.
bool IsPictureSymbol(char c) {
    return c == '#' || c == '?' || c == '&' || c == '@' || c == '!';
}

}  // namespace

// The text can be changed because a validator may rewrite it while it is typed, as
// PictureValidator does; this one accepts everything.
bool Validator::IsValidInput(std::string&, bool) const {
    return true;
}

bool Validator::IsValid(const std::string&) const {
    return true;
}

// An empty text passes, as it holds no character outside the set.
bool FilterValidator::AllAllowed(const std::string& text) const {
    return text.find_first_not_of(allowed_) == std::string::npos;
}

bool FilterValidator::IsValidInput(std::string& text, bool) const {
    return AllAllowed(text);
}

bool FilterValidator::IsValid(const std::string& text) const {
    return AllAllowed(text);
}

std::string FilterValidator::ErrorText() const {
    return "Invalid character in input";
}

// The minus sign is among the allowed characters only when the range reaches below zero.
RangeValidator::RangeValidator(int32_t min, int32_t max)
    : FilterValidator(min < 0 ? "-0123456789" : "0123456789"), min_(min), max_(max) {}

// Judges unfinished input, so an empty text, a lone "-" and a number outside the range pass here;
// IsValid refuses them.
bool RangeValidator::IsValidInput(std::string& text, bool noAutoFill) const {
    if (!FilterValidator::IsValidInput(text, noAutoFill)) {
        return false;
    }
    // A minus sign only in front.
    return text.find('-', 1) == std::string::npos;
}

bool RangeValidator::IsValid(const std::string& text) const {
    int32_t value = 0;
    // The range is looked at only after ParseNumber has succeeded.
    return ParseNumber(text, value) && value >= min_ && value <= max_;
}

std::string RangeValidator::ErrorText() const {
    char message[64];
    std::snprintf(message, sizeof message, "Value not in the range %d to %d", int(min_), int(max_));
    return message;
}

// Accepts an optional minus sign and at least one digit, nothing else. On false, value is left as
// it was.
bool ParseNumber(const std::string& text, int32_t& value) {
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i == text.size()) {
        return false;
    }
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(uint8_t(text[i]))) {
            return false;
        }
        // Beyond 2^31 the value is cut anyway; stop growing so that it cannot overflow.
        if (magnitude <= int64_t(1) << 31) {
            // The last step starts from at most 2^31, so the result stays far below the limit of
            // 64 bits. Later digits are no longer added but are still checked.
            magnitude = magnitude * 10 + (text[i] - '0');
        }
    }
    int64_t signedValue = text[0] == '-' ? -magnitude : magnitude;
    // Larger values are cut to the nearest limit: "99999999999" gives 2147483647.
    signedValue = std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, signedValue));
    value = int32_t(signedValue);
    return true;
}

// Checks the text against the start of the picture and adjusts letters in place. It may have
// changed some of them before it returns false, so both callers hand it a copy.
bool PictureValidator::MatchPrefix(std::string& text) const {
    if (text.size() > picture_.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char symbol = picture_[i];
        const uint8_t c = uint8_t(text[i]);
        switch (symbol) {
            case '#':
                if (!IsDigit(c)) {
                    return false;
                }
                break;
            case '?':
                if (!IsLetter(c)) {
                    return false;
                }
                break;
            case '&':
                if (!IsLetter(c)) {
                    return false;
                }
                text[i] = AsciiUpper(text[i]);
                break;
            case '@':
                break;
            case '!':
                text[i] = AsciiUpper(text[i]);
                break;
            default:
                // A literal may be typed in either case and is then stored the way the picture
                // spells it.
                if (AsciiUpper(text[i]) != AsciiUpper(symbol)) {
                    return false;
                }
                text[i] = symbol;
                break;
        }
    }
    return true;
}

bool PictureValidator::IsValidInput(std::string& text, bool noAutoFill) const {
    std::string fixed = text;
    if (!MatchPrefix(fixed)) {
        return false;
    }
    // Adds the literals that follow what was typed: with the picture "##-##", "12" becomes "12-".
    // An empty text is not filled, or a picture that starts with a literal could not be left
    // empty.
    if (autoFill_ && !noAutoFill && !fixed.empty()) {
        while (fixed.size() < picture_.size() && !IsPictureSymbol(picture_[fixed.size()])) {
            fixed += picture_[fixed.size()];
        }
    }
    // The caller's text changes only here, after the match has succeeded.
    text = fixed;
    return true;
}

bool PictureValidator::IsValid(const std::string& text) const {
    // An empty field is accepted as a whole; once something is entered, it must fill the picture
    // to its full length.
    if (text.empty()) {
        return true;
    }
    std::string fixed = text;
    return MatchPrefix(fixed) && fixed.size() == picture_.size();
}

std::string PictureValidator::ErrorText() const {
    // The carriage return is a line break to LayoutText, which puts the picture on a line of its
    // own.
    return "Input does not conform to picture:\r" + picture_;
}

}  // namespace tui
