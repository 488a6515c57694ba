// Reading the binary help file: the header, the index of help contexts and the topic records.
// Only the index stays in memory; each topic is read from the file when it is asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "help/help_topic.h"
#include "platform/buffered_file.h"

// The index record: help contexts in ascending order and the file positions of their topics.
struct HelpIndex {
    uint16_t used = 0;               // valid entries, as read
    uint16_t size = 0;               // stored entries, as read
    std::vector<uint16_t> contexts;  // empty when the record holds no tables
    std::vector<int32_t> positions;

    // The file position of the context's topic record, by binary search over the valid
    // entries; none when the index does not hold the context.
    std::optional<int32_t> FindPosition(uint16_t context) const;
};

class HelpFile {
public:
    // Takes over a stream opened for reading and reads the header and the index. False when
    // the stream is not a help file (4 bytes or shorter, or without the magic). A missing or
    // damaged index still gives true; every topic is then NoHelpTopic.
    bool Open(platform::InputFile stream);

    // The index, or null when it could not be read.
    const HelpIndex* Index() const { return index_.get(); }
    int32_t IndexPosition() const { return indexPosition_; }

    // A new topic for the context, owned by the caller: the topic read from the file, or
    // NoHelpTopic when the file has none for it or its record cannot be read. Topics made
    // here ring the bell set below.
    std::unique_ptr<HelpTopic> GetTopic(uint16_t context);
    void SetBell(HelpBell bell) { bell_ = std::move(bell); }

private:
    std::unique_ptr<HelpIndex> ReadIndex();
    std::unique_ptr<HelpTopic> ReadTopic(int32_t position);

    platform::InputFile stream_;
    std::unique_ptr<HelpIndex> index_;
    int32_t indexPosition_ = 0;
    HelpBell bell_;
};
