// Writing a help file: the header, one topic record per topic with its paragraphs stored in
// their shortest form, and the index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "help/help_topic.h"

struct HelpFileTopic {
    uint16_t context = 0;
    std::vector<HelpParagraph> paragraphs;
    std::vector<HelpLink> links;
};

enum class BuildResult { Ok, ParagraphTooLong, FileTooLarge };

// Builds the bytes of a help file holding the topics in the given order, with an index sorted
// by context. The caller keeps to the format's limits: distinct contexts, at most 16383 topics,
// 32767 paragraphs and 13107 links per topic, links in ascending order of offset. For
// ParagraphTooLong (a paragraph with no stored form of at most 32767 bytes, or an empty one),
// `topic` and `paragraph` name it, counted from 0.
BuildResult BuildHelpFile(const std::vector<HelpFileTopic>& topics, std::string& image,
                          size_t& topic, size_t& paragraph);
