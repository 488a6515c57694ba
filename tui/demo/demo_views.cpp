// Text windows and the controls dialog of the demo.
#include "tui/demo/demo_views.h"

#include <cstdio>
#include <vector>

#include "tui/button.h"
#include "tui/check_boxes.h"
#include "tui/data_binding.h"
#include "tui/draw_buffer.h"
#include "tui/history_view.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/list_viewer.h"
#include "tui/scroll_bar.h"
#include "tui/scroller.h"
#include "tui/static_text.h"
#include "tui/validator.h"

namespace tui {

namespace {

constexpr int TextLines = 60;
// Both the horizontal scroll limit and the size of the text buffer in Draw, so a longer line would
// be cut to 70 characters.
constexpr int TextWidth = 70;

// Numbered lines, scrolled by the window's bars.
class TextScroller : public Scroller {
public:
    TextScroller(const Rect& bounds, ScrollBar* h, ScrollBar* v, int number)
        : Scroller(bounds, h, v), number_(number) {
        SetGrowMode(gfGrowHiX | gfGrowHiY);
        options_ |= ofFramed;
        SetLimit(TextWidth, TextLines);
    }

    void Draw() override {
        const uint8_t normal = GetColor(1);
        for (int y = 0; y < size_.y; ++y) {
            DrawBuffer line;
            line.MoveChar(0, ' ', normal, size_.x);
            const int index = Delta().y + y;
            if (index < TextLines) {
                char text[TextWidth + 1];
                std::snprintf(
                    text, sizeof text,
                    "Line %2d of window %d: \x10 code page 437 \xCD\xCB\xCD \x84\x94\x81\xE1",
                    index + 1, number_);
                const std::string_view shown(text);
                // substr throws when its start lies beyond the end. The line has 45 characters for
                // a one-digit window number, so scrolled right by 50 the row stays blank.
                if (int(shown.size()) > Delta().x) {
                    line.MoveStr(0, shown.substr(size_t(Delta().x)), normal);
                }
            }
            WriteLine(0, y, size_.x, 1, line);
        }
    }

private:
    int number_;
};

// The areas of a gateway, as a list to pick from.
class AreaList : public ListViewer {
public:
    AreaList(const Rect& bounds, ScrollBar* bar) : ListViewer(bounds, bar) {
        // The range comes from the array, so a new area needs no other change.
        SetRange(int(std::size(Areas)));
    }

    // item has to be within the range set in the constructor, since it is not checked here.
    std::string GetText(int item, int width) const override {
        return std::string(Areas[size_t(item)]).substr(0, size_t(width));
    }

private:
    static constexpr const char* Areas[] = {
        "NETMAIL",     "FIDO.GER", "FIDO.TEST", "ZCONNECT.TALK", "BRETT.INFO", "SYSOP.CHAT",
        "PROGRAMMING", "ANNOUNCE", "BAD_MSGS",  "DUPES",         "LOCAL.TALK", "USERS",
    };
};

template <class T>
T* Add(Dialog& dialog, std::unique_ptr<T> view) {
    // Insert takes the view over; the returned pointer lets the caller go on binding and labelling
    // it.
    return dialog.Insert(std::move(view));
}

InputLine* AddLine(Dialog& dialog, int y, const char* label, int width, int maxLength,
                   std::unique_ptr<Validator> validator = nullptr) {
    // The line comes first because its label needs the pointer to it. Labels fill columns 2 to 19
    // and the lines start at 20.
    auto* line = Add(dialog, std::make_unique<InputLine>(Rect(20, y, 20 + width, y + 1), maxLength,
                                                         std::move(validator)));
    Add(dialog, std::make_unique<Label>(Rect(2, y, 20, y + 1), label, line));
    return line;
}

}  // namespace

std::unique_ptr<Window> MakeTextWindow(const Rect& bounds, int number) {
    char title[32];
    std::snprintf(title, sizeof title, "Text %d", number);
    auto window = std::make_unique<Window>(bounds, title, number);
    // The bars have to exist before the scroller, which gets pointers to both.
    ScrollBar* v = StandardScrollBar(*window, sbVertical | sbHandleKeyboard);
    ScrollBar* h = StandardScrollBar(*window, sbHorizontal | sbHandleKeyboard);
    window->Insert(std::make_unique<TextScroller>(window->Interior(), h, v, number));
    return window;
}

// The controls keep pointers to the fields of record, so it must stay alive for as long as
// bindings are loaded or stored. Storing is left to the caller.
std::unique_ptr<Dialog> MakeControlsDialog(DemoRecord& record) {
    auto dialog = std::make_unique<Dialog>(Rect(0, 0, 64, 21), "Controls");
    dialog->ChangeOptions(ofCentered, true);
    // The first string is split after \x03 because a hex escape runs on over hex digits, and the E
    // of Every is one.
    Add(*dialog, std::make_unique<StaticText>(
                     Rect(2, 1, 62, 3),
                     "\x03"
                     "Every control of the framework.\r\x03Tab moves, Enter presses OK."));
    InputLine* name = AddLine(*dialog, 4, "~N~ame", 24, 30);
    name->Bind(&record.name);
    // Starts at column 44, where the name line of 20 + 24 cells ends.
    Add(*dialog, std::make_unique<History>(Rect(44, 4, 47, 5), name, DemoNameHistory));
    AddLine(*dialog, 5, "N~u~mber (1-99)", 6, 2, std::make_unique<RangeValidator>(1, 99))
        ->Bind(&record.number);
    AddLine(*dialog, 6, "~C~ode (2 letters)", 4, 2, std::make_unique<PictureValidator>("&&"))
        ->Bind(&record.code);
    InputLine* password = AddLine(*dialog, 7, "~P~assword", 24, 20);
    password->SetMasked(true);
    password->Bind(&record.password);
    // Three rows for three items give one column. The bits are 1 for Log file, 2 for Replace and 4
    // for Verbose.
    auto* options = Add(
        *dialog,
        std::make_unique<CheckBoxes>(
            Rect(20, 9, 40, 12), std::vector<std::string>{"~L~og file", "~R~eplace", "~V~erbose"}));
    options->Bind(&record.options);
    Add(*dialog, std::make_unique<Label>(Rect(2, 9, 20, 10), "~O~ptions", options));
    auto* bar = Add(*dialog, std::make_unique<ScrollBar>(Rect(60, 9, 61, 14)));
    auto* areas = Add(*dialog, std::make_unique<AreaList>(Rect(44, 9, 60, 14), bar));
    Add(*dialog, std::make_unique<Label>(Rect(44, 8, 60, 9), "~A~reas", areas));
    Add(*dialog, std::make_unique<ColorText>(Rect(2, 15, 40, 16), "Yellow on grey (7E)", 0x7E));
    Add(*dialog, std::make_unique<Button>(Rect(38, 17, 48, 19), "O~K~", cmOK, bfDefault));
    Add(*dialog, std::make_unique<Button>(Rect(50, 17, 62, 19), "Cancel", cmCancel, bfNormal));
    dialog->SetCurrent(name);
    // Comes last because it reaches only controls already inserted and bound.
    LoadBindings(*dialog);
    return dialog;
}

std::string DescribeRecord(const DemoRecord& record) {
    char text[160];
    // snprintf cuts a text that would not fit. The password appears only as its length, and
    // options 5 reads 0005.
    std::snprintf(text, sizeof text,
                  "Name: %s\rNumber: %d\rCode: %s\rPassword: %zu characters\rOptions: %04X",
                  record.name.c_str(), int(record.number), record.code.c_str(),
                  record.password.size(), unsigned(record.options));
    return text;
}

}  // namespace tui
