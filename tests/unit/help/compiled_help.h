// Help files for tests, compiled from help source and opened.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "help/help_file.h"
#include "help_source.h"

// Compiles `source` into the file `path`; false (with a test failure naming the errors) when
// the source does not compile.
inline bool WriteCompiledHelp(const std::string& path, const std::string& source) {
    std::string image;
    std::vector<SourceError> errors;
    const bool compiled = CompileHelpSource(source, image, errors);
    for (const SourceError& error : errors) {
        ADD_FAILURE() << "help source line " << error.line << ": " << error.message;
    }
    std::ofstream(path, std::ios::binary) << image;
    return compiled;
}

// Writes a help file of topics made by hand (for texts the compiler would refuse).
inline bool WriteHelpTopics(const std::string& path, const std::vector<HelpFileTopic>& topics) {
    std::string image;
    size_t topic = 0;
    size_t paragraph = 0;
    const bool built = BuildHelpFile(topics, image, topic, paragraph) == BuildResult::Ok;
    EXPECT_TRUE(built) << "topic " << topic << " paragraph " << paragraph;
    std::ofstream(path, std::ios::binary) << image;
    return built;
}

// The help file made of `source` (written to `path`), opened; null after a test failure.
inline std::unique_ptr<HelpFile> OpenCompiledHelp(const std::string& path,
                                                  const std::string& source) {
    if (!WriteCompiledHelp(path, source)) {
        return nullptr;
    }
    platform::InputFile stream;
    auto file = std::make_unique<HelpFile>();
    if (!stream.open(path) || !file->Open(std::move(stream))) {
        ADD_FAILURE() << "the compiled help file does not open";
        return nullptr;
    }
    return file;
}
