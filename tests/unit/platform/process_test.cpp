/*
 * Checks that a program is started directly with one argument, that its exit code comes back, and
 * that a failed start is told apart by ProgramNotStarted.
 */
#include "platform/process.h"

#include <sys/stat.h>

#include "scratch_dir.h"

namespace {

using ProcessTest = ScratchDir;

TEST_F(ProcessTest, ArgumentArrivesUnchangedWithoutAShell) {
    // The script writes its argument count, a bar and the first argument to `got`; its exit code 7
    // is what runProgram has to return.
    writeFile("record",
              "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/got\"\nexit 7\n");
    chmod(path("record").c_str(), 0755);
    const std::string argument = "a b; rm -rf / $(touch pwned) `id` 'q' \"dq\" *";
    EXPECT_EQ(platform::runProgram(path("record"), argument), 7);
    // The count of 1 shows that the blanks did not split the argument.
    EXPECT_EQ(readFile("got"), "1|" + argument);
    EXPECT_FALSE(exists("pwned"));
}

TEST_F(ProcessTest, MissingOrNonExecutableProgramIsNotStarted) {
    EXPECT_EQ(platform::runProgram(path("missing"), "x"), platform::ProgramNotStarted);
    writeFile("plain", "not a program");
    chmod(path("plain").c_str(), 0644);
    EXPECT_EQ(platform::runProgram(path("plain"), "x"), platform::ProgramNotStarted);
}

TEST(OwnPath, IsTheRunningTestProgram) {
    const std::string own = platform::ownExecutablePath();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own[0], '/');
    // Ties the test to the name of its own binary, which must contain this text.
    EXPECT_NE(own.find("platform_tests"), std::string::npos);
}

}  // namespace
