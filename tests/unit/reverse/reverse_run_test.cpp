#include "reverse/reverse_run.h"

#include <sys/stat.h>

#include "gateway/counterlog.h"
#include "reverse_fixture.h"

namespace {

std::string sourceFile(const std::string& relative) {
    std::ifstream in(std::string(KESTRUNE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string counterBytes(uint32_t value) {
    std::string bytes(4, '\0');
    for (size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Runs Brisolt in a scratch copy of the end-to-end gateway.
class ReverseRunTest : public ConverterTest {
protected:
    void SetUp() override {
        ConverterTest::SetUp();
        for (const char* name : {"KESTRUNE.CFG", "AREAS.TXT", "USER.TXT"}) {
            writeFile(name, sourceFile(std::string("tests/fixtures/gateway/") + name));
        }
        std::filesystem::create_directory(path("zcout"));
        std::filesystem::create_directory(path("fidoout"));
        std::filesystem::create_directory(path("spool"));
    }

    int run(const std::vector<std::string>& arguments) {
        resetConverterState();
        std::vector<const char*> argv = {"brisolt"};
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        int rc = -1;
        err_ = captureErr([&] {
            out_ = captureOut([&] { rc = runReverseConverter(int(argv.size()), argv.data()); });
        });
        return rc;
    }

    // Runs Brisolt on a packet file with these bytes and checks that it stays as it was.
    int runOn(const std::string& packet) {
        writeFile("packet.pkt", packet);
        const int rc = run({"packet.pkt"});
        EXPECT_EQ(readFile("packet.pkt"), packet) << "the packet was changed";
        return rc;
    }

    std::vector<std::string> zcout() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path("zcout"))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string log() const { return exists("brisolt.log") ? readFile("brisolt.log") : ""; }
    bool logHas(const std::string& text) const { return log().find(text) != std::string::npos; }
    std::string counter() const { return exists("mid.dat") ? readFile("mid.dat") : "none"; }

    static TestMessage netmail(const std::string& text) {
        TestMessage m;
        m.origNode = 7;
        m.to = "Hugo Hase";
        m.text = text;
        return m;
    }

    std::string out_;
    std::string err_;
};

TEST_F(ReverseRunTest, WithoutPacketListsTheConfiguration) {
    EXPECT_EQ(run({}), 0);
    EXPECT_NE(out_.find("BRISOLT/ORLIVAN \xFE ZC<->Fido Gatesoftware vom 29.04.1996 \xFE"),
              std::string::npos);
    EXPECT_NE(out_.find("Konfiguration:"), std::string::npos);
    EXPECT_TRUE(zcout().empty());
    EXPECT_EQ(counter(), "none");
}

TEST_F(ReverseRunTest, ListingWarnsAboutEachUnusableDirectoryAndLogFile) {
    std::filesystem::remove(path("zcout"));
    writeFile("zcout", "a file, not a directory");
    std::filesystem::remove(path("spool"));
    writeFile("KESTRUNE.CFG", readFile("KESTRUNE.CFG") + "BrisoltLog = gone/brisolt.log\r\n");
    EXPECT_EQ(run({}), 3);
    EXPECT_NE(out_.find("Konfiguration:"), std::string::npos);
    for (const char* warning : {"Warnung: zcout\\ (ZCOutDir) ist kein Verzeichnis!",
                                "Warnung: Verzeichnis spool\\ (FileInDir) fehlt!",
                                "Warnung: Logdatei gone/brisolt.log (BrisoltLog) kann nicht "
                                "angelegt werden!"}) {
        EXPECT_NE(err_.find(warning), std::string::npos) << warning << "\n" << err_;
    }
    EXPECT_EQ(err_.find("FidoOutDir"), std::string::npos) << err_;
    EXPECT_EQ(counter(), "none");
}

TEST_F(ReverseRunTest, UsageAndSetupErrors) {
    EXPECT_EQ(run({"-?"}), 21);
    EXPECT_NE(err_.find("brisolt fidopacket [Optionen]"), std::string::npos);
    EXPECT_EQ(run({"packet.pkt", "-x"}), 21);
    EXPECT_EQ(run({"packet.pkt", "-cmissing.cfg"}), 3);
    EXPECT_NE(err_.find("Die Konfigurationsdatei missing.cfg konnte nicht ge\x94"
                        "ffnet werden!"),
              std::string::npos);
    std::filesystem::remove(path("AREAS.TXT"));
    EXPECT_EQ(run({"packet.pkt"}), 3);
    EXPECT_EQ(counter(), "none");
}

TEST_F(ReverseRunTest, PacketOfNothingButItsEnd) {
    writeFile("mid.dat", counterBytes(7));
    EXPECT_EQ(runOn(testPacket({})), 0);
    EXPECT_TRUE(zcout().empty());
    EXPECT_EQ(counter(), counterBytes(8));
    EXPECT_EQ(log(), "");
}

TEST_F(ReverseRunTest, WritesOneBufferNamedByTheCounter) {
    writeFile("mid.dat", counterBytes(0x1234abcd));
    EXPECT_EQ(runOn(testPacket({netmail("Eins\r"), netmail("Zwei\r")})), 0);
    ASSERT_EQ(zcout(), std::vector<std::string>{"1234abcd.zco"});
    const std::string buffer = readFile("zcout/1234abcd.zco");
    EXPECT_EQ(buffer.substr(0, 5), "ABS: ");
    EXPECT_NE(buffer.find("\r\n\r\nEins\r\nABS: "), std::string::npos);
    EXPECT_EQ(buffer.substr(buffer.size() - 6), "Zwei\r\n");
    EXPECT_EQ(counter(), counterBytes(0x1234abce));
}

TEST_F(ReverseRunTest, FilesThatAreNoPackets) {
    writeFile("mid.dat", counterBytes(3));
    const std::string cases[] = {
        "", packetHeader().substr(0, 57),
        "ABS: hugo@MEINEBOX.ZER\r\nBET: x\r\nEDA: 19960305060809S+1\r\nEMP: /FIDO/FLEA_GER\r\n"
        "MID: 1@b\r\nLEN: 0\r\n\r\n"};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        std::filesystem::remove(path("brisolt.log"));
        EXPECT_EQ(runOn(bytes), 24);
        EXPECT_TRUE(logHas("Datei packet.pkt ist kein Fido-Packet!\r\n")) << log();
        EXPECT_TRUE(zcout().empty());
        EXPECT_EQ(counter(), counterBytes(3));
    }
}

TEST_F(ReverseRunTest, PacketsForOtherSystems) {
    struct Case {
        TestHeader header;
        const char* line;
    } cases[] = {
        {{.destNode = 9}, "Packet packet.pkt ist nicht an dieses Gate adressiert (2:240/9)!\r\n"},
        {{.origNode = 2, .origPoint = 3},
         "Packet packet.pkt kommt nicht vom Packetempf\x84nger (2:240/2.3)!\r\n"},
        {{.password = "xyzzy12"}, "Packet packet.pkt hat ein falsches Passwort!\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::filesystem::remove(path("brisolt.log"));
        EXPECT_EQ(runOn(testPacket({netmail("Text\r")}, c.header)), 25);
        EXPECT_TRUE(logHas(c.line)) << log();
        EXPECT_FALSE(logHas("xyzzy12") || logHas("geheim"));
        EXPECT_TRUE(zcout().empty());
        EXPECT_EQ(counter(), "none");
    }
    // Without a packet password any password is taken.
    const std::string config = readFile("KESTRUNE.CFG");
    writeFile("KESTRUNE.CFG", config.substr(0, config.find("PacketPW")) +
                                  config.substr(config.find("FidoBretter")));
    EXPECT_EQ(runOn(testPacket({netmail("Text\r")}, {.password = "falsch"})), 0);
    EXPECT_EQ(zcout(), std::vector<std::string>{"00000000.zco"});
}

TEST_F(ReverseRunTest, MissingAndSpecialFiles) {
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(path("directory"));
    for (const char* name : {"missing.pkt", "fifo", "directory"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove(path("brisolt.log"));
        EXPECT_EQ(run({name}), 22);
        EXPECT_TRUE(logHas(std::string("Datei ") + name + " nicht gefunden!\r\n")) << log();
        EXPECT_EQ(counter(), "none");
    }
}

TEST_F(ReverseRunTest, PacketNamesAreTakenAsTheyStandFirst) {
    // A spool name holding a backslash is that file, not a path below a directory.
    writeFile("back\\slash.pkt", testPacket({netmail("Text\r")}));
    EXPECT_EQ(run({"back\\slash.pkt"}), 0);
    EXPECT_EQ(zcout(), std::vector<std::string>{"00000000.zco"});
    // A name that does not exist as it stands is found whatever its letter case.
    writeFile("UPPER.PKT", testPacket({netmail("Text\r")}));
    EXPECT_EQ(run({"upper.pkt"}), 0);
    EXPECT_EQ(zcout(), (std::vector<std::string>{"00000000.zco", "00000001.zco"}));
}

TEST_F(ReverseRunTest, StaleTemporaryBuffersAreRemoved) {
    writeFile("mid.dat", counterBytes(42));
    writeFile("zcout/0000002a.zct", "half");
    writeFile("zcout/DEADBEEF.ZCT", "half");
    writeFile("zcout/keep.zct", "not ours");
    writeFile("zcout/0000002a.zco.zct", "not ours");
    EXPECT_EQ(runOn(testPacket({netmail("Text\r")})), 0);
    EXPECT_EQ(zcout(), (std::vector<std::string>{"0000002a.zco", "0000002a.zco.zct", "keep.zct"}));
    EXPECT_TRUE(logHas("Alte tempor\x84re Datei zcout\\0000002a.zct gel\x94scht.\r\n")) << log();
    EXPECT_TRUE(logHas("Alte tempor\x84re Datei zcout\\DEADBEEF.ZCT gel\x94scht.\r\n")) << log();
}

TEST_F(ReverseRunTest, TakenNamesArePassedOver) {
    writeFile("mid.dat", counterBytes(42));
    writeFile("zcout/0000002A.ZCO", "older buffer");
    EXPECT_EQ(runOn(testPacket({netmail("Text\r")})), 0);
    EXPECT_EQ(zcout(), (std::vector<std::string>{"0000002A.ZCO", "0000002b.zco"}));
    EXPECT_EQ(readFile("zcout/0000002A.ZCO"), "older buffer");
    EXPECT_EQ(counter(), counterBytes(44));
}

TEST_F(ReverseRunTest, DamagedThirdMessage) {
    const std::string whole = testPacket({netmail("Eins\r"), netmail("Zwei\r"), netmail("Drei\r")});
    const std::string cut = whole.substr(0, whole.size() - 10);
    EXPECT_EQ(runOn(cut), 20);
    ASSERT_EQ(zcout(), std::vector<std::string>{"00000000.zco"});
    const std::string buffer = readFile("zcout/00000000.zco");
    EXPECT_NE(buffer.find("Eins"), std::string::npos);
    EXPECT_NE(buffer.find("Zwei"), std::string::npos);
    EXPECT_EQ(buffer.find("Drei"), std::string::npos);
    EXPECT_TRUE(
        logHas("FEHLER: Packet defekt, die Datei wurde nicht vollst\x84ndig konvertiert."
               "\r\n"));
    EXPECT_TRUE(logHas("Convertmail-Returnvalue: 20\r\n"));
    EXPECT_EQ(counter(), counterBytes(1));
}

TEST_F(ReverseRunTest, BufferThatCannotBeCreated) {
    std::filesystem::remove(path("zcout"));
    writeFile("zcout", "a file in the way");
    EXPECT_EQ(runOn(testPacket({netmail("Text\r")})), 23);
    EXPECT_TRUE(
        logHas("Datei zcout\\00000000.zct konnte nicht ge\x94"
               "ffnet werden!\r\n"))
        << log();
    EXPECT_EQ(counter(), "none");
}

TEST_F(ReverseRunTest, LogValuesCannotForgeLines) {
    const std::string name = "evil\n01.01, 00:00: forged\x1B[2J.pkt";
    EXPECT_EQ(run({name}), 22);
    EXPECT_TRUE(logHas("Datei evil?01.01, 00:00: forged?[2J.pkt nicht gefunden!\r\n")) << log();
}

}  // namespace
