// Saving a file in place with its previous contents kept as the backup file (".BAK").
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace platform {

// The backup name of a file: the name with its extension replaced by ".BAK" ("USER.TXT" gives
// "USER.BAK"), or with ".BAK" appended when the name has none.
std::string backupNameFor(std::string_view path);

// Writes `parts` one after another as the new contents of the file at `path`: they go into a new
// file in the same directory, which is renamed into place once it is complete and flushed, so the
// file holds either its old or its new bytes, never a part. The old file keeps its permission
// bits; a symbolic link is kept and its target replaced. The previous contents become the backup
// (backupNameFor), which replaces an older backup of that name in any letter case; a file whose
// backup name is its own name gets none. CreateFailed when the new file cannot be created,
// WriteFailed when it cannot be written or renamed; on failure the file and its old backup are
// left as they were.
WriteResult saveWithBackup(std::string_view path, std::span<const std::string_view> parts);

}  // namespace platform
