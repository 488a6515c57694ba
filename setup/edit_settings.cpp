// The settings edit cycle around the dialogs.
#include "setup/edit_settings.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "gateway/config_value.h"
#include "gateway/text_line_reader.h"
#include "platform/backup.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/text_format.h"
#include "setup/config_model.h"

namespace {

// Kept lines are read and written whole, however long.
constexpr size_t WholeLines = std::numeric_limits<size_t>::max();

// How much of a file is looked at to tell what its line ends are.
constexpr size_t LineEndSample = 64 * 1024;

void ShowFileError(SettingsUi& ui, const char* format, const std::string& name) {
    ui.ShowError(platform::formatText(format, name.c_str()));
}

// The name of the file as the messages show it: the entry found on disk, whatever letter case
// the command line gave.
std::string NameOnDisk(const std::string& configFileName) {
    return platform::resolvePath(configFileName);
}

// A missing file is created empty when the operator wants it. False when the edit ends.
bool EnsureConfigFile(const std::string& configFileName, SettingsUi& ui, EditOutcome& outcome,
                      bool& created) {
    created = false;
    if (platform::fileExists(configFileName)) {
        return true;
    }
    outcome = EditOutcome::NoFile;
    const std::string name(platform::baseName(configFileName));
    if (!ui.AskYesNo(platform::formatText(MissingConfigQuestion, name.c_str()))) {
        return false;
    }
    if (!platform::ensurePlainFile(configFileName)) {
        ShowFileError(ui, "Fehler: %s kann nicht angelegt werden!", configFileName);
        outcome = EditOutcome::Failed;
        return false;
    }
    created = true;
    return true;
}

// Every line into the records, or, when the setup does not know it, into the temporary file.
// False (with the error shown) when reading or writing failed.
bool ReadConfiguration(TextLineReader& config, const std::string& configFileName,
                       const platform::FileHandle& temporary, ConfigRead& read, size_t& keptLines,
                       SettingsUi& ui) {
    std::string kept;
    std::string line;
    std::string keptLine;
    while (!config.AtEnd()) {
        config.ReadLine(line);
        TrimConfigLine(line);
        if (ApplyConfigLine(line, read, keptLine) == LineUse::Kept) {
            kept += keptLine;
            kept += "\r\n";
            ++keptLines;
        }
    }
    if (config.Failed()) {
        ShowFileError(ui, "Fehler beim Lesen von %s!", NameOnDisk(configFileName));
        return false;
    }
    if (!platform::writeAll(temporary.fd(), kept.data(), kept.size())) {
        ShowFileError(ui, "Fehler beim Schreiben von %s!", TemporaryConfigName);
        return false;
    }
    return true;
}

// A file with lines but not one key or flag the setup knows may be no configuration at all, and
// one with CR alone as line ends reads as one long line: the operator decides before it is
// rewritten.
bool MayRewriteUnknownFile(const std::string& configFileName, size_t keptLines,
                           const ConfigRead& read, SettingsUi& ui) {
    // A file too large or unreadable for the sample is judged by its lines alone.
    std::string sample;
    if (platform::readFileUpTo(configFileName, LineEndSample, sample) != platform::ReadResult::Ok) {
        sample.clear();
    }
    const bool crOnly =
        sample.find('\r') != std::string::npos && sample.find('\n') == std::string::npos;
    if (!crOnly && (read.knownLines != 0 || keptLines == 0)) {
        return true;
    }
    const char* found = crOnly ? "Zeilen nur mit CR als Zeilenende" : "keinen bekannten Eintrag";
    const std::string name(platform::baseName(NameOnDisk(configFileName)));
    return ui.AskYesNo(platform::formatText(UnknownFileQuestion, name.c_str(), found));
}

struct RequiredField {
    SettingsDialog dialog;
    size_t key;  // index into ConfigKeys
    const char* label;
};

constexpr RequiredField RequiredFields[] = {
    {SettingsDialog::General, 0, "Kestrune-Adresse"},
    {SettingsDialog::General, 3, "Mailbox-Adresse"},
    {SettingsDialog::General, 14, "Gate-Addresse"},
    {SettingsDialog::General, 15, "PKT Boss-Adresse"},
    {SettingsDialog::Paths, 6, "ZConnect-Out Pfad"},
    {SettingsDialog::Paths, 7, "Fido-Out Pfad"},
};

// The converters stop without these settings; the operator is told which of the dialog's are
// empty and may go back to it. True when the values are to be written.
bool AcceptEmptyRequiredFields(SettingsDialog which, const GeneralSettings& general,
                               const PathSettings& paths, SettingsUi& ui) {
    std::string empty;
    for (const RequiredField& field : RequiredFields) {
        if (field.dialog == which && FieldOf(ConfigKeys[field.key], general, paths).empty()) {
            empty += empty.empty() ? "" : ", ";
            empty += field.label;
        }
    }
    return empty.empty() || ui.AskYesNo(platform::formatText(EmptyFieldQuestion, empty.c_str()));
}

// Runs the dialog until it ends with Cancel or with values the operator wants written.
bool RunDialog(SettingsDialog which, GeneralSettings& general, PathSettings& paths,
               SettingsUi& ui) {
    for (;;) {
        const bool ok = which == SettingsDialog::General ? ui.RunGeneralDialog(general)
                                                         : ui.RunPathsDialog(paths);
        if (!ok) {
            return false;
        }
        if (AcceptEmptyRequiredFields(which, general, paths, ui)) {
            return true;
        }
    }
}

// The kept lines, read back from the temporary file through the descriptor that wrote it:
// another setup program in the same directory may have replaced or removed the name since, and
// its lines must not end up here. The copy always writes at least one line, so a file without
// kept lines ends with one empty line.
bool AppendKeptLines(platform::FileHandle temporaryFile, const GeneralSettings& general,
                     const PathSettings& paths, const ConfigRead& read, std::string& contents) {
    TextLineReader temporary(WholeLines, false);
    if (!temporary.Open(std::move(temporaryFile))) {
        return false;
    }
    std::string line;
    do {
        temporary.ReadLine(line);
        if (KeepsLine(line, general, paths, read)) {
            contents += line;
            contents += "\r\n";
        }
    } while (!temporary.AtEnd());
    return !temporary.Failed();
}

// Why a save failed: the system's reason and the file that could not be made.
std::string SaveFailure(const std::string& configFileName, platform::WriteResult result,
                        int error) {
    const std::string name = NameOnDisk(configFileName);
    std::string directory(platform::directoryPart(name));
    if (directory.empty()) {
        directory = "./";
    }
    const char* format = result == platform::WriteResult::CreateFailed
                             ? "Fehler beim Schreiben von %s! In %s kann keine Datei angelegt "
                               "werden: %s"
                             : "Fehler beim Schreiben von %s! Die neue Datei in %s ist nicht "
                               "geschrieben: %s";
    return platform::formatText(format, name.c_str(), directory.c_str(), std::strerror(error));
}

// The new contents go to a new file that replaces the old one only when complete; the old one
// is kept as the backup.
bool RewriteConfiguration(const std::string& configFileName, platform::FileHandle temporary,
                          const GeneralSettings& general, const PathSettings& paths,
                          const ConfigRead& read, SettingsUi& ui) {
    std::string contents = SettingsLines(general, paths, read);
    if (!AppendKeptLines(std::move(temporary), general, paths, read, contents)) {
        ShowFileError(ui, "Fehler beim Lesen von %s!", TemporaryConfigName);
        return false;
    }
    platform::removeLeftoverTemporaries(configFileName);
    const std::string_view part(contents);
    const platform::WriteResult result = platform::saveWithBackup(configFileName, {&part, 1});
    if (result != platform::WriteResult::Ok) {
        ui.ShowError(SaveFailure(configFileName, result, errno));
        return false;
    }
    return true;
}

}  // namespace

EditOutcome EditSettings(SettingsDialog which, const std::string& configFileName, SettingsUi& ui) {
    EditOutcome outcome = EditOutcome::NoFile;
    ConfigRead read = DefaultConfigRead();
    if (!EnsureConfigFile(configFileName, ui, outcome, read.fresh)) {
        return outcome;
    }
    TextLineReader config(WholeLines, false);
    if (!config.Open(configFileName)) {
        return EditOutcome::NoFile;
    }
    platform::FileHandle temporary = platform::createPrivateFile(TemporaryConfigName);
    if (!temporary.isOpen()) {
        ShowFileError(ui, "Fehler: %s kann nicht angelegt werden!", TemporaryConfigName);
        return EditOutcome::Failed;
    }
    size_t keptLines = 0;
    const bool read_ok = ReadConfiguration(config, configFileName, temporary, read, keptLines, ui);
    config.Close();

    GeneralSettings general = read.general;
    PathSettings paths = read.paths;
    if (!read_ok) {
        outcome = EditOutcome::Failed;
    } else if (!MayRewriteUnknownFile(configFileName, keptLines, read, ui) ||
               !RunDialog(which, general, paths, ui)) {
        outcome = EditOutcome::Cancelled;
    } else {
        outcome =
            RewriteConfiguration(configFileName, std::move(temporary), general, paths, read, ui)
                ? EditOutcome::Written
                : EditOutcome::Failed;
    }
    // A copy left behind changes no outcome: the next edit replaces it, readable by its owner only.
    (void)platform::deleteFile(TemporaryConfigName);
    return outcome;
}
