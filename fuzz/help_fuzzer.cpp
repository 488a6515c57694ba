// Fuzzes the help file reader over arbitrary files: every topic of the index (and a few
// contexts it may lack) is read and laid out at several widths, with its lines and links
// checked, and each paragraph text must pack and unpack back to itself.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_support.h"
#include "help/help_file.h"
#include "help/help_pack.h"

namespace {

constexpr const char* HelpName = "fuzz.hlp";
constexpr int Widths[] = {12, 40, 76, 300};
// Lines asked for one by one; the rest of a long topic is only counted.
constexpr int LinesRead = 300;
// Index contexts visited per file; a hostile index may name thousands.
constexpr size_t TopicsRead = 16;
// Paragraphs packed again per file: packing is the help compiler's slow part, not the reader's.
constexpr size_t ParagraphsPacked = 8;

void checkLayout(HelpTopic& topic, int width) {
    topic.SetWidth(width);
    const int lines = topic.NumLines();
    FUZZ_CHECK(lines >= 0, "negative line count");
    for (int n = 1; n <= std::min(lines, LinesRead); ++n) {
        FUZZ_CHECK(topic.GetLine(n).size() <= 255, "line %d longer than 255", n);
    }
    topic.GetLine(lines);
    FUZZ_CHECK(topic.GetLine(lines + 1).empty(), "a line behind the last one");
    FUZZ_CHECK(topic.NumLines() == lines, "line count changed by reading lines");
    const std::vector<HelpLinkPosition> positions = topic.GetLinkPositions();
    FUZZ_CHECK(positions.size() == topic.Links().size(), "%zu positions for %zu links",
               positions.size(), topic.Links().size());
    for (const HelpLinkPosition& position : positions) {
        FUZZ_CHECK(position.line >= 0 && position.line <= lines && position.column >= 0,
                   "link at line %d column %d of %d lines", position.line, position.column, lines);
    }
    for (int i : {0, 1, topic.NumLinks(), topic.NumLinks() + 1}) {
        topic.GetLink(i);
        FUZZ_CHECK(topic.LinkText(i).size() <= 255, "link text longer than its length byte");
    }
}

// What the help compiler stores for each paragraph reads back as the same text.
void checkPacking(const HelpTopic& topic, size_t& budget) {
    std::optional<CodeTable> storing;
    std::optional<CodeTable> reading;
    for (const HelpParagraph& paragraph : topic.Paragraphs()) {
        if (budget == 0) {
            return;
        }
        --budget;
        std::string stored;
        if (!StoreParagraphText(paragraph.text, storing, stored)) {
            continue;
        }
        std::string text;
        FUZZ_CHECK(UnpackStoredText(stored, reading, text) && text == paragraph.text,
                   "paragraph of %zu characters does not unpack to itself", paragraph.text.size());
    }
}

void checkTopic(HelpFile& file, uint16_t context, size_t& packingBudget) {
    std::unique_ptr<HelpTopic> topic = file.GetTopic(context);
    FUZZ_CHECK(topic != nullptr, "no topic for context %u", context);
    for (int width : Widths) {
        checkLayout(*topic, width);
    }
    checkPacking(*topic, packingBudget);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::commonSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(HelpName, fuzz::asText(data, size));
    platform::InputFile stream;
    FUZZ_CHECK(stream.open(HelpName), "cannot open %s", HelpName);
    HelpFile file;
    if (!file.Open(std::move(stream))) {
        return 0;
    }
    std::vector<uint16_t> contexts = {0, 1, 0xFFFF};
    if (const HelpIndex* index = file.Index()) {
        const size_t listed = std::min({index->contexts.size(), size_t{index->used}, TopicsRead});
        contexts.insert(contexts.end(), index->contexts.begin(), index->contexts.begin() + listed);
    }
    size_t packingBudget = ParagraphsPacked;
    for (uint16_t context : contexts) {
        checkTopic(file, context, packingBudget);
    }
    return 0;
}
