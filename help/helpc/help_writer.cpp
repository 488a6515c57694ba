// Laying out the records of a help file.
#include "help/helpc/help_writer.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <optional>

#include "help/help_format.h"
#include "help/help_pack.h"
#include "platform/byte_order.h"

namespace {

// Appends one topic record; false when paragraph `failed` cannot be stored.
bool AppendTopicRecord(const HelpFileTopic& topic, std::string& image, size_t& failed) {
    // The caller keeps these limits. The counts are cut to 16 bits when written, and with NDEBUG
    // defined this check is gone.
    assert(topic.paragraphs.size() <= MaxParagraphs && topic.links.size() <= MaxLinks);
    platform::append16le(image, TopicRecordType);
    platform::append16le(image, static_cast<uint16_t>(topic.paragraphs.size()));
    // One table variable serves all paragraphs of the topic, so it must stay outside the loop;
    // each topic starts without one.
    std::optional<CodeTable> table;
    for (size_t i = 0; i < topic.paragraphs.size(); ++i) {
        std::string stored;
        // On failure the record is left half written in `image`, so the caller must give up the
        // whole image.
        if (!StoreParagraphText(topic.paragraphs[i].text, table, stored)) {
            failed = i;
            return false;
        }
        platform::append16le(image, static_cast<uint16_t>(stored.size()));
        image += static_cast<char>(topic.paragraphs[i].wrap ? 1 : 0);
        image += stored;
    }
    platform::append16le(image, static_cast<uint16_t>(topic.links.size()));
    // A link takes five bytes, two each for target and offset and one for length, so 13107 links
    // fill 65535 bytes.
    for (const HelpLink& link : topic.links) {
        platform::append16le(image, link.target);
        platform::append16le(image, link.offset);
        image += static_cast<char>(link.length);
    }
    return true;
}

// Takes the entries by value because it sorts them. Pairs sort by context first, and all contexts
// are written before all positions, so the nth position belongs to the nth context: (7, 16) and
// (3, 90) become 3, 7, 90, 16.
void AppendIndexRecord(std::vector<std::pair<uint16_t, uint32_t>> entries, std::string& image) {
    assert(entries.size() <= MaxIndexSize);
    std::sort(entries.begin(), entries.end());
    platform::append16le(image, IndexRecordType);
    platform::append16le(image, static_cast<uint16_t>(entries.size()));
    platform::append16le(image, static_cast<uint16_t>(entries.size()));
    for (const auto& entry : entries) {
        platform::append16le(image, entry.first);
    }
    for (const auto& entry : entries) {
        platform::append32le(image, entry.second);
    }
}

}  // namespace

BuildResult BuildHelpFile(const std::vector<HelpFileTopic>& topics, std::string& image,
                          size_t& topic, size_t& paragraph) {
    constexpr size_t LargestPosition = std::numeric_limits<int32_t>::max();
    image.assign(HelpMagic);
    platform::append32le(image, 0);  // file length, known at the end
    platform::append32le(image, 0);  // index position, known at the end
    std::vector<std::pair<uint16_t, uint32_t>> entries;
    // The output parameter is itself the counter, so an early return leaves it naming the topic
    // that failed.
    for (topic = 0; topic < topics.size(); ++topic) {
        // The position must be taken before the record is appended, while the image size is still
        // where the record will begin.
        entries.emplace_back(topics[topic].context, static_cast<uint32_t>(image.size()));
        if (!AppendTopicRecord(topics[topic], image, paragraph)) {
            return BuildResult::ParagraphTooLong;
        }
        if (image.size() > LargestPosition) {
            return BuildResult::FileTooLarge;
        }
    }
    // The index is appended next, so the present size is its position.
    platform::put32le(image, HelpIndexPositionOffset, static_cast<uint32_t>(image.size()));
    AppendIndexRecord(std::move(entries), image);
    // Comes last because it needs the final size. The first 8 bytes are not counted: an image of
    // 1000 bytes stores 992.
    platform::put32le(image, HelpFileLengthOffset, static_cast<uint32_t>(image.size() - 8));
    return BuildResult::Ok;
}
