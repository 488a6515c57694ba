// The settings edit cycle around the dialogs.
#include "setup/edit_settings.h"

#include <string>
#include <utility>

#include "gateway/config_value.h"
#include "gateway/text_line_reader.h"
#include "platform/file.h"
#include "platform/text_format.h"
#include "setup/config_model.h"

namespace {

constexpr const char* MissingFileQuestion =
    "KESTRUNE.CFG im aktuellen Verzeichnis nicht gefunden. Datei neu anlegen?";

void ShowFileError(SettingsUi& ui, const char* format, const std::string& name) {
    ui.ShowError(platform::formatText(format, name.c_str()));
}

// Step 3: a missing file is created empty when the operator wants it. False when the edit ends.
bool EnsureConfigFile(const std::string& configFileName, SettingsUi& ui, EditOutcome& outcome) {
    if (platform::fileExists(configFileName)) {
        return true;
    }
    outcome = EditOutcome::NoFile;
    if (!ui.AskYesNo(MissingFileQuestion)) {
        return false;
    }
    if (!platform::ensurePlainFile(configFileName)) {
        ShowFileError(ui, "Fehler: %s kann nicht angelegt werden!", configFileName);
        outcome = EditOutcome::Failed;
        return false;
    }
    return true;
}

// Step 6: every line into the records, or, when the setup does not know it, into the
// temporary file. False (with the error shown) when reading or writing failed.
bool ReadConfiguration(TextLineReader& config, const std::string& configFileName,
                       const platform::FileHandle& temporary, GeneralSettings& general,
                       PathSettings& paths, SettingsUi& ui) {
    std::string kept;
    std::string line;
    while (!config.AtEnd()) {
        config.ReadLine(line);
        TrimConfigLine(line);
        if (ApplyConfigLine(line, general, paths) == LineUse::Kept) {
            kept += line;
            kept += "\r\n";
        }
    }
    if (config.Failed()) {
        ShowFileError(ui, "Fehler beim Lesen von %s!", configFileName);
        return false;
    }
    if (!platform::writeAll(temporary.fd(), kept.data(), kept.size())) {
        ShowFileError(ui, "Fehler beim Schreiben von %s!", TemporaryConfigName);
        return false;
    }
    return true;
}

bool RunDialog(SettingsDialog which, GeneralSettings& general, PathSettings& paths,
               SettingsUi& ui) {
    return which == SettingsDialog::General ? ui.RunGeneralDialog(general)
                                            : ui.RunPathsDialog(paths);
}

// Step 10.4: the kept lines, read back from the temporary file through the descriptor that wrote
// it: another setup program in the same directory may have replaced or removed the name since,
// and its lines must not end up here. The copy always writes at least one line, so a file
// without kept lines ends with one empty line.
bool AppendKeptLines(platform::FileHandle temporaryFile, std::string& contents) {
    TextLineReader temporary(MaxConfigLineLength, false);
    if (!temporary.Open(std::move(temporaryFile))) {
        return false;
    }
    std::string line;
    do {
        temporary.ReadLine(line);
        contents += line;
        contents += "\r\n";
    } while (!temporary.AtEnd());
    return !temporary.Failed();
}

// Step 10: the new contents go to a new file that replaces the old one only when complete.
bool RewriteConfiguration(const std::string& configFileName, platform::FileHandle temporary,
                          const GeneralSettings& general, const PathSettings& paths,
                          SettingsUi& ui) {
    std::string contents = SettingsLines(general, paths);
    if (!AppendKeptLines(std::move(temporary), contents) ||
        !platform::replaceFileAtomically(configFileName, contents)) {
        ShowFileError(ui, "Fehler beim Schreiben von %s!", configFileName);
        return false;
    }
    return true;
}

}  // namespace

EditOutcome EditSettings(SettingsDialog which, const std::string& configFileName,
                         std::string_view programDirectory, SettingsUi& ui) {
    GeneralSettings general;
    PathSettings paths;
    SetDefaultSettings(programDirectory, general, paths);

    EditOutcome outcome = EditOutcome::NoFile;
    if (!EnsureConfigFile(configFileName, ui, outcome)) {
        return outcome;
    }
    TextLineReader config(MaxConfigLineLength, false);
    if (!config.Open(configFileName)) {
        return EditOutcome::NoFile;
    }
    platform::FileHandle temporary = platform::createPrivateFile(TemporaryConfigName);
    if (!temporary.isOpen()) {
        ShowFileError(ui, "Fehler: %s kann nicht angelegt werden!", TemporaryConfigName);
        return EditOutcome::Failed;
    }
    const bool read = ReadConfiguration(config, configFileName, temporary, general, paths, ui);
    config.Close();

    if (!read) {
        outcome = EditOutcome::Failed;
    } else if (!RunDialog(which, general, paths, ui)) {
        outcome = EditOutcome::Cancelled;
    } else {
        outcome = RewriteConfiguration(configFileName, std::move(temporary), general, paths, ui)
                      ? EditOutcome::Written
                      : EditOutcome::Failed;
    }
    // A copy left behind changes no outcome: the next edit replaces it, readable by its owner only.
    (void)platform::deleteFile(TemporaryConfigName);
    return outcome;
}
