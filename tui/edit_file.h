// Loading an editor's text from a file and saving it back, byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "tui/edit_model.h"

namespace tui {

// The largest file an editor holds: 16 MiB.
constexpr size_t MaxEditFileSize = size_t(16) * 1024 * 1024;

enum class LoadResult { Ok, ReadError, TooLarge };

// Loads the whole file into the model (SetText): ReadError when it is missing or cannot be read,
// TooLarge when it holds more than MaxEditFileSize bytes; the model is left empty then.
LoadResult LoadEditFile(std::string_view path, EditModel& model);

// Saves the model's bytes as the file's new contents, the old contents kept as its backup
// (platform::saveWithBackup). The model is not touched; the caller clears its modified mark.
// Temporaries that an interrupted save of the file left beside it are removed first.
platform::WriteResult SaveEditFile(std::string_view path, const EditModel& model);

// Why a save failed, for the end of its message: the directory where no new file could be made
// or written, and the system's reason `error` (an errno value).
std::string SaveFailureReason(std::string_view path, platform::WriteResult result, int error);

}  // namespace tui
