// A one-line text field: at most a given number of characters, scrolled horizontally with
// marks where text is hidden, everything selected on entry, an optional validator asked on
// every edit and on closing, and an optional masked display (passwords).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tui/data_binding.h"
#include "tui/input_editor.h"
#include "tui/validator.h"
#include "tui/view.h"

namespace tui {

class InputLine : public View, public BoundControl {
public:
    // The character shown for each character of a masked text.
    static constexpr char MaskCharacter = '*';

    InputLine(const Rect& bounds, int maxLength, std::unique_ptr<Validator> validator = nullptr);

    const std::string& Text() const { return editor_.Text(); }
    // Sets the text (cut to the maximum length) and selects it all when the line is focused.
    void SetText(std::string_view text);
    int MaxLength() const { return editor_.MaxLength(); }
    const Validator* GetValidator() const { return validator_.get(); }
    void SetMasked(bool masked);
    bool Masked() const { return masked_; }
    void SelectAll(bool select);
    const InputEditor& Editor() const { return editor_; }

    // Text bindings: the field's text (or decimal number) is loaded into the line and stored
    // back from it. A number is shown whole, also when it has more digits than the line takes,
    // and stored as the text reads (cut to 32 bits; 0 when the text is no number). The field
    // must outlive the line's bindings.
    void Bind(std::string* field);
    void Bind(int32_t* field);
    void LoadBinding() override;
    void StoreBinding() override;

    void Draw() override;
    Palette GetPalette() const override;
    void HandleEvent(Event& event) override;
    void SetState(uint16_t flags, bool enable) override;
    void ChangeBounds(const Rect& bounds) override;
    // cmCancel (and cmValid) are always accepted. For any other command the validator checks
    // the whole text; when it refuses, its message is shown in an error box and the line takes
    // the focus with its text selected.
    bool Valid(uint16_t command) override;

private:
    void HandleMouse(Event& event);
    void UpdateCursor();
    void ShowText(std::string_view text, bool cut);

    InputEditor editor_;
    std::unique_ptr<Validator> validator_;
    bool masked_ = false;
    std::string* textField_ = nullptr;
    int32_t* numberField_ = nullptr;
};

}  // namespace tui
