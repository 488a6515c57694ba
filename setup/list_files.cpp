// The three list commands of the Setup menu.
#include "setup/list_files.h"

#include "gateway/config_names.h"
#include "gateway/config_value.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/text_format.h"

namespace {

// The configuration is asked on each call and nothing is cached here, so a changed entry counts
// from the next command on.
std::string ConfiguredOrDefault(const std::string& configFileName, ConfigKeyId key,
                                std::string_view programDirectory, const char* defaultName) {
    std::string name = ReadConfigValue(configFileName, ConfigKeyName(key));
    if (name.empty()) {
        // The parts are joined as they are, so the directory must bring its own trailing
        // separator: "/opt/t/" gives "/opt/t/USER.TXT", but "/opt/t" would give "/opt/tUSER.TXT".
        name = std::string(programDirectory) + defaultName;
    }
    return name;
}

}  // namespace

// The program start also takes the user and area names from here to clear leftover temporaries, so
// both uses must keep getting the same path.
ListFileTarget ListFileTargetFor(ListFile which, const std::string& configFileName,
                                 std::string_view programDirectory) {
    switch (which) {
        case ListFile::Users:
            return {ConfiguredOrDefault(configFileName, ConfigKeyId::User, programDirectory,
                                        "USER.TXT"),
                    "USER-Datei im aktuellen Verzeichnis nicht gefunden. Datei neu anlegen?",
                    20007};
        case ListFile::Areas:
            return {ConfiguredOrDefault(configFileName, ConfigKeyId::Areas, programDirectory,
                                        "AREAS.TXT"),
                    "AREAS-Datei im aktuellen Verzeichnis nicht gefunden. Datei neu anlegen?",
                    20008};
        case ListFile::DomainMapping:
            break;
    }
    // Only this question has a place for the name; the two above are fixed text.
    return {configFileName, "%s aktuellen Verzeichnis nicht gefunden. Datei neu anlegen?", 20027};
}

void OpenListFile(ListFile which, const std::string& configFileName,
                  std::string_view programDirectory, ListFileUi& ui) {
    const ListFileTarget target = ListFileTargetFor(which, configFileName, programDirectory);
    const std::string name(platform::baseName(target.fileName));
    // The question comes only when no plain file is there; No skips the creation but still reaches
    // the editor.
    if (!platform::isPlainFile(target.fileName) &&
        ui.AskYesNo(platform::formatText(target.question, name.c_str()))) {
        if (!platform::ensurePlainFile(target.fileName)) {
            ui.ShowError(platform::formatText("Fehler: %s kann nicht angelegt werden!",
                                              target.fileName.c_str()));
            // Without the file no window opens, so the operator sees one error, not two.
            return;
        }
    }
    ui.OpenEditWindow(target.fileName, target.helpContext);
}
