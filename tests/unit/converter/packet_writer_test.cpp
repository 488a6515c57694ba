// The packet writer's texts against plain models: bodies that cross block and buffer boundaries
// and end early, and date texts whose numbers have more than two digits.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "converter/packet.h"
#include "converter/packet_body.h"
#include "scratch_dir.h"

namespace {

constexpr size_t InputBuffer = platform::InputFile::BufferSize;

// What a plain-text copy keeps: CR, LF and every byte from 20 hex up.
std::string keptText(const std::string& body) {
    std::string kept;
    for (char c : body) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 || byte == '\r' || byte == '\n') {
            kept += c;
        }
    }
    return kept;
}

char uuChar(unsigned value) {
    return static_cast<char>((value & 0x3F) + 32);
}

// Lines of at most 45 bytes, missing bytes of the last group read as 0, and the closing blank line.
std::string uuencoded(const std::string& body) {
    std::string out;
    for (size_t start = 0;; start += 45) {
        const std::string line = body.substr(std::min(start, body.size()), 45);
        out += uuChar(static_cast<unsigned>(line.size()));
        for (size_t i = 0; i < line.size(); i += 3) {
            auto at = [&](size_t k) {
                return k < line.size() ? static_cast<unsigned char>(line[k]) : 0u;
            };
            const unsigned b0 = at(i), b1 = at(i + 1), b2 = at(i + 2);
            out += uuChar(b0 >> 2);
            out += uuChar((b0 << 4) | (b1 >> 4));
            out += uuChar((b1 << 2) | (b2 >> 6));
            out += uuChar(b2);
        }
        out += "\r\n";
        if (line.empty()) {
            return out;
        }
    }
}

// Deterministic bytes, a quarter of them control bytes.
std::string mixedBytes(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        const unsigned value = seed >> 16;
        c = static_cast<char>(value % 4 == 0 ? value % 32 : value);
    }
    return bytes;
}

class PacketBodyTest : public ScratchDir {
protected:
    struct Case {
        const char* name;
        std::string file;
        size_t start;    // where the body begins in the file
        uint32_t count;  // the body length the writer is given
    };

    // Runs `copy` on the case's file from its start and returns the bytes written; checks that
    // the input then stands `count` bytes further, or at the end of a shorter file.
    template <typename Copy>
    std::string run(const Case& c, Copy copy) {
        writeFile("buffer", c.file);
        platform::InputFile in;
        EXPECT_TRUE(in.open(path("buffer")));
        EXPECT_TRUE(in.seekRelative(static_cast<int64_t>(c.start)));
        {
            platform::OutputFile out(platform::createTruncated(path("out")));
            copy(in, out, c.count);
            EXPECT_TRUE(out.close());
        }
        EXPECT_EQ(in.position(), std::min(c.start + c.count, c.file.size()));
        return readFile("out");
    }

    static std::string body(const Case& c) { return c.file.substr(c.start, c.count); }

    static std::vector<Case> cases() {
        // Every byte value at every place of a 32-byte block, between kept bytes.
        std::string everyByte;
        for (unsigned value = 0; value < 256; ++value) {
            for (size_t place = 0; place <= 32; ++place) {
                everyByte += std::string(place, 'x') + static_cast<char>(value) +
                             std::string(63 - place, '\r');
            }
        }
        const std::string mixed = mixedBytes(3 * InputBuffer + 77, 7);
        return {
            {"every byte everywhere", everyByte, 0, static_cast<uint32_t>(everyByte.size())},
            {"several buffers, unaligned start", mixed, 3,
             static_cast<uint32_t>(mixed.size() - 10)},
            {"across one refill", mixed, InputBuffer - 20, 200},
            {"shorter than a block", mixed, 5, 11},
            {"empty", mixed, 9, 0},
            {"file ends early", mixed, mixed.size() - 50, 1000},
        };
    }
};

TEST_F(PacketBodyTest, TextCopyKeepsCrLfAndBytesFromSpaceOnly) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c, copyTextBody), keptText(body(c)));
    }
}

// Every way of filtering that this processor runs, whichever of them copyTextBody uses; bodies
// also start at every place of a vector.
TEST_F(PacketBodyTest, EveryBodyFilterKeepsTheSameBytes) {
    ASSERT_GE(keptBytesCopies().size(), 1u);
    for (const Case& c : cases()) {
        const std::string whole = body(c);
        for (size_t skip = 0; skip < 64 && skip <= whole.size(); skip += 7) {
            SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(skip));
            const std::string in = whole.substr(skip);
            for (size_t way = 0; way < keptBytesCopies().size(); ++way) {
                SCOPED_TRACE(way);
                std::string out(in.size(), '\0');
                out.resize(keptBytesCopies()[way](in.data(), in.size(), out.data()));
                EXPECT_EQ(out, keptText(in));
            }
        }
    }
}

TEST_F(PacketBodyTest, UuencodingMatchesTheLineModel) {
    std::vector<Case> all = cases();
    for (uint32_t length = 0; length <= 100; ++length) {
        all.push_back({"short body", mixedBytes(length + 3, length), 1, length});
    }
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.count));
        EXPECT_EQ(run(c, uuencodeBody), uuencoded(body(c)));
    }
}

// Routing filters a body that several recipients share once: the kept bytes must be those the
// copy writes, appended to what the text held, and the input must stand where the copy leaves
// it, also across buffer refills and when the file ends early.
TEST_F(PacketBodyTest, FilteringKeepsWhatTheCopyWrites) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        std::string text = "before";
        const std::string written =
            run(c, [&text](platform::InputFile& in, platform::OutputFile&, uint32_t count) {
                filterTextBody(in, count, text);
            });
        EXPECT_EQ(written, "");
        EXPECT_EQ(text, "before" + keptText(body(c)));
    }
}

// printf's "%02u" prints every digit of a larger number, here a year before 1900 (-1 % 100).
TEST(PacketDateText, KeepsEveryDigitOfUnusualNumbers) {
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(formatFidoDate(-2208988800 - 86400 + 3661), "31 Dec 4294967295  01:01:01");
    EXPECT_EQ(formatFidoDate(0), "01 Jan 70  00:00:00");
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
