// The file dialog.
#include "tui/file_dialog.h"

#include <unistd.h>

#include <memory>

#include "platform/file.h"
#include "tui/button.h"
#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/history_view.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/list_viewer.h"
#include "tui/message_box.h"
#include "tui/scroll_bar.h"
#include "tui/static_text.h"

namespace tui {

// The list of the dialog's entries; focus changes and double clicks go to the dialog.
class FileListView : public ListViewer {
public:
    using ListViewer::ListViewer;

    void SetEntries(std::vector<FileEntry> entries) {
        entries_ = std::move(entries);
        // The entries are replaced before the range changes, so a focus report raised on the way
        // already looks up the new list.
        SetRange(0);
        SetRange(int(entries_.size()));
    }
    const FileEntry* FocusedEntry() const {
        // The cast turns a negative index into a huge one, so this single comparison covers both
        // that and an empty list.
        return size_t(Focused()) < entries_.size() ? &entries_[size_t(Focused())] : nullptr;
    }
    std::string GetText(int item, int width) const override {
        // The width must be positive: cast to size_t, a negative one would let substr return the
        // whole name.
        if (item < 0 || size_t(item) >= entries_.size() || width <= 0) {
            return std::string();
        }
        return entries_[size_t(item)].name.substr(0, size_t(width));
    }

protected:
    void FocusChanged() override { Notify(cmFileFocused); }
    void SelectItem(int) override { Notify(cmFileDoubleClicked); }

private:
    void Notify(uint16_t command) {
        // Nobody can be told while the list has no owner. The list passes itself as infoPtr, by
        // which FileDialog::HandleEvent recognises its own list.
        if (Owner() != nullptr) {
            Message(Owner(), evBroadcast, command, this);
        }
    }

    std::vector<FileEntry> entries_;
};

namespace {

constexpr int DialogWidth = 52;
constexpr int DialogHeight = 19;
constexpr int NameMaxLength = 255;

std::string CurrentDirectory() {
    std::string buffer(4096, '\0');
    // getcwd fails when the path does not fit into the buffer or the directory is gone; the dialog
    // then starts at the root.
    if (getcwd(buffer.data(), buffer.size()) == nullptr) {
        return "/";
    }
    // Cuts off the unused zero bytes, which would otherwise become part of the path.
    buffer.resize(buffer.find('\0'));
    return buffer;
}

}  // namespace

FileDialog::FileDialog(std::string_view wildcard, std::string_view title,
                       std::string_view inputName, uint16_t options, uint8_t historyId)
    : Dialog(Rect(0, 0, DialogWidth, DialogHeight), title),
      wildcard_(wildcard),
      directory_(NormalisePath(CurrentDirectory())) {
    ChangeOptions(ofCentered, true);
    // Insert takes over the view; the pointer kept here is for access and does not own it.
    nameLine_ = Insert(std::make_unique<InputLine>(Rect(3, 3, 35, 4), NameMaxLength));
    nameLine_->SetText(wildcard_);
    Insert(std::make_unique<Label>(Rect(2, 2, 3 + CStrLen(inputName), 3), std::string(inputName),
                                   nameLine_));
    Insert(std::make_unique<History>(Rect(35, 3, 38, 4), nameLine_, historyId));
    // The bar comes before the list, whose constructor needs it.
    auto* bar = Insert(std::make_unique<ScrollBar>(Rect(35, 6, 36, 16)));
    fileList_ = Insert(std::make_unique<FileListView>(Rect(3, 6, 35, 16), bar));
    Insert(std::make_unique<Label>(Rect(2, 5, 10, 6), "~F~iles", fileList_));
    // The options change the caption only. "Open" is used when both flags are set or neither is.
    const bool ok = (options & fdOKButton) != 0 && (options & fdOpenButton) == 0;
    Insert(std::make_unique<Button>(Rect(39, 3, 50, 5), ok ? "O~K~" : "~O~pen", cmOK, bfDefault));
    Insert(std::make_unique<Button>(Rect(39, 6, 50, 8), "Cancel", cmCancel, bfNormal));
    directoryLine_ = Insert(std::make_unique<StaticText>(Rect(2, 17, 50, 18), std::string()));
    // Has to come after the name line, the list and the directory line exist, because it fills all
    // three.
    ReadDirectory();
    SetCurrent(nameLine_);
}

bool FileDialog::ChangeDirectory(std::string_view directory) {
    return Enter(directory, wildcard_);
}

bool FileDialog::Enter(std::string_view directory, std::string_view wildcard) {
    // Checked before anything changes, so a failed attempt keeps the old directory, wildcard and
    // list.
    if (!platform::isDirectory(directory)) {
        return false;
    }
    directory_ = NormalisePath(directory);
    wildcard_ = wildcard;
    ReadDirectory();
    return true;
}

void FileDialog::ReadDirectory() {
    fileList_->SetEntries(ListDirectory(directory_, wildcard_));
    nameLine_->SetText(wildcard_);
    std::string where = directory_ == "/" ? "/" + wildcard_ : directory_ + "/" + wildcard_;
    const size_t room = size_t(directoryLine_->Size().x);
    // A path too long for the line loses its beginning, so the wildcard and the innermost
    // directories stay visible. With 48 columns, a text of 60 characters drops its first 12.
    if (where.size() > room) {
        where = where.substr(where.size() - room);
    }
    directoryLine_->SetText(where);
}

void FileDialog::ShowFocusedEntry() {
    if (const FileEntry* entry = fileList_->FocusedEntry()) {
        // A directory is shown with the wildcard behind its name, so that confirming hands both to
        // InterpretDialogName.
        nameLine_->SetText(entry->directory ? entry->name + wildcard_ : entry->name);
    }
}

void FileDialog::HandleEvent(Event& event) {
    Dialog::HandleEvent(event);
    // The base class goes first and may have used up the event; of the broadcasts that remain,
    // only those of this dialog's own list matter.
    if (event.what != evBroadcast || event.message.infoPtr != fileList_) {
        return;
    }
    switch (event.message.command) {
        case cmFileFocused:
        case cmReceivedFocus:
            // While another control is selected, a focus change in the list must not overwrite the
            // name line, where the wildcard or the user's typing stands.
            if (fileList_->GetState(sfSelected)) {
                ShowFocusedEntry();
            }
            break;
        case cmFileDoubleClicked: {
            // The name line is set before cmOK is queued, because Valid reads the choice from
            // there. A double click thus takes the same path as the confirming button.
            ShowFocusedEntry();
            PutCommand(cmOK);
            ClearEvent(event);
            break;
        }
        default:
            break;
    }
}

bool FileDialog::Valid(uint16_t command) {
    if (command == cmCancel || command == cmValid) {
        return Dialog::Valid(command);
    }
    // The dialog's own check can refuse first; the name is not interpreted then.
    if (!Dialog::Valid(command)) {
        return false;
    }
    const DialogName name = InterpretDialogName(directory_, nameLine_->Text());
    if (name.kind == DialogName::File) {
        // The one place where the result is set, so FileName() stays empty until a file name has
        // been accepted.
        fileName_ = name.path;
        return true;
    }
    const std::string wildcard = name.kind == DialogName::Wildcard ? name.wildcard : wildcard_;
    // On success the name line now shows the wildcard; on failure it keeps the typed text, ready
    // to be corrected.
    if (!Enter(name.directory, wildcard)) {
        MessageBox(InvalidDirectoryText, mfError | mfOKButton);
    }
    // Both outcomes return false to keep the dialog open, with the name selected so that typing
    // replaces it.
    nameLine_->Focus();
    nameLine_->SelectAll(true);
    return false;
}

}  // namespace tui
