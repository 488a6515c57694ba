/*
 * Runs EditSettings against real files in a scratch directory and compares the saved configuration
 * byte for byte with the expected text. A scripted UI takes the operator's place: answers and edit
 * callbacks are set before the call, and the questions, errors and dialog count it recorded are
 * checked afterwards. SavedFile builds the expected text in the setup's own key order, so a test
 * lists just the values it cares about. Later tests turn to the file system: links, permissions,
 * ownership, a size limit and a second edit in the same directory. Since the fixture keeps one UI
 * object, a test that edits more than once assigns a fresh one in between.
 */
#include "setup/edit_settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>
#include <vector>

#include "scratch_dir.h"

namespace {

// Plays the operator: answers the questions in turn, notes every box, and ends the dialog with
// OK or Cancel after letting the test change the record.
class ScriptedUi : public SettingsUi {
public:
    // The empty-field question uses up no scripted answer, so a test's list of answers has to
    // cover only the other questions.
    bool AskYesNo(std::string_view message) override {
        // The question about an empty required field is noted apart and answered Yes unless
        // the test says otherwise.
        if (message.rfind("Leer: ", 0) == 0) {
            emptyFields.emplace_back(message);
            return acceptEmptyFields;
        }
        questions.emplace_back(message);
        // Once the answers run out the reply is No. With answers {true} the first question gets
        // Yes and a second one No, so a question the test did not expect usually shows up as a
        // wrong outcome.
        const bool answer = !answers.empty() && answers.front();
        // Erasing from an empty vector is undefined behaviour, hence the second test for
        // emptiness.
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return answer;
    }
    void ShowError(std::string_view message) override { errors.emplace_back(message); }
    // The callback changes the record before pressOk is looked at, so a cancelled dialog hands
    // back a changed record too. The Cancel test depends on this to show that such changes are
    // dropped.
    bool RunGeneralDialog(GeneralSettings& settings) override {
        // Counted before the callback runs, so a callback that reads the counter sees 1 in the
        // first dialog and 2 when the dialog is opened again.
        ++dialogs;
        // Calling an empty std::function throws, so a test that sets no callback simply leaves the
        // record as it was read.
        if (editGeneral) {
            editGeneral(settings);
        }
        return pressOk;
    }
    // Shares the counter and pressOk with the general dialog; only the callback differs, because
    // the record has another type.
    bool RunPathsDialog(PathSettings& settings) override {
        ++dialogs;
        if (editPaths) {
            editPaths(settings);
        }
        return pressOk;
    }

    // Used up from the front, one for each question that is not about empty fields.
    std::vector<bool> answers;
    bool pressOk = true;
    std::function<void(GeneralSettings&)> editGeneral;
    std::function<void(PathSettings&)> editPaths;
    // Yes by default, because many tests leave required fields empty and would otherwise be sent
    // back to the dialog instead of reaching the save.
    bool acceptEmptyFields = true;
    std::vector<std::string> questions;
    std::vector<std::string> emptyFields;
    std::vector<std::string> errors;
    int dialogs = 0;
};

// Holds the bare file name although the tests pass a full path: the question is expected to leave
// the directory out.
constexpr const char* CreateQuestion =
    "KESTRUNE.CFG im aktuellen Verzeichnis nicht gefunden. Datei neu anlegen?";

// The setup's own lines of a save: the given keys in the order the setup writes them (a null
// value leaves the line out), the flag lines, then the kept lines.
std::string SavedFile(const std::map<std::string, const char*>& values,
                      const std::vector<const char*>& flags,
                      const std::vector<std::string>& kept = {""}) {
    // The order has to come from these two arrays, since the map sorts its keys alphabetically. A
    // key that stands in neither array is silently left out of the expected text, so a new key of
    // the setup must be added here at its place.
    const char* const before[] = {"KestruneName", "FidoDomain", "GateID",   "ZCBoxName",
                                  "Organisation", "Origin",     "ZCOutDir", "FidoOutDir",
                                  "FileInDir",    "User",       "Areas",    "OrlivanLog",
                                  "BrisoltLog"};
    // These keys follow the flag lines, with MaxLen as the last line before the kept ones.
    const char* const after[] = {"ZCBoxAddress", "PacketEMP",   "PacketABS",
                                 "PacketPW",     "FidoBretter", "MaxLen"};
    std::string text;
    const auto add = [&](const char* key) {
        const auto given = values.find(key);
        // A missing key and a null value both give no line, while an empty string gives a line
        // with nothing after "= ".
        if (given != values.end() && given->second != nullptr) {
            std::string name = key;
            // Pads the name to 14 columns: "GateID" gets 8 blanks, so the value AB gives "GateID
            // = AB". A name longer than 14 characters would be cut off here.
            name.resize(14, ' ');
            text += name + "= " + given->second + "\r\n";
        }
    };
    for (const char* key : before) {
        add(key);
    }
    for (const char* flag : flags) {
        text += std::string("Flags         = ") + flag + "\r\n";
    }
    for (const char* key : after) {
        add(key);
    }
    // The default list holds one empty string, so a save that kept nothing is expected to end in a
    // bare CR LF. Passing a list of one's own replaces that empty line.
    for (const std::string& line : kept) {
        text += line + "\r\n";
    }
    return text;
}

class EditSettingsTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // EditSettings is not told where to put its temporary file; the tests look for it directly
        // in the scratch directory, even when the configuration lies in a subdirectory.
        enter();
        config_ = path("KESTRUNE.CFG");
    }

    // Uses config_ and ui_ as they stand at the time of the call, so a test points config_ at
    // another file or scripts ui_ first.
    EditOutcome Edit(SettingsDialog which = SettingsDialog::General) {
        return EditSettings(which, config_, ui_);
    }

    std::string config_;
    ScriptedUi ui_;
};

// OK without any change still normalises the file. For example "map  =  x" loses the blanks around
// '=' and moves behind MaxLen, and of two lines for the same key the later one counts. The address
// list is the exception: "2:240/5 2:240/6" followed by a line "2:240/7" replaces just the first
// entry and gives "2:240/7 2:240/6".
TEST_F(EditSettingsTest, AnUnchangedOkRewritesTheFileAsTheTableSays) {
    const std::string long300(300, 'x');
    // Each input holds at least one key or flag the setup knows. Without one, EditSettings would
    // ask first, and the unscripted UI would answer No.
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    } cases[] = {
        {"a key in lower case without blanks", "kestrunename=2:240/5\r\n",
         SavedFile({{"KestruneName", "2:240/5"}}, {})},
        {"inner and trailing blanks of a value stay", "Origin   =   Ein Gate  \r\n",
         SavedFile({{"Origin", "Ein Gate  "}}, {})},
        {"a tab after the blanks leaves the blank behind it", "Origin =\t X\r\n",
         SavedFile({{"Origin", " X"}}, {})},
        {"comments and empty lines are gone",
         "; Kommentar\r\n#FidoDomain = x\r\n\r\n   \r\n\t\r\nGateID = ZZ\r\n",
         SavedFile({{"GateID", "ZZ"}}, {})},
        {"unknown lines and lines without '=' move behind MaxLen, trimmed",
         "map  =  *@f5.n240.z2.fidonet.org *@meinebox\r\nKestruneName=1\r\n"
         "   Text ohne Zeichen \r\nmaxlaenge = 5000\r\n",
         SavedFile({{"KestruneName", "1"}, {"MaxLen", "5000"}}, {},
                   {"map=*@f5.n240.z2.fidonet.org *@meinebox", "Text ohne Zeichen "})},
        {"a colon is no '=' for the setup", "origin: Ein Gate\r\nOrigin = Gate\r\n",
         SavedFile({{"Origin", "Gate"}}, {}, {"origin: Ein Gate"})},
        {"a flag line sets its switch; several names or an unknown one are kept",
         "Flags = Splitting\r\nFlags = Splitting ConvertDot\r\nFlags = Unbekannt\r\n",
         SavedFile({}, {"Splitting"}, {"Flags=Splitting ConvertDot", "Flags=Unbekannt"})},
        {"every spelling of a flag, in any letter case",
         "flag=arealinkhack\r\nFLAGS=CONVERTMAUS\r\nFlag = specialpacket\r\n",
         SavedFile({}, {"SpecialPacket", "AreaFixHack", "ConvertMaus"})},
        {"NoPoints stays in its place among the map lines",
         "map = f1.n2.z3 oben\r\nFLAGS = nopoints\r\nmap = f4.n5.z6 unten\r\n"
         "flags = NoPoints\r\n",
         SavedFile({}, {},
                   {"map=f1.n2.z3 oben", "Flags         = NoPoints", "map=f4.n5.z6 unten"})},
        {"flag lines are written in their fixed order",
         "flags=ConvertMaus\r\nflags=NoPoints\r\nflags=AreaFixHack\r\nflags=Splitting\r\n"
         "flags=ConvertDot\r\nflags=SpecialPacket\r\n",
         SavedFile({}, {"SpecialPacket", "ConvertDot", "Splitting", "AreaFixHack", "ConvertMaus"},
                   {"Flags         = NoPoints"})},
        {"MaxLen as the file wrote it", "MaxLen = 64000.5\r\nmaxlaenge = 20000 bytes\r\n",
         SavedFile({{"MaxLen", "20000 bytes"}}, {})},
        {"optional keys that are given are written, empty ones too",
         "Organisation = Org\r\nPacketABS = 2:240/6\r\nUser =\r\nAreas = \r\n",
         SavedFile({{"Organisation", "Org"}, {"PacketABS", "2:240/6"}, {"User", ""}, {"Areas", ""}},
                   {})},
        {"the later of two Origin lines wins", "Origin = Erstes\r\nOrigin = Zweites\r\n",
         SavedFile({{"Origin", "Zweites"}}, {})},
        {"a second address line fills the list from its start",
         "ZCBoxAddress = 2:240/5 2:240/6\r\nZCBoxAddress = 2:240/7\r\n",
         SavedFile({{"ZCBoxAddress", "2:240/7 2:240/6"}}, {})},
        {"keys in any letter case",
         "ZCOUTDIR = /a/\r\nfileindir=/b\r\nPacketPw = geheim\r\nZcBoxAddress=2:240/5\r\n",
         SavedFile({{"ZCOutDir", "/a/"},
                    {"FileInDir", "/b"},
                    {"PacketPW", "geheim"},
                    {"ZCBoxAddress", "2:240/5"}},
                   {})},
        {"values longer than their field stay whole; a GateID of another length is refused",
         "GateID = ABCD\r\nFidoBretter = 123456789012345678901234\r\nOrlivanLog = " +
             std::string(75, 'l') + "\r\n",
         SavedFile({{"FidoBretter", "123456789012345678901234"},
                    {"OrlivanLog", std::string(75, 'l').c_str()}},
                   {})},
        {"LF line ends, a last line without one, and a long line kept whole",
         long300 + "\nGateID = QQ", SavedFile({{"GateID", "QQ"}}, {}, {long300})},
        {"UTF-8 stays byte for byte", "Origin = K\xc3\xb6ln\r\nmap = f1.n2.z3 b\xc3\xa4r\r\n",
         SavedFile({{"Origin", "K\xc3\xb6ln"}}, {}, {"map=f1.n2.z3 b\xc3\xa4r"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("KESTRUNE.CFG", c.input);
        // A fresh UI for each row, so that the checks for no questions and no errors speak about
        // this row alone.
        ui_ = ScriptedUi();
        EXPECT_EQ(Edit(), EditOutcome::Written);
        EXPECT_EQ(readFile("KESTRUNE.CFG"), c.expected);
        // The backup is the input byte for byte, including comments, empty lines and the refused
        // GateID that the rewrite drops.
        EXPECT_EQ(readFile("KESTRUNE.BAK"), c.input);
        EXPECT_FALSE(exists(TemporaryConfigName));
        // The question about empty required fields is not among these; it goes to emptyFields,
        // which the rows do not check because most of them leave such fields empty.
        EXPECT_TRUE(ui_.questions.empty());
        EXPECT_TRUE(ui_.errors.empty());
    }
}

TEST_F(EditSettingsTest, AFileWithoutAKnownKeyIsRewrittenOnlyAfterYes) {
    struct Case {
        const char* name;
        std::string input;
        const char* question;
    } cases[] = {
        {"CR line ends", "GateID = AB\rZCOutDir = /gw/zcout/\r",
         "KESTRUNE.CFG enth\x84lt Zeilen nur mit CR als Zeilenende. Trotzdem bearbeiten und bei "
         "OK neu schreiben?"},
        {"no configuration", "Dies ist ein Brief.\nEr hat keine Schl\x81ssel.\n",
         "KESTRUNE.CFG enth\x84lt keinen bekannten Eintrag. Trotzdem bearbeiten und bei OK neu "
         "schreiben?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written anew for both answers, because the run with Yes replaces its
        // contents.
        for (const bool yes : {false, true}) {
            writeFile("KESTRUNE.CFG", c.input);
            ui_ = ScriptedUi();
            ui_.answers = {yes};
            EXPECT_EQ(Edit(), yes ? EditOutcome::Written : EditOutcome::Cancelled);
            EXPECT_EQ(ui_.questions, std::vector<std::string>{c.question});
            // No ends the edit before the dialog opens, so the count stays 0.
            EXPECT_EQ(ui_.dialogs, yes ? 1 : 0);
            // Compares two truth values: after No the file must equal the input, after Yes it must
            // differ from it. What the rewrite holds is not checked here.
            EXPECT_EQ(readFile("KESTRUNE.CFG") == c.input, !yes);
        }
    }
    // An empty file holds nothing to lose.
    writeFile("KESTRUNE.CFG", "");
    ui_ = ScriptedUi();
    EXPECT_EQ(Edit(), EditOutcome::Written);
    EXPECT_TRUE(ui_.questions.empty());
}

// Saved without a change, this input would give GateID AB, the AreaFixHack flag, MaxLen 5000 and
// then the two kept lines. Each row differs from that by one line changed, added or removed.
TEST_F(EditSettingsTest, OneChangedFieldChangesOnlyItsLine) {
    const std::string input =
        "GateID = AB\r\nmap = f1.n2.z3 oben\r\nFlags = NoPoints\r\nmaxlaenge=5000\r\n"
        "flag=arealinkhack\r\n";
    // The NoPoints line is kept at its place behind the map line instead of joining the other
    // flags above MaxLen. Only the row that switches point remapping on drops it, since the line
    // means that remapping is off.
    const std::string kept = "map=f1.n2.z3 oben\r\nFlags         = NoPoints\r\n";
    struct Case {
        const char* name;
        std::function<void(GeneralSettings&)> change;
        std::string expected;
    } cases[] = {
        {"GateID", [](GeneralSettings& g) { g.GateID = "XY"; },
         "GateID        = XY\r\nFlags         = AreaFixHack\r\nMaxLen        = 5000\r\n" + kept},
        {"MaxLen", [](GeneralSettings& g) { g.MaxLen = 9000; },
         "GateID        = AB\r\nFlags         = AreaFixHack\r\nMaxLen        = 9000\r\n" + kept},
        {"a flag off", [](GeneralSettings& g) { g.Flags &= ~SwitchAreaFixHack; },
         "GateID        = AB\r\nMaxLen        = 5000\r\n" + kept},
        {"point remapping on drops the NoPoints line",
         [](GeneralSettings& g) { g.Flags |= SwitchPointRemapping; },
         "GateID        = AB\r\nFlags         = AreaFixHack\r\nMaxLen        = 5000\r\n"
         "map=f1.n2.z3 oben\r\n"},
        {"a key the file lacked", [](GeneralSettings& g) { g.PacketPW = "geheim"; },
         "GateID        = AB\r\nFlags         = AreaFixHack\r\nPacketPW      = geheim\r\n"
         "MaxLen        = 5000\r\n" +
             kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("KESTRUNE.CFG", input);
        ui_ = ScriptedUi();
        ui_.editGeneral = c.change;
        EXPECT_EQ(Edit(), EditOutcome::Written);
        EXPECT_EQ(readFile("KESTRUNE.CFG"), c.expected);
    }
}

TEST_F(EditSettingsTest, AnEmptyRequiredFieldIsNamedBeforeTheFileIsWritten) {
    writeFile("KESTRUNE.CFG", "KestruneName = gate\r\nZCBoxName = box\r\n");
    // No sends the operator back to the dialog; Yes writes the file all the same.
    ui_.acceptEmptyFields = false;
    // The first dialog changes nothing, so the question comes up and is answered No. The second
    // dialog fills both fields, so the save follows without another question.
    ui_.editGeneral = [this](GeneralSettings& general) {
        if (ui_.dialogs == 2) {
            general.ZCBoxAddress = "2:240/5";
            general.PacketEMP = "2:240/1";
        }
    };
    EXPECT_EQ(Edit(), EditOutcome::Written);
    EXPECT_EQ(ui_.dialogs, 2);
    // Exactly one question, naming the two empty fields of this dialog. ZCOutDir and FidoOutDir
    // are missing from the file as well, but they belong to the paths dialog and are not named
    // here.
    EXPECT_EQ(ui_.emptyFields,
              std::vector<std::string>{"Leer: Gate-Addresse, PKT Boss-Adresse. Orlivan und "
                                       "Brisolt brechen so ab. Trotzdem speichern?"});
    EXPECT_EQ(readFile("KESTRUNE.CFG"), SavedFile({{"KestruneName", "gate"},
                                                   {"ZCBoxName", "box"},
                                                   {"ZCBoxAddress", "2:240/5"},
                                                   {"PacketEMP", "2:240/1"}},
                                                  {}));
}

TEST_F(EditSettingsTest, TheDialogsValuesAreWrittenAndTheOtherRecordAsRead) {
    writeFile("KESTRUNE.CFG", "FileInDir = /var/spool/gw/\r\nGateID = AB\r\n");
    // Flags is assigned as a whole, not or-ed, so point remapping is switched off as well. That is
    // why the save gains a NoPoints line the file did not have.
    ui_.editGeneral = [](GeneralSettings& general) {
        EXPECT_EQ(general.GateID, "AB");
        general.GateID = "XY";
        general.Flags = SwitchConvertDot;
        general.MaxLen = 8192;
    };
    EXPECT_EQ(Edit(SettingsDialog::General), EditOutcome::Written);
    // A newly added NoPoints line stands directly behind the other flags, before MaxLen. FileInDir
    // comes from the record that was not shown in this dialog and must survive unchanged.
    EXPECT_EQ(readFile("KESTRUNE.CFG"),
              SavedFile({{"GateID", "XY"}, {"FileInDir", "/var/spool/gw/"}, {"MaxLen", "8192"}},
                        {"ConvertDot", "NoPoints"}));

    ui_ = ScriptedUi();
    ui_.editPaths = [](PathSettings& paths) {
        EXPECT_EQ(paths.FileInDir, "/var/spool/gw/");
        paths.FileInDir = "/srv/in/";
        // The file has no User line; clearing the field must not add an empty one.
        paths.User.clear();
    };
    EXPECT_EQ(Edit(SettingsDialog::Paths), EditOutcome::Written);
    // On this second edit NoPoints was read from the file and so counts as a kept line. It moves
    // behind MaxLen, and the empty line that ended the first save is gone.
    EXPECT_EQ(readFile("KESTRUNE.CFG"),
              SavedFile({{"GateID", "XY"}, {"FileInDir", "/srv/in/"}, {"MaxLen", "8192"}},
                        {"ConvertDot"}, {"Flags         = NoPoints"}));
}

// The input mixes CR LF and LF, holds a comment and an empty line, and ends in a lone byte 0x1A
// without a line end. A rewrite would alter each of these, so equality proves that the file was
// not touched.
TEST_F(EditSettingsTest, CancelLeavesTheFileByteForByteAndRemovesTheTemporaryFile) {
    const std::string original =
        "; Kommentar\r\nkestrunename=2:240/5\nmap = a b\r\n\r\nFlags = Splitting\r\n\x1a";
    writeFile("KESTRUNE.CFG", original);
    ui_.pressOk = false;
    ui_.editGeneral = [this](GeneralSettings& general) {
        // This change must be lost, because the dialog ends with Cancel.
        general.KestruneName = "changed";
        // During the edit the kept lines wait in a file only the owner can read.
        EXPECT_EQ(readFile(TemporaryConfigName), "map=a b\r\n\x1a\r\n");
        struct stat info;
        ASSERT_EQ(stat(path(TemporaryConfigName).c_str(), &info), 0);
        // The mask drops the file type bits of st_mode and leaves the permission bits to compare.
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    };
    EXPECT_EQ(Edit(), EditOutcome::Cancelled);
    EXPECT_EQ(ui_.dialogs, 1);
    EXPECT_EQ(readFile("KESTRUNE.CFG"), original);
    EXPECT_FALSE(exists(TemporaryConfigName));
}

TEST_F(EditSettingsTest, NoToTheCreationQuestionEndsWithoutDialog) {
    ui_.answers = {false};
    // NoFile, not Cancelled: the edit ended before there was a configuration to work on.
    EXPECT_EQ(Edit(), EditOutcome::NoFile);
    EXPECT_EQ(ui_.questions, std::vector<std::string>{CreateQuestion});
    EXPECT_EQ(ui_.dialogs, 0);
    EXPECT_FALSE(exists("KESTRUNE.CFG"));
    EXPECT_FALSE(exists(TemporaryConfigName));
}

TEST_F(EditSettingsTest, YesCreatesTheFileAndOkFillsItWithTheDefaults) {
    // The question names the file asked for; the new file gets the defaults the converters
    // use, and the dialog names the empty required fields first.
    config_ = path("FIDO.CFG");
    ui_.answers = {true};
    EXPECT_EQ(Edit(SettingsDialog::Paths), EditOutcome::Written);
    EXPECT_EQ(ui_.questions, std::vector<std::string>{
                                 "FIDO.CFG im aktuellen Verzeichnis nicht gefunden. Datei neu "
                                 "anlegen?"});
    EXPECT_EQ(ui_.emptyFields, std::vector<std::string>{"Leer: ZConnect-Out Pfad, Fido-Out Pfad. "
                                                        "Orlivan und Brisolt brechen so ab. "
                                                        "Trotzdem speichern?"});
    // PacketABS is not listed, and no flags are given, so the comparison also proves that a new
    // file gets no line for either. The other keys are written even when their value is empty.
    EXPECT_EQ(readFile("FIDO.CFG"), SavedFile({{"KestruneName", ""},
                                               {"FidoDomain", ".fidonet.org"},
                                               {"GateID", "--"},
                                               {"ZCBoxName", ""},
                                               {"Organisation", "Fidonet (private BBS network)"},
                                               {"Origin", "Fido<->ZConnect Gateway"},
                                               {"ZCOutDir", ""},
                                               {"FidoOutDir", ""},
                                               {"FileInDir", ""},
                                               {"User", "user.txt"},
                                               {"Areas", "areas.txt"},
                                               {"OrlivanLog", ""},
                                               {"BrisoltLog", ""},
                                               {"ZCBoxAddress", ""},
                                               {"PacketEMP", ""},
                                               {"PacketPW", ""},
                                               {"FidoBretter", "/FIDO/"},
                                               {"MaxLen", "14000"}},
                                              {}));

    config_ = path("NEW.CFG");
    ui_ = ScriptedUi();
    ui_.answers = {true};
    ui_.pressOk = false;
    EXPECT_EQ(Edit(), EditOutcome::Cancelled);
    EXPECT_TRUE(exists("NEW.CFG"));
    // Yes creates the file before the dialog opens, so Cancel leaves an empty file behind rather
    // than none.
    EXPECT_EQ(readFile("NEW.CFG"), "");
}

TEST_F(EditSettingsTest, AFileThatCannotBeCreatedOrReadStopsTheEdit) {
    config_ = path("missing/KESTRUNE.CFG");
    ui_.answers = {true};
    // The missing parent directory makes creation fail only after the question was answered Yes.
    EXPECT_EQ(Edit(), EditOutcome::Failed);
    EXPECT_EQ(ui_.errors,
              std::vector<std::string>{"Fehler: " + config_ + " kann nicht angelegt werden!"});
    EXPECT_EQ(ui_.dialogs, 0);

    // A directory of that name cannot be read: the edit ends silently.
    ASSERT_EQ(mkdir(path("DIR.CFG").c_str(), 0755), 0);
    config_ = path("DIR.CFG");
    ui_ = ScriptedUi();
    // The directory exists, so there is no question about creating a file, and the result is
    // NoFile rather than Failed.
    EXPECT_EQ(Edit(), EditOutcome::NoFile);
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_FALSE(exists(TemporaryConfigName));
}

TEST_F(EditSettingsTest, TheTemporaryFileNeverFollowsALinkButReplacesAStaleFile) {
    writeFile("KESTRUNE.CFG", "map = a\r\n");
    writeFile("victim", "precious");
    // A link under the temporary name points to a file with contents. Writing through it would
    // destroy "precious", so the edit has to fail before the dialog opens.
    ASSERT_EQ(symlink(path("victim").c_str(), path(TemporaryConfigName).c_str()), 0);
    EXPECT_EQ(Edit(), EditOutcome::Failed);
    EXPECT_EQ(ui_.errors,
              std::vector<std::string>{"Fehler: FIDOTEMP.CFG kann nicht angelegt werden!"});
    EXPECT_EQ(ui_.dialogs, 0);
    EXPECT_EQ(readFile("victim"), "precious");
    EXPECT_EQ(readFile("KESTRUNE.CFG"), "map = a\r\n");

    unlink(path(TemporaryConfigName).c_str());
    // The left-over file has the temporary name in lower case. It must be gone after the edit, and
    // its line "stale=line" must not turn up among the kept lines.
    writeFile("fidotemp.cfg", "stale=line\r\n");
    ui_ = ScriptedUi();
    // A file of map lines only holds no key of the setup: it asks first.
    ui_.answers = {true};
    EXPECT_EQ(Edit(), EditOutcome::Written);
    EXPECT_EQ(readFile("KESTRUNE.CFG"), SavedFile({}, {}, {"map=a"}));
    EXPECT_FALSE(exists("fidotemp.cfg"));
}

// Two setup programs in one directory share the name FIDOTEMP.CFG. While the first one's dialog
// is open, a second one editing another configuration replaces that file with its own kept
// lines, or has already removed it again; the first one still writes back its own kept lines.
TEST_F(EditSettingsTest, AnotherEditInTheSameDirectoryCannotSwapTheKeptLines) {
    struct Case {
        const char* name;
        // Runs while the first edit's dialog is open, after its kept lines were put aside and
        // before they are written back.
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"the other dialog is still open",
         [this] {
             // As that program makes it: the old name removed, a new file under it.
             ASSERT_EQ(unlink(path(TemporaryConfigName).c_str()), 0);
             // Unlinking first makes this a different file under the same name. An edit that
             // opened the name again would read b@x instead of its own a@x.
             writeFile(TemporaryConfigName, "map=b@x b@y\r\n");
         }},
        {"the other edit has ended",
         [this] {
             // A complete second edit inside the callback of the first. It needs a UI of its own,
             // because ui_ is in use by the outer dialog, and its end removes the shared temporary
             // name.
             ScriptedUi other;
             EXPECT_EQ(EditSettings(SettingsDialog::General, path("FIDO.CFG"), other),
                       EditOutcome::Written);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("KESTRUNE.CFG", "GateID = AB\r\nmap = a@x a@y\r\n");
        writeFile("FIDO.CFG", "GateID = CD\r\nmap = b@x b@y\r\n");
        ui_ = ScriptedUi();
        ui_.editGeneral = [&](GeneralSettings&) { c.meanwhile(); };
        EXPECT_EQ(Edit(), EditOutcome::Written);
        EXPECT_EQ(readFile("KESTRUNE.CFG"), SavedFile({{"GateID", "AB"}}, {}, {"map=a@x a@y"}));
        EXPECT_TRUE(ui_.errors.empty());
        // Holds for the first case too: the file that was put under the shared name during the
        // dialog is gone once the edit ends.
        EXPECT_FALSE(exists(TemporaryConfigName));
    }
}

TEST_F(EditSettingsTest, TheRewriteKeepsThePermissionBitsAndLeavesNoTemporaryFile) {
    ASSERT_EQ(mkdir(path("gw").c_str(), 0755), 0);
    config_ = path("gw/KESTRUNE.CFG");
    writeFile("gw/KESTRUNE.CFG", "GateID = AB\r\n");
    // Mode 0640 differs both from the 0600 of the temporary file and from the usual 0644 of a new
    // file, so bits taken from either would be noticed.
    ASSERT_EQ(chmod(config_.c_str(), 0640), 0);
    EXPECT_EQ(Edit(), EditOutcome::Written);
    struct stat info;
    ASSERT_EQ(stat(config_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Counting the entries finds a left-over file whatever its name; one would make the count 3.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path("gw"))) {
        (void)entry;
        ++entries;
    }
    // The configuration and its backup.
    EXPECT_EQ(entries, 2);
    EXPECT_TRUE(exists("gw/KESTRUNE.BAK"));
}

// A configuration that is a symbolic link (kept elsewhere, say under /etc) stays a link: the
// file it points to gets the new contents, so every program that reads either name agrees.
TEST_F(EditSettingsTest, TheRewriteOfALinkedFileKeepsTheLink) {
    ASSERT_EQ(mkdir(path("etc").c_str(), 0755), 0);
    writeFile("etc/KESTRUNE.CFG", "GateID = AB\r\nmap = a b\r\n");
    // A relative link target is resolved from the directory of the link, so this leads to etc
    // below the scratch directory.
    ASSERT_EQ(symlink("etc/KESTRUNE.CFG", config_.c_str()), 0);
    EXPECT_EQ(Edit(), EditOutcome::Written);
    struct stat info;
    // lstat looks at the link itself; stat would follow it and report a regular file.
    ASSERT_EQ(lstat(config_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readFile("etc/KESTRUNE.CFG"), SavedFile({{"GateID", "AB"}}, {}, {"map=a b"}));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path("etc"))) {
        (void)entry;
        ++entries;
    }
    // The linked file and its backup: the backup is made beside the target, not beside the link.
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(readFile("etc/KESTRUNE.BAK"), "GateID = AB\r\nmap = a b\r\n");
}

// Root editing the settings of a gateway that runs under its own user leaves the file to that
// user: with mode 0640 the converters could not read it otherwise.
TEST_F(EditSettingsTest, TheRewriteByRootKeepsTheOwnerAndGroup) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    writeFile("KESTRUNE.CFG", "GateID = AB\r\n");
    // Numeric ids that differ from root's 0, so a file created by the test process and not given
    // away would fail the checks below.
    ASSERT_EQ(chown(config_.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(config_.c_str(), 0640), 0);
    EXPECT_EQ(Edit(), EditOutcome::Written);
    struct stat info;
    ASSERT_EQ(stat(config_.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile("KESTRUNE.CFG"), SavedFile({{"GateID", "AB"}}, {}));
}

TEST_F(EditSettingsTest, AFullDiskLeavesTheOldFileAndTellsSo) {
    const std::string original = "GateID = AB\r\nmap = a b\r\n";
    writeFile("KESTRUNE.CFG", original);
    rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, the "File too large" expected below.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Files may grow to 100 bytes from the moment the dialog is open, as on a disk that is full.
    ui_.editGeneral = [&previous](GeneralSettings& general) {
        // Makes the new file too long: the Origin line takes 78 bytes, GateID 20 and the kept
        // "map=a b" 9, together 107 and thus above 100. The old file has just 24 bytes.
        general.Origin = std::string(60, 'o');
        rlimit small = previous;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary user can raise the
        // soft one again afterwards.
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
    };
    const EditOutcome outcome = Edit();
    // Limit and signal handling apply to the whole process, so both are put back before the first
    // check, which may have to write a failure message, and before other tests run.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(outcome, EditOutcome::Failed);
    EXPECT_EQ(ui_.errors, std::vector<std::string>{"Fehler beim Schreiben von " + config_ +
                                                   "! Die neue Datei in " + dir_ +
                                                   "/ ist nicht geschrieben: File too large"});
    EXPECT_EQ(readFile("KESTRUNE.CFG"), original);
    EXPECT_FALSE(exists(TemporaryConfigName));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        (void)entry;
        ++entries;
    }
    // Just the configuration: neither a backup nor a partly written new file may remain.
    EXPECT_EQ(entries, 1);
}

// Runs `check` where directory permissions hold: directly for an ordinary user, and for root
// (whom they do not stop) in a child process that has become the user "nobody". True when the
// check passed.
bool RunWithoutPrivileges(const std::string& dir, const std::function<bool()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights. Whatever `check` changes in memory stays in the child too; only its result comes
    // back, as the exit status.
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        std::filesystem::path top(dir);
        // The iterator below visits the contents but not the directory itself, so that one is
        // handed over separately.
        bool ok = chown(dir.c_str(), Nobody, Nobody) == 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
            // lchown changes a link itself and not the file it points to.
            ok = ok && lchown(entry.path().c_str(), Nobody, Nobody) == 0;
        }
        // The group has to change first: after setuid the process is no longer root and may not
        // change its group.
        ok = ok && setgid(Nobody) == 0 && setuid(Nobody) == 0;
        // _exit skips the exit handlers and the flushing of buffers copied from the parent, so the
        // child does not act as a second test runner.
        _exit(ok && check() ? 0 : 1);
    }
    int status = 0;
    // False when fork failed (child is -1) or when the child was ended by a signal, not only when
    // the check failed.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(EditSettingsTest, AReadOnlyDirectoryLeavesTheOldFileAndTellsSo) {
    ASSERT_EQ(mkdir(path("ro").c_str(), 0755), 0);
    writeFile("ro/KESTRUNE.CFG", "GateID = AB\r\n");
    config_ = path("ro/KESTRUNE.CFG");
    // The lambda returns one truth value instead of using EXPECT macros, because a failure
    // recorded in the child would never reach the parent's test result.
    const bool passed = RunWithoutPrivileges(dir_, [this] {
        ScriptedUi ui;
        ui.editGeneral = [this](GeneralSettings& general) {
            general.GateID = "XY";
            // The directory becomes read-only only when the dialog is open, so reading succeeds
            // and the write is the first step to fail.
            chmod(path("ro").c_str(), 0555);
        };
        const EditOutcome outcome = EditSettings(SettingsDialog::General, config_, ui);
        // Made writable again so that the scratch directory can be emptied afterwards.
        chmod(path("ro").c_str(), 0755);
        return outcome == EditOutcome::Failed &&
               ui.errors == std::vector<std::string>{"Fehler beim Schreiben von " + config_ +
                                                     "! In " + path("ro/") +
                                                     " kann keine Datei angelegt werden: "
                                                     "Permission denied"} &&
               readFile("ro/KESTRUNE.CFG") == "GateID = AB\r\n" && !exists(TemporaryConfigName);
    });
    EXPECT_TRUE(passed);
}

TEST_F(EditSettingsTest, AReadOnlyCurrentDirectoryCannotHoldTheTemporaryFile) {
    writeFile("KESTRUNE.CFG", "GateID = AB\r\n");
    const bool passed = RunWithoutPrivileges(dir_, [this] {
        ScriptedUi ui;
        // Mode 0555 still allows entering and reading, so the configuration can be read; creating
        // the temporary file is what fails, before any dialog opens.
        chmod(dir_.c_str(), 0555);
        const EditOutcome outcome = EditSettings(SettingsDialog::Paths, config_, ui);
        chmod(dir_.c_str(), 0755);
        return outcome == EditOutcome::Failed && ui.dialogs == 0 &&
               ui.errors ==
                   std::vector<std::string>{"Fehler: FIDOTEMP.CFG kann nicht angelegt werden!"} &&
               readFile("KESTRUNE.CFG") == "GateID = AB\r\n";
    });
    EXPECT_TRUE(passed);
}

}  // namespace
