/*
 * Checks the shipped help source as one graph of topics and links. ParseShipped reads and parses
 * the text afresh for each test and turns parse errors into test failures, so a broken source
 * shows up under its own line numbers. The tests then look at the parsed topics from three sides:
 * the contexts that must exist, the direct links out of the index (context 99), and what can be
 * reached by following links from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "help_source.h"

namespace {

// The help source that the build compiles into tessaro.hlp.
std::vector<CompiledTopic> ParseShipped() {
    std::ifstream in(std::string(KESTRUNE_SOURCE_DIR) + "/help/tessaro.hlpsrc", std::ios::binary);
    const std::string source(std::istreambuf_iterator<char>(in), {});
    // A file that could not be opened also ends up here, as an empty string. EXPECT is used
    // because gtest's ASSERT macros return without a value and so do not compile in a function
    // that returns one.
    EXPECT_FALSE(source.empty());
    std::vector<CompiledTopic> topics;
    std::vector<SourceError> errors;
    EXPECT_TRUE(ParseHelpSource(source, topics, errors));
    for (const SourceError& error : errors) {
        ADD_FAILURE() << "tessaro.hlpsrc:" << error.line << ": " << error.message;
    }
    return topics;
}

TEST(TessaroHelpTest, HasATopicForEveryContextOfTheSetupProgram) {
    std::vector<uint16_t> required = {0, 99, 100, 20027, 0xFF10, 0xFF11, 0xFF12, 0xFF13, 0xFF14};
    for (uint16_t context = 20001; context <= 20021; ++context) {
        required.push_back(context);
    }
    const std::vector<CompiledTopic> topics = ParseShipped();
    for (uint16_t context : required) {
        SCOPED_TRACE(context);
        const auto found = std::find_if(topics.begin(), topics.end(), [context](const auto& t) {
            return t.topic.context == context;
        });
        // Stops the test before the end iterator would be dereferenced on the next line.
        ASSERT_NE(found, topics.end());
        EXPECT_FALSE(found->topic.paragraphs.empty());
    }
}

TEST(TessaroHelpTest, TheIndexLinksToEveryOtherTopic) {
    const std::vector<CompiledTopic> topics = ParseShipped();
    const auto index = std::find_if(topics.begin(), topics.end(),
                                    [](const auto& t) { return t.topic.context == 99; });
    ASSERT_NE(index, topics.end());
    std::set<uint16_t> linked;
    for (const HelpLink& link : index->topic.links) {
        linked.insert(link.target);
    }
    for (const CompiledTopic& compiled : topics) {
        if (compiled.topic.context != 99) {
            EXPECT_TRUE(linked.count(compiled.topic.context) > 0)
                << "the index has no link to topic " << compiled.topic.context;
        }
    }
}

TEST(TessaroHelpTest, EveryTopicCanBeReachedFromTheIndex) {
    const std::vector<CompiledTopic> topics = ParseShipped();
    std::set<uint16_t> reached = {99};
    std::vector<uint16_t> pending = {99};
    while (!pending.empty()) {
        const uint16_t context = pending.back();
        pending.pop_back();
        for (const CompiledTopic& compiled : topics) {
            if (compiled.topic.context != context) {
                continue;
            }
            for (const HelpLink& link : compiled.topic.links) {
                // Only a target seen for the first time is queued, so topics that link to one
                // another in a circle cannot keep the loop running.
                if (reached.insert(link.target).second) {
                    pending.push_back(link.target);
                }
            }
        }
    }
    for (const CompiledTopic& compiled : topics) {
        EXPECT_TRUE(reached.count(compiled.topic.context) > 0)
            << "topic " << compiled.topic.context << " has no way in from the index";
    }
}

}  // namespace
