// A scratch directory made current, with the converter's globals back at their defaults, console
// bytes unchanged and UTC as local time; plus capture of console output and its log lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "gateway/config.h"
#include "gateway/counterlog.h"
#include "gateway/lists.h"
#include "platform/console.h"
#include "scratch_dir.h"

inline void resetConverterState() {
    gatewayConfig = GatewayConfig{};
    areaTable.clear();
    userTable.clear();
    boxRemapTable.clear();
    midCounter = MidCounter{};
}

// The standard error output written while `action` runs.
inline std::string captureErr(const std::function<void()>& action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

inline std::string captureOut(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

// True when the line begins with "DD.MM, hh:mm: " (digits where the pattern holds '9').
inline bool hasLogPrefix(const std::string& line) {
    const std::string pattern = "99.99, 99:99: ";
    if (line.size() < pattern.size()) {
        return false;
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (pattern[i] == '9' ? !digit : line[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

// The texts of console log lines, each checked for its "DD.MM, hh:mm: " prefix and stripped of it.
inline std::vector<std::string> logTexts(const std::string& output) {
    std::vector<std::string> texts;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string line = output.substr(start, end - start);
        EXPECT_TRUE(hasLogPrefix(line)) << "no log prefix: " << line;
        texts.push_back(line.size() >= 14 ? line.substr(14) : line);
        start = end + 1;
    }
    return texts;
}

class ConverterTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        resetConverterState();
        platform::setConsoleEncoding(platform::ConsoleEncoding::Bytes);
        setenv("TZ", "UTC", 1);
        tzset();
        enter();
    }
    void TearDown() override {
        resetConverterState();
        ScratchDir::TearDown();
    }
};
