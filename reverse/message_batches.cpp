// Batches of messages converted on worker threads, written in packet order.
#include "reverse/message_batches.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/thread.h"
#include "reverse/reverse_routing.h"
#include "reverse/zc_writer.h"

namespace {

// A batch ends at this many messages or text bytes: enough to make handing it over cheap, few
// enough that the workers start early and the batches in flight take little memory.
constexpr size_t BatchMessages = 256;
constexpr size_t BatchTextBytes = 256 * 1024;
// A longer text is converted by the reading thread: a few of them would take megabytes per
// worker.
constexpr uint32_t LongText = 64 * 1024;
constexpr unsigned MaxWorkers = 4;

struct Batch {
    std::vector<PackedFidoMessage> messages;  // [0, count) are the batch's; the rest is storage
    size_t count = 0;
    size_t textBytes = 0;
    MemoryOutput output;
    std::vector<std::string> refusals;  // log texts, in packet order
    uint32_t converted = 0;
    bool done = false;  // guarded by Workshop::mutex
};

// Converts the batch's messages into its output and refusals with the worker's work record.
void convertBatch(Batch& batch, const PacketInfo& info, FidoMessageWork& work) {
    batch.output.bytes.clear();
    batch.refusals.clear();
    batch.converted = 0;
    for (size_t i = 0; i < batch.count; ++i) {
        std::swap(work.packed, batch.messages[i]);
        switch (convertFidoMessage(info, work, batch.output)) {
            case FidoOutcome::Converted:
                ++batch.converted;
                break;
            case FidoOutcome::Refused:
                batch.refusals.push_back(work.refusal);
                break;
            case FidoOutcome::OutputFailed:  // memory does not fail
                break;
        }
        std::swap(work.packed, batch.messages[i]);
    }
}

// The worker threads and the batches waiting for them. The destructor ends and joins them.
class Workshop {
public:
    // Starts up to `workers` threads; workers() tells how many started.
    Workshop(const PacketInfo& info, unsigned workers) : info_(info) {
        for (unsigned i = 0; i < workers; ++i) {
            pthread_t thread{};
            if (!platform::startThread(thread, run, this)) {
                break;
            }
            threads_.push_back(thread);
        }
    }
    ~Workshop() {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        queued_.notify_all();
        for (const pthread_t thread : threads_) {
            platform::joinThread(thread);
        }
    }
    size_t workers() const { return threads_.size(); }
    Workshop(const Workshop&) = delete;
    Workshop& operator=(const Workshop&) = delete;

    void hand(Batch& batch) {
        {
            const std::lock_guard lock(mutex_);
            batch.done = false;
            queue_.push_back(&batch);
        }
        queued_.notify_one();
    }

    void waitFor(Batch& batch) {
        std::unique_lock lock(mutex_);
        converted_.wait(lock, [&] { return batch.done; });
    }

private:
    static void* run(void* workshop) {
        static_cast<Workshop*>(workshop)->work();
        return nullptr;
    }

    void work() {
        FidoMessageWork work;
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [this] { return closing_ || !queue_.empty(); });
                if (queue_.empty()) {
                    return;
                }
                batch = queue_.front();
                queue_.pop_front();
            }
            convertBatch(*batch, info_, work);
            {
                const std::lock_guard lock(mutex_);
                batch->done = true;
            }
            converted_.notify_all();
        }
    }

    const PacketInfo& info_;
    std::mutex mutex_;
    std::condition_variable queued_;     // a batch waits, or the run ends
    std::condition_variable converted_;  // a batch is done
    std::deque<Batch*> queue_;
    bool closing_ = false;
    std::vector<pthread_t> threads_;
};

// The reading thread's side of a run.
struct BatchRun {
    BatchRun(platform::InputFile& packet_, const PacketInfo& info_, platform::OutputFile& buffer_,
             int16_t& runStatus_, Workshop& workshop_, size_t inFlight)
        : packet(packet_),
          info(info_),
          buffer(buffer_),
          runStatus(runStatus_),
          workshop(workshop_),
          ring(inFlight) {}

    platform::InputFile& packet;
    const PacketInfo& info;
    platform::OutputFile& buffer;
    int16_t& runStatus;
    Workshop& workshop;
    std::vector<Batch> ring;  // batches in flight, handed out and written in turn
    size_t handed = 0;        // batches handed to the workers so far
    size_t written = 0;       // of them, batches written (or dropped after a failure)
    FidoMessageWork own;      // for the long messages
    ProgressBar progress;
    uint32_t read = 0;
    uint32_t converted = 0;
    bool damaged = false;
    bool failed = false;  // the buffer failed: nothing more is written
};

// Writes the oldest batch in flight once it is converted: its refusals to the log, its messages
// to the buffer.
void writeOldest(BatchRun& run) {
    Batch& batch = run.ring[run.written % run.ring.size()];
    run.workshop.waitFor(batch);
    ++run.written;
    if (run.failed) {
        return;
    }
    for (const std::string& refusal : batch.refusals) {
        logRefusal(refusal);
    }
    run.buffer.write(batch.output.bytes);
    if (run.buffer.failed()) {
        run.failed = true;
        run.runStatus = 23;
        return;
    }
    run.converted += batch.converted;
}

void writeAllHanded(BatchRun& run) {
    while (run.written < run.handed) {
        writeOldest(run);
    }
}

// Converts the long message in run.own here, once everything before it is written.
void convertLongMessage(BatchRun& run) {
    writeAllHanded(run);
    if (run.failed) {
        return;
    }
    switch (convertFidoMessage(run.info, run.own, run.buffer)) {
        case FidoOutcome::Converted:
            ++run.converted;
            break;
        case FidoOutcome::Refused:
            logRefusal(run.own.refusal);
            break;
        case FidoOutcome::OutputFailed:
            run.failed = true;
            run.runStatus = 23;
            break;
    }
}

enum class FillEnd { Full, LongMessage, PacketEnd };

// Reads messages into the batch until it is full, a long message comes (it is then in run.own)
// or the packet ends.
FillEnd fillBatch(BatchRun& run, Batch& batch) {
    const uint64_t size = run.packet.size();
    batch.count = 0;
    batch.textBytes = 0;
    while (batch.count < BatchMessages && batch.textBytes < BatchTextBytes) {
        showProgress(run.progress, std::min(run.packet.position() + 4, size), size);
        if (batch.count == batch.messages.size()) {
            batch.messages.emplace_back();
        }
        PackedFidoMessage& message = batch.messages[batch.count];
        switch (readPackedMessage(run.packet, message)) {
            case PackedMessageResult::EndOfPacket:
                run.runStatus = 0;
                return FillEnd::PacketEnd;
            case PackedMessageResult::PacketDamaged:
                run.damaged = true;
                return FillEnd::PacketEnd;
            case PackedMessageResult::MessageRead:
                break;
        }
        ++run.read;
        if (message.textLength > LongText) {
            std::swap(run.own.packed, message);
            return FillEnd::LongMessage;
        }
        ++batch.count;
        batch.textBytes += message.text.size();
    }
    return FillEnd::Full;
}

}  // namespace

unsigned defaultBatchWorkers() {
    const unsigned threads = std::thread::hardware_concurrency();
    return threads > 1 ? std::min(threads - 1, MaxWorkers) : 0;
}

namespace {

// Every message on this thread, one after the other.
RunCounts convertOneByOne(platform::InputFile& packet, const PacketInfo& info,
                          platform::OutputFile& buffer, int16_t& runStatus) {
    const uint64_t size = packet.size();
    FidoMessageWork work;
    ProgressBar progress;
    uint32_t read = 0;
    uint32_t written = 0;
    for (;;) {
        showProgress(progress, std::min(packet.position() + 4, size), size);
        if (convertNextFidoMessage(packet, info, buffer, runStatus, written, work) ==
            FidoStep::Stop) {
            break;
        }
        ++read;
    }
    return RunCounts{written, read - written};
}

}  // namespace

RunCounts convertPacketMessages(platform::InputFile& packet, const PacketInfo& info,
                                platform::OutputFile& buffer, int16_t& runStatus,
                                unsigned workers) {
    if (workers == 0) {
        return convertOneByOne(packet, info, buffer, runStatus);
    }
    Workshop workshop(info, workers);
    if (workshop.workers() == 0) {
        return convertOneByOne(packet, info, buffer, runStatus);
    }
    // Two batches more than workers: one being filled, one waiting to be written.
    BatchRun run(packet, info, buffer, runStatus, workshop, workshop.workers() + 2);
    FillEnd end = FillEnd::Full;
    while (end != FillEnd::PacketEnd && !run.failed) {
        if (run.handed - run.written == run.ring.size()) {
            writeOldest(run);
        }
        Batch& batch = run.ring[run.handed % run.ring.size()];
        end = fillBatch(run, batch);
        if (batch.count > 0) {
            workshop.hand(batch);
            ++run.handed;
        }
        if (end == FillEnd::LongMessage) {
            convertLongMessage(run);
        }
    }
    writeAllHanded(run);
    if (run.damaged && !run.failed) {
        logPacketDamaged();
    }
    return RunCounts{run.converted, run.read - run.converted};
}
