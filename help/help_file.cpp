// Reading the help file's header, index and topic records. Every read is bounded by the counts
// and lengths of the format, so a damaged file can only end in NoHelpTopic.
#include "help/help_file.h"

#include <algorithm>

#include "help/help_format.h"
#include "help/help_pack.h"
#include "platform/byte_order.h"

namespace {

// Positioned reading of fixed-size pieces from the help file.
class RecordReader {
public:
    explicit RecordReader(platform::InputFile& file) : file_(file) {}

    bool Seek(uint64_t position) {
        // The file seeks relative to where it stands, so the target becomes a signed distance:
        // from position 12 back to 8 it is -4.
        return file_.seekRelative(static_cast<int64_t>(position) -
                                  static_cast<int64_t>(file_.position()));
    }
    // True when all `count` bytes could be read.
    bool Read(size_t count, std::string& bytes) {
        bytes.resize(count);
        return file_.read(bytes.data(), count) == count;
    }
    bool ReadWord(uint16_t& value) {
        if (!Read(2, scratch_)) {
            return false;
        }
        value = platform::get16le(scratch_, 0);
        return true;
    }
    bool ReadByte(uint8_t& value) {
        const int byte = file_.getByte();
        // The value is set even when getByte gives a negative result, so it counts only when true
        // is returned.
        value = static_cast<uint8_t>(byte);
        return byte >= 0;
    }

private:
    platform::InputFile& file_;
    std::string scratch_;
};

bool ReadParagraph(RecordReader& reader, std::optional<CodeTable>& table,
                   HelpParagraph& paragraph) {
    uint16_t storedLength = 0;
    uint8_t wrapFlag = 0;
    std::string stored;
    // The pieces are read in file order, and the length is checked before a buffer of that size is
    // made.
    if (!reader.ReadWord(storedLength) || storedLength > MaxStoredLength ||
        !reader.ReadByte(wrapFlag) || !reader.Read(storedLength, stored)) {
        return false;
    }
    paragraph.wrap = wrapFlag != 0;
    // The topic's paragraphs share the table: one with its own table sets it and a later one may
    // reuse it, so they must be read in file order.
    return UnpackStoredText(stored, table, paragraph.text);
}

bool ReadLinks(RecordReader& reader, std::vector<HelpLink>& links) {
    uint16_t count = 0;
    std::string bytes;
    if (!reader.ReadWord(count) || count > MaxLinks || !reader.Read(count * LinkSize, bytes)) {
        return false;
    }
    links.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = i * LinkSize;
        links[i].target = platform::get16le(bytes, at);
        links[i].offset = platform::get16le(bytes, at + 2);
        links[i].length = static_cast<uint8_t>(bytes[at + 4]);
    }
    return true;
}

}  // namespace

std::optional<int32_t> HelpIndex::FindPosition(uint16_t context) const {
    // An index without tables keeps its `used` count while both vectors are empty: with used 5 and
    // size 3 the smallest of the three is 0, and nothing is looked up.
    const size_t valid = std::min<size_t>(used, std::min(contexts.size(), positions.size()));
    if (valid == 0) {
        return std::nullopt;
    }
    size_t low = 0;
    size_t high = valid - 1;
    while (low <= high) {
        const size_t middle = (low + high) / 2;
        if (contexts[middle] == context) {
            return positions[middle];
        }
        if (contexts[middle] < context) {
            low = middle + 1;
        } else if (middle == 0) {
            // With contexts 10, 20 and 30, a search for 5 tries 20, then 10 at middle 0. Taking 1
            // from that unsigned 0 would wrap to a huge bound, so the search ends here.
            break;
        } else {
            high = middle - 1;
        }
    }
    return std::nullopt;
}

bool HelpFile::Open(platform::InputFile stream) {
    // The old index is dropped before any check, so after a failed open GetTopic gives NoHelpTopic
    // for every context.
    stream_ = std::move(stream);
    index_.reset();
    indexPosition_ = 0;
    RecordReader reader(stream_);
    std::string magic;
    if (stream_.size() <= HelpMagic.size() || !reader.Seek(HelpMagicOffset) ||
        !reader.Read(HelpMagic.size(), magic) || magic != HelpMagic) {
        return false;
    }
    index_ = ReadIndex();
    return true;
}

std::unique_ptr<HelpIndex> HelpFile::ReadIndex() {
    RecordReader reader(stream_);
    std::string bytes;
    if (!reader.Seek(HelpIndexPositionOffset) || !reader.Read(4, bytes)) {
        return nullptr;
    }
    // Stored before it is checked, so IndexPosition also tells the value that led to an unreadable
    // index.
    indexPosition_ = static_cast<int32_t>(platform::get32le(bytes, 0));
    auto index = std::make_unique<HelpIndex>();
    if (indexPosition_ < 0 || !reader.Seek(static_cast<uint64_t>(indexPosition_)) ||
        !reader.Read(IndexCountsSize, bytes) || platform::get16le(bytes, 0) != IndexRecordType) {
        return nullptr;
    }
    index->used = platform::get16le(bytes, 2);
    index->size = platform::get16le(bytes, 4);
    if (index->size == 0 || index->size < index->used) {
        return index;  // no tables follow: an empty index
    }
    const size_t size = index->size;
    if (size > MaxIndexSize || !reader.Read(size * 6, bytes)) {
        return nullptr;
    }
    index->contexts.resize(size);
    index->positions.resize(size);
    for (size_t i = 0; i < size; ++i) {
        index->contexts[i] = platform::get16le(bytes, 2 * i);
        // The positions stand behind all the contexts: with size 3 the contexts are at bytes 0, 2
        // and 4, the positions at 6, 10 and 14.
        index->positions[i] = static_cast<int32_t>(platform::get32le(bytes, 2 * size + 4 * i));
    }
    return index;
}

std::unique_ptr<HelpTopic> HelpFile::ReadTopic(int32_t position) {
    RecordReader reader(stream_);
    uint16_t kind = 0;
    uint16_t count = 0;
    if (!reader.Seek(static_cast<uint64_t>(position)) || !reader.ReadWord(kind) ||
        kind != TopicRecordType || !reader.ReadWord(count) || count > MaxParagraphs) {
        return nullptr;
    }
    std::vector<HelpParagraph> paragraphs(count);
    // Starts empty for each topic, so a first paragraph that wants to reuse a table makes the
    // topic unreadable.
    std::optional<CodeTable> table;
    size_t textLength = 0;
    for (HelpParagraph& paragraph : paragraphs) {
        if (!ReadParagraph(reader, table, paragraph)) {
            return nullptr;
        }
        textLength += paragraph.text.size();
        // Checked after each paragraph, so the text held exceeds the budget by at most one
        // paragraph, 65535 characters, before the topic is given up.
        if (textLength > MaxTopicTextLength) {
            return nullptr;
        }
    }
    std::vector<HelpLink> links;
    if (!ReadLinks(reader, links)) {
        return nullptr;
    }
    return std::make_unique<HelpTopic>(std::move(paragraphs), std::move(links));
}

std::unique_ptr<HelpTopic> HelpFile::GetTopic(uint16_t context) {
    std::optional<int32_t> position;
    if (index_) {
        position = index_->FindPosition(context);
    }
    std::unique_ptr<HelpTopic> topic;
    // A position of 0 or below counts as no topic; this also keeps negative values from the
    // unsigned cast in ReadTopic.
    if (position && *position > 0) {
        topic = ReadTopic(*position);
    }
    if (!topic) {
        topic = NoHelpTopic();
    }
    // The topic gets its own copy of the bell, so a later SetBell on the file does not reach
    // topics already handed out.
    topic->SetBell(bell_);
    return topic;
}
