/*
 * Feeds argument lists to parseCommandLine and checks the three things it leaves behind: the
 * buffer file name, the settings in the global gatewayConfig and the text on the error stream. The
 * fixture's parse puts a program path in front of the arguments and captures that text. Because
 * the settings are global, converter state is reset around each test and again between accepted
 * cases.
 */
#include "gateway/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter_fixture.h"

namespace {

const std::string Usage =
    "Aufruf:\n\nORLIVAN.EXE fidopacket [Optionen]\n\n"
    "M\x94gliche Optionen:\n -cKonfigurationsdatei\n";

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConverterState();
        // The usage text holds the raw byte \x94, so the captured output has to arrive as
        // unconverted bytes.
        platform::setConsoleEncoding(platform::ConsoleEncoding::Bytes);
    }
    void TearDown() override { resetConverterState(); }

    bool parse(std::vector<const char*> args) {
        args.insert(args.begin(), "C:\\GATE\\ORLIVAN.EXE");
        // A leftover name shows that the parser clears the buffer file itself: the case {"-t"}
        // expects "", not "stale".
        bufferFile_ = "stale";
        bool ok = false;
        err_ = captureErr([&] {
            ok = parseCommandLine(static_cast<int>(args.size()), args.data(), bufferFile_);
        });
        return ok;
    }

    std::string bufferFile_;
    std::string err_;
};

TEST_F(CommandLineTest, AcceptsBufferFileAndOptions) {
    // A leading slash does not settle what an argument is: /cother.cfg names a configuration, yet
    // /c/spool/PUFFER and /tmp in first place are buffer files.
    const struct {
        std::vector<const char*> args;
        std::string bufferFile;
        std::string configFile;
        bool fast;
    } cases[] = {
        {{}, "", "kestrune.cfg", false},
        {{"-t"}, "", "kestrune.cfg", true},
        {{"/T"}, "", "kestrune.cfg", true},
        {{"-cOTHER.CFG"}, "", "OTHER.CFG", false},
        {{"/cother.cfg"}, "", "other.cfg", false},
        {{"/Csub\\other.cfg"}, "", "sub\\other.cfg", false},
        {{"-Csub/other.cfg"}, "", "sub/other.cfg", false},
        {{"PUFFER", "-cOTHER.CFG"}, "PUFFER", "OTHER.CFG", false},
        {{"PUFFER", "-t", "-cA.CFG"}, "PUFFER", "A.CFG", true},
        {{"/var/spool/gate/PUFFER"}, "/var/spool/gate/PUFFER", "kestrune.cfg", false},
        {{"/c/spool/PUFFER", "/t"}, "/c/spool/PUFFER", "kestrune.cfg", true},
        {{"/tmp", "-cX"}, "/tmp", "X", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.front());
        resetConverterState();
        ASSERT_TRUE(parse(c.args));
        EXPECT_EQ(bufferFile_, c.bufferFile);
        EXPECT_EQ(gatewayConfig.configFile, c.configFile);
        EXPECT_EQ(gatewayConfig.fastConversion, c.fast);
        EXPECT_EQ(err_, "");
    }
}

TEST_F(CommandLineTest, PrintsUsageForRequestsAndBadArguments) {
    // The buffer file has to come first, so {"-t", "PUFFER"} fails although {"PUFFER", "-t",
    // "-cA.CFG"} is accepted.
    const std::vector<const char*> cases[] = {
        {"/?"},
        {"-?"},
        {"/H"},
        {"-help"},
        {"-c"},
        {"/c"},
        {"-tx"},
        {"-x"},
        {"-"},
        {"PUFFER", "ANDERER"},
        {"PUFFER", "-c"},
        {"PUFFER", "/?"},
        {"PUFFER", "-t", "/x"},
        {"-t", "PUFFER"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        EXPECT_FALSE(parse(args));
        EXPECT_EQ(err_, Usage);
    }
}

TEST_F(CommandLineTest, UsageNamesTheProgramBehindEitherSeparator) {
    const char* args[] = {"/usr/lib/kestrune/orlivan", "-?"};
    std::string bufferFile;
    const std::string err =
        captureErr([&] { EXPECT_FALSE(parseCommandLine(2, args, bufferFile)); });
    EXPECT_EQ(err.substr(0, 30), "Aufruf:\n\norlivan fidopacket [O");
}

TEST_F(CommandLineTest, KeepsAtMost199CharactersOfTheConfigurationName) {
    const std::string option = "-c" + std::string(250, 'k');
    ASSERT_TRUE(parse({option.c_str()}));
    EXPECT_EQ(gatewayConfig.configFile, std::string(199, 'k'));
}

}  // namespace
