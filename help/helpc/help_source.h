// The help source language (described in help/README.md): topics introduced by
// "@topic [name =] number", prose that is wrapped, "@verbatim" ... "@end" blocks shown as they
// stand, links {text|target}, colour codes, comments beginning with ";".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/helpc/help_writer.h"

struct SourceError {
    int line = 0;  // 1-based line of the source
    std::string message;
};

struct CompiledTopic {
    HelpFileTopic topic;
    int line = 0;                     // line of its @topic
    std::vector<int> paragraphLines;  // line where each paragraph begins
};

// Translates UTF-8 help source into topics, in source order, with every link resolved to a
// context. False when the source has errors; all that were found are in `errors`, in line
// order.
bool ParseHelpSource(std::string_view source, std::vector<CompiledTopic>& topics,
                     std::vector<SourceError>& errors);

// ParseHelpSource followed by BuildHelpFile: the bytes of the help file, or false with errors.
bool CompileHelpSource(std::string_view source, std::string& image,
                       std::vector<SourceError>& errors);

// A context written as a decimal number or as a hexadecimal one after "0x"; false for any other
// text or for a value above 65535.
bool ParseContextNumber(std::string_view text, uint16_t& context);
