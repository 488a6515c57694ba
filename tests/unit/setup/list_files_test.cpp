/*
 * Checks how the setup picks and opens its list files: the users file, the areas file and the
 * domain mapping, which is the configuration file itself. ListFileTargetFor is tested alone for
 * the choice of name, and OpenListFile for the whole path from the question about a missing file
 * through its creation to the request for an edit window. A scripted UI gives one fixed answer and
 * records questions, errors and windows, so no editor is needed.
 */
#include "setup/list_files.h"

#include <vector>

#include "scratch_dir.h"

namespace {

class ScriptedListUi : public ListFileUi {
public:
    bool AskYesNo(std::string_view message) override {
        questions.emplace_back(message);
        return answer;
    }
    void ShowError(std::string_view message) override { errors.emplace_back(message); }
    bool OpenEditWindow(const std::string& fileName, uint16_t helpContext) override {
        // Only the request is noted, so a test sees the name and help context even for a file that
        // does not exist.
        windows.push_back({fileName, helpContext});
        return true;
    }

    // The same answer for each question, unlike a list that is used up; Yes unless a test changes
    // it.
    bool answer = true;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, uint16_t>> windows;
};

using ListFilesTest = ScratchDir;

// A name from the configuration is returned as written: "namen.txt" is not joined to "/gw/". A
// missing file, a missing key and an empty value all lead to the default name in the program
// directory, so "User =" gives "/gw/USER.TXT".
TEST_F(ListFilesTest, FileNamesComeFromTheConfigurationOrTheProgramDirectory) {
    struct Case {
        const char* config;  // nullptr: no configuration file
        ListFile which;
        const char* expected;
    } cases[] = {
        {"User = C:\\GATE\\NAMEN.TXT\r\n", ListFile::Users, "C:\\GATE\\NAMEN.TXT"},
        {"user=namen.txt\r\n", ListFile::Users, "namen.txt"},
        {"User =\r\n", ListFile::Users, "/gw/USER.TXT"},
        {"Areas = /srv/areas.lst\r\n", ListFile::Areas, "/srv/areas.lst"},
        {"User = x\r\n", ListFile::Areas, "/gw/AREAS.TXT"},
        {nullptr, ListFile::Users, "/gw/USER.TXT"},
        {nullptr, ListFile::Areas, "/gw/AREAS.TXT"},
        {"User = x\r\n", ListFile::DomainMapping, "CONFIG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Removes the file of the previous row, since a row with a null config needs it to be
        // absent. In the first row there is nothing to remove, and the result is ignored.
        unlink(path("K.CFG").c_str());
        if (c.config != nullptr) {
            writeFile("K.CFG", c.config);
        }
        const ListFileTarget target = ListFileTargetFor(c.which, path("K.CFG"), "/gw/");
        // "CONFIG" in the table stands for the path of K.CFG, which is known only at run time.
        EXPECT_EQ(target.fileName,
                  std::string(c.expected) == "CONFIG" ? path("K.CFG") : c.expected);
    }
}

TEST_F(ListFilesTest, QuestionsAndHelpContextsPerCommand) {
    struct Case {
        ListFile which;
        const char* question;
        uint16_t helpContext;
    } cases[] = {
        {ListFile::Users, "USER-Datei im aktuellen Verzeichnis nicht gefunden. Datei neu anlegen?",
         20007},
        {ListFile::Areas, "AREAS-Datei im aktuellen Verzeichnis nicht gefunden. Datei neu anlegen?",
         20008},
        // The question names the configuration file it was started with.
        {ListFile::DomainMapping, "K.CFG aktuellen Verzeichnis nicht gefunden. Datei neu anlegen?",
         20027},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        ScriptedListUi ui;
        // With No nothing is created, so each row finds its file missing and asks its own
        // question.
        ui.answer = false;
        OpenListFile(c.which, path("K.CFG"), dir_ + "/", ui);
        EXPECT_EQ(ui.questions, std::vector<std::string>{c.question});
        // After No the window is still asked for: the editor reports the missing file.
        ASSERT_EQ(ui.windows.size(), 1u);
        EXPECT_EQ(ui.windows[0].second, c.helpContext);
        EXPECT_TRUE(ui.errors.empty());
    }
    // The No answers must have left no file behind, neither the default one in the program
    // directory nor the configuration.
    EXPECT_FALSE(exists("USER.TXT"));
    EXPECT_FALSE(exists("K.CFG"));
}

TEST_F(ListFilesTest, YesCreatesTheFileEmptyAndEveryCommandOpensANewWindow) {
    ScriptedListUi ui;
    OpenListFile(ListFile::Users, path("K.CFG"), dir_ + "/", ui);
    EXPECT_TRUE(exists("USER.TXT"));
    EXPECT_EQ(readFile("USER.TXT"), "");
    OpenListFile(ListFile::Users, path("K.CFG"), dir_ + "/", ui);
    // The second call finds the file created by the first and asks nothing, so there is one
    // question for two windows.
    EXPECT_EQ(ui.questions.size(), 1u);
    ASSERT_EQ(ui.windows.size(), 2u);
    EXPECT_EQ(ui.windows[0].first, path("USER.TXT"));
    EXPECT_EQ(ui.windows[1].first, path("USER.TXT"));
}

TEST_F(ListFilesTest, AFileThatCannotBeCreatedIsReportedAndOpensNoWindow) {
    // The question is answered Yes, but the parent directory does not exist, so creating the file
    // fails.
    writeFile("K.CFG", "User = " + path("missing/USER.TXT") + "\r\n");
    ScriptedListUi ui;
    OpenListFile(ListFile::Users, path("K.CFG"), dir_ + "/", ui);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Fehler: " + path("missing/USER.TXT") +
                                                  " kann nicht angelegt werden!"});
    EXPECT_TRUE(ui.windows.empty());

    // A directory in the way is no plain file and cannot be created either.
    ASSERT_EQ(mkdir(path("AREAS.TXT").c_str(), 0755), 0);
    ui = ScriptedListUi();
    OpenListFile(ListFile::Areas, path("K.CFG"), dir_ + "/", ui);
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(ui.windows.empty());
}

}  // namespace
