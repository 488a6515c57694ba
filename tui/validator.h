// Validators of input lines: which texts may be typed, and which may be confirmed.
#pragma once

#include <cstdint>
#include <string>

namespace tui {

// The check an input line asks on every edit and when its dialog is about to close.
class Validator {
public:
    virtual ~Validator() = default;

    // Asked with the text an edit would give. It may change the text (capitals, literals filled
    // in); false refuses the edit. noAutoFill is true for deletions, which must not append.
    virtual bool IsValidInput(std::string& text, bool noAutoFill) const;
    // The final check of a whole text; true for every text by default.
    virtual bool IsValid(const std::string& text) const;
    // The message shown in an error box when IsValid refused the text.
    virtual std::string ErrorText() const = 0;
};

// Only the given characters (code page 437 bytes) may be typed or confirmed.
class FilterValidator : public Validator {
public:
    explicit FilterValidator(std::string allowed) : allowed_(std::move(allowed)) {}

    bool IsValidInput(std::string& text, bool noAutoFill) const override;
    bool IsValid(const std::string& text) const override;
    std::string ErrorText() const override;

protected:
    bool AllAllowed(const std::string& text) const;

private:
    std::string allowed_;
};

// A whole number from min to max. Digits may be typed (and a leading '-' when min is below 0);
// an empty text or one outside the range is refused on confirming.
class RangeValidator : public FilterValidator {
public:
    RangeValidator(int32_t min, int32_t max);

    bool IsValidInput(std::string& text, bool noAutoFill) const override;
    bool IsValid(const std::string& text) const override;
    // "Value not in the range %d to %d".
    std::string ErrorText() const override;

    int32_t Min() const { return min_; }
    int32_t Max() const { return max_; }

private:
    int32_t min_;
    int32_t max_;
};

// The number a text of digits (with an optional leading '-') stands for, cut to the 32-bit
// range; false when the text is not such a number.
bool ParseNumber(const std::string& text, int32_t& value);

// A picture of one character per position: '#' a digit, '?' a letter, '&' a letter turned into
// its capital, '@' any character, '!' any character turned into its capital; every other
// character stands for itself (letters compared without regard to case). Groups, repeats and
// optional parts are not supported. An empty text is always accepted on confirming.
class PictureValidator : public Validator {
public:
    // autoFill: literal characters following the typed ones are filled in at once.
    explicit PictureValidator(std::string picture, bool autoFill = false)
        : picture_(std::move(picture)), autoFill_(autoFill) {}

    bool IsValidInput(std::string& text, bool noAutoFill) const override;
    bool IsValid(const std::string& text) const override;
    // "Input does not conform to picture:", a carriage return and the picture.
    std::string ErrorText() const override;

    const std::string& Picture() const { return picture_; }

private:
    // Matches the text against the picture's first positions, fixing case and literals;
    // false at the first character that does not fit or when the text is longer.
    bool MatchPrefix(std::string& text) const;

    std::string picture_;
    bool autoFill_;
};

}  // namespace tui
