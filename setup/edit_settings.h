// One settings edit: read the configuration file, let the operator change the values in a
// dialog, and after OK rewrite the file, keeping every line the setup does not understand.
#pragma once

#include <string>
#include <string_view>

#include "setup/settings.h"

// The temporary file, in the current directory, that holds the kept lines during an edit.
inline constexpr const char* TemporaryConfigName = "FIDOTEMP.CFG";

enum class SettingsDialog { General, Paths };

// What an edit needs of the screen. The views implement it; tests script it.
class SettingsUi {
public:
    virtual ~SettingsUi() = default;
    // A warning box with Yes and No; true only for Yes.
    virtual bool AskYesNo(std::string_view message) = 0;
    // An error box with the message and an OK button.
    virtual void ShowError(std::string_view message) = 0;
    // Creates the dialog, gives it the record's values and executes it modally. True when it
    // ended with OK; then the record holds the dialog's values. False for Cancel.
    virtual bool RunGeneralDialog(GeneralSettings& settings) = 0;
    virtual bool RunPathsDialog(PathSettings& settings) = 0;
};

enum class EditOutcome {
    NoFile,     // the file is missing and was not created, or cannot be read: nothing happened
    Cancelled,  // the dialog ended with Cancel; the file is unchanged
    Written,    // the file was rewritten
    Failed,     // a file could not be created, read or written; the error was shown and the
                // configuration file is as it was
};

// The questions of an edit: the file is missing (%s its name); the file holds lines but no
// key the setup knows (%s its name, then what was found); required fields are empty (%s their
// labels).
inline constexpr const char* MissingConfigQuestion =
    "%s im aktuellen Verzeichnis nicht gefunden. Datei neu anlegen?";
inline constexpr const char* UnknownFileQuestion =
    "%s enth\x84lt %s. Trotzdem bearbeiten und bei OK neu schreiben?";
inline constexpr const char* EmptyFieldQuestion =
    "Leer: %s. Orlivan und Brisolt brechen so ab. Trotzdem speichern?";

// The whole edit cycle with the chosen dialog on `configFileName`. A key the file does not name
// shows the value the converters use without it. After OK the old file is kept as its backup
// (KESTRUNE.BAK). No temporary file is left behind in any outcome.
EditOutcome EditSettings(SettingsDialog which, const std::string& configFileName, SettingsUi& ui);
