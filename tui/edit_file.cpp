// The text is written straight from the gap buffer's two pieces, without a copy.
#include "tui/edit_file.h"

#include <cstring>
#include <string>

#include "platform/backup.h"
#include "platform/path.h"

namespace tui {

// A failed read still replaces the model's text, with an empty one, which also drops its undo and
// modified mark. Each failure but TooLarge is reported as ReadError.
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
    platform::removeLeftoverTemporaries(path);
    // The two pieces are views in text order, so the model must not change until the save returns.
    auto [before, after] = model.Buffer().Pieces();
    const std::string_view parts[] = {before, after};
    return platform::saveWithBackup(path, parts);
}

std::string SaveFailureReason(std::string_view path, platform::WriteResult result, int error) {
    std::string directory(platform::directoryPart(platform::fileToReplace(path)));
    // With an empty directory part, a CreateFailed message reads " No new file can be made in ./:
    // reason."; the leading space lets it follow another sentence.
    if (directory.empty()) {
        directory = "./";
    }
    const char* what = result == platform::WriteResult::CreateFailed
                           ? " No new file can be made in "
                           : " The new file in ";
    const char* end = result == platform::WriteResult::CreateFailed ? "" : " was not written";
    return what + directory + end + ": " + std::strerror(error) + ".";
}

}  // namespace tui
