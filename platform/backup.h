// Backups of edited and replaced lists: the old contents of a file kept under its ".BAK" name.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The backup name of a file: its extension replaced by ".BAK", or ".BAK" appended when the
// name has none ("USER.TXT" gives "USER.BAK", "dir.d/LIST" gives "dir.d/LIST.BAK").
std::string backupName(std::string_view path);

// Deletes every entry of the file's directory that equals its backup name without regard to
// letter case. False when one of them could not be deleted (the caller must not then rename
// over an unknown file).
bool deleteOldBackups(std::string_view path);

// Keeps the file's present contents as its backup: older backups are deleted first, then the
// file is renamed to its backup name. False when the file is missing (nothing is deleted then)
// or when that fails; the file is then where it was.
bool moveToBackup(std::string_view path);

}  // namespace platform
