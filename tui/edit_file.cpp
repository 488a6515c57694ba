// The text is written straight from the gap buffer's two pieces, without a copy.
#include "tui/edit_file.h"

#include <string>

#include "platform/backup.h"

namespace tui {

// Moves an editor's text between a file and the model. A failed load also goes through SetText, so
// the cursor, undo and modified mark are reset with the text.
LoadResult LoadEditFile(std::string_view path, EditModel& model) {
    std::string bytes;
    const platform::ReadResult read = platform::readFileUpTo(path, MaxEditFileSize, bytes);
    if (read != platform::ReadResult::Ok) {
        model.SetText(std::string());
        return read == platform::ReadResult::TooLarge ? LoadResult::TooLarge
                                                      : LoadResult::ReadError;
    }
    model.SetText(std::move(bytes));
    return LoadResult::Ok;
}

platform::WriteResult SaveEditFile(std::string_view path, const EditModel& model) {
    // The pieces are views into the model's buffer, so the model must not change until the save
    // returns.
    auto [before, after] = model.Buffer().Pieces();
    const std::string_view parts[] = {before, after};
    return platform::saveWithBackup(path, parts);
}

}  // namespace tui
