#include "reverse/message_batches.h"

#include "reverse_fixture.h"

namespace {

// What a run left: the buffer, the log without its times, the counts and the status.
struct RunResult {
    std::string buffer;
    std::string log;
    RunCounts counts;
    int16_t runStatus = 0;
};

class MessageBatchesTest : public ReverseTest {
protected:
    RunResult run(const std::string& packetBytes, unsigned workers,
                  const std::string& bufferPath = "buffer") {
        writeFile("packet", packetBytes);
        removeFile("brisolt.log");
        platform::InputFile packet;
        EXPECT_TRUE(packet.open("packet"));
        PacketInfo info;
        EXPECT_EQ(readPacketHeader(packet, info), PacketHeaderResult::Packet);
        RunResult result;
        result.runStatus = 20;
        {
            platform::OutputFile buffer(platform::createTruncated(bufferPath));
            result.counts = convertPacketMessages(packet, info, buffer, result.runStatus, workers);
            (void)buffer.close();
        }
        if (bufferPath == "buffer") {
            result.buffer = readFile("buffer");
        }
        result.log = withoutTimes(log());
        return result;
    }

    // The log without the time "DD.MM, hh:mm: " in front of each entry.
    static std::string withoutTimes(const std::string& log) {
        constexpr size_t TimeWidth = 14;
        std::string out;
        for (size_t at = 0; at < log.size();) {
            const bool entry = log.compare(at, 2, "\r\n") != 0 && log.size() - at > TimeWidth &&
                               log[at + 2] == '.' && log.compare(at + 5, 2, ", ") == 0;
            const size_t from = entry ? at + TimeWidth : at;
            const size_t end = std::min(log.find('\n', at), log.size() - 1) + 1;
            out.append(log, from, end - from);
            at = end;
        }
        return out;
    }

    void removeFile(const std::string& name) const {
        if (exists(name)) {
            EXPECT_EQ(std::remove(name.c_str()), 0);
        }
    }

    // Some batches of short netmail, with refusals among them, long messages (converted and
    // refused) between the batches and inside one.
    static std::vector<TestMessage> mixedMessages() {
        std::vector<TestMessage> messages;
        for (int i = 0; i < 900; ++i) {
            const bool refused = i % 37 == 5;
            const std::string text =
                "\x01MSGID: 2:240/7 " + std::to_string(i) + "\rZeile " + std::to_string(i) + "\r";
            messages.push_back(netmail(refused ? "Karl Otto" : "Hugo Hase", text));
            if (i == 300 || i == 301 || i == 640) {
                messages.push_back(
                    netmail(i == 301 ? "Karl Otto" : "Hugo Hase", std::string(100000, 'x') + "\r"));
            }
        }
        return messages;
    }
};

// The workers convert the same messages into the same buffer, log and counts as one thread:
// in packet order, long messages in their turn.
TEST_F(MessageBatchesTest, WorkersGiveWhatOneThreadGives) {
    const std::vector<TestMessage> messages = mixedMessages();
    const std::string complete = testPacket(messages);
    // The same packet damaged behind its last message.
    const std::string damaged = complete.substr(0, complete.size() - 2) + "\x02";
    for (const std::string* packet : {&complete, &damaged}) {
        SCOPED_TRACE(packet == &complete ? "complete" : "damaged");
        const RunResult alone = run(*packet, 0);
        EXPECT_EQ(alone.runStatus, packet == &complete ? 0 : 20);
        EXPECT_EQ(alone.counts.converted + alone.counts.refused, messages.size());
        EXPECT_EQ(alone.counts.refused, 26u);
        EXPECT_NE(alone.log.find("Mailempf\x84nger \"Karl Otto\" unbekannt!"), std::string::npos);
        for (const unsigned workers : {1u, 3u}) {
            SCOPED_TRACE(workers);
            const RunResult batched = run(*packet, workers);
            EXPECT_EQ(batched.buffer, alone.buffer);
            EXPECT_EQ(batched.log, alone.log);
            EXPECT_EQ(batched.counts.converted, alone.counts.converted);
            EXPECT_EQ(batched.counts.refused, alone.counts.refused);
            EXPECT_EQ(batched.runStatus, alone.runStatus);
        }
    }
}

// A buffer that fails ends the run with 23, with workers too.
TEST_F(MessageBatchesTest, FailedBufferEndsTheRun) {
    // More than the buffer holds before its first write.
    std::vector<TestMessage> messages = mixedMessages();
    for (int i = 0; i < 10; ++i) {
        messages.push_back(netmail("Hugo Hase", std::string(60000, 'y') + "\r"));
    }
    const std::string packet = testPacket(messages);
    for (const unsigned workers : {0u, 3u}) {
        SCOPED_TRACE(workers);
        EXPECT_EQ(run(packet, workers, "/dev/full").runStatus, 23);
    }
}

}  // namespace
