// Backups of edited and replaced lists: the old contents of a file kept under its ".BAK" name.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace platform {

// The backup name of a file: its extension replaced by ".BAK", or ".BAK" appended when the
// name has none ("USER.TXT" gives "USER.BAK", "dir.d/LIST" gives "dir.d/LIST.BAK").
std::string backupName(std::string_view path);

// Deletes every entry of the file's directory that equals its backup name without regard to
// letter case. False when one of them could not be deleted (the caller must not then rename
// over an unknown file).
[[nodiscard]] bool deleteOldBackups(std::string_view path);

// Keeps the file's present contents as its backup: older backups are deleted first, then the
// file is renamed to its backup name. False when the file is missing (nothing is deleted then)
// or when that fails; the file is then where it was.
[[nodiscard]] bool moveToBackup(std::string_view path);

// Writes `parts` one after another as the new contents of the file at `path`: they go into a new
// file in the same directory, which is renamed into place once it is complete and flushed, so the
// file holds either its old or its new bytes, never a part. The old file keeps its permission
// bits; a symbolic link is kept and its target replaced. The previous contents become the backup
// (backupName), which replaces an older backup of that name in any letter case; a file whose
// backup name is its own name gets none. CreateFailed when the new file cannot be created,
// WriteFailed when it cannot be written or renamed; on failure the file and its old backup are
// left as they were.
[[nodiscard]] WriteResult saveWithBackup(std::string_view path,
                                         std::span<const std::string_view> parts);

}  // namespace platform
