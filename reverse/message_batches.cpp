// Batches of messages converted on worker threads, written in packet order.
#include "reverse/message_batches.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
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
constexpr size_t BatchTextBytes = 128 * 1024;
// A longer text goes alone in a batch of the long ones, which the first two workers alone
// convert and of which two are in flight: each takes megabytes. A long batch has its own work
// record, whose body its output refers to instead of copying it.
constexpr uint32_t LongText = 64 * 1024;
constexpr size_t LongBatches = 2;
constexpr unsigned LongWorkers = 2;
constexpr unsigned MaxWorkers = 4;

struct Batch {
    std::vector<PackedFidoMessage> messages;  // [0, count) are the batch's; the rest is storage
    size_t count = 0;
    MemoryOutput output;
    std::vector<std::string> refusals;  // log texts, in packet order
    uint32_t converted = 0;
    bool holdsLong = false;                 // one message with a long text
    bool done = false;                      // guarded by Workshop::mutex
    std::unique_ptr<FidoMessageWork> work;  // a long batch's own
};

// Converts the batch's messages into its output and refusals with the worker's work record.
void convertBatch(Batch& batch, const PacketInfo& info, FidoMessageWork& workerWork) {
    FidoMessageWork& work = batch.work ? *batch.work : workerWork;
    batch.output.clear();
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

// The worker threads and the batches waiting for them. The first workers take the long batches
// before the short ones, the others take short ones only. The destructor ends and joins them.
class Workshop {
public:
    // Starts up to `workers` threads; workers() tells how many started.
    Workshop(const PacketInfo& info, unsigned workers) : info_(info) {
        for (unsigned i = 0; i < workers; ++i) {
            Worker& worker = workers_.emplace_back(Worker{this, i < LongWorkers, {}});
            if (!platform::startThread(worker.thread, run, &worker)) {
                workers_.pop_back();
                break;
            }
        }
    }
    ~Workshop() {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        queued_.notify_all();
        for (const Worker& worker : workers_) {
            platform::joinThread(worker.thread);
        }
    }
    size_t workers() const { return workers_.size(); }
    Workshop(const Workshop&) = delete;
    Workshop& operator=(const Workshop&) = delete;

    void hand(Batch& batch) {
        {
            const std::lock_guard lock(mutex_);
            batch.done = false;
            (batch.holdsLong ? longQueue_ : shortQueue_).push_back(&batch);
        }
        // Only the first workers take a long batch: every worker is woken for one.
        if (batch.holdsLong) {
            queued_.notify_all();
        } else {
            queued_.notify_one();
        }
    }

    void waitFor(Batch& batch) {
        std::unique_lock lock(mutex_);
        converted_.wait(lock, [&] { return batch.done; });
    }

private:
    struct Worker {
        Workshop* workshop;
        bool takesLong;
        pthread_t thread;
    };

    static void* run(void* worker) {
        const auto& self = *static_cast<Worker*>(worker);
        self.workshop->work(self.takesLong);
        return nullptr;
    }

    // The next batch for a worker, or null once the run ends. Called with the mutex held.
    Batch* take(bool takesLong) {
        std::deque<Batch*>& queue = takesLong && !longQueue_.empty() ? longQueue_ : shortQueue_;
        if (queue.empty()) {
            return nullptr;
        }
        Batch* batch = queue.front();
        queue.pop_front();
        return batch;
    }

    void work(bool takesLong) {
        FidoMessageWork work;
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [&] {
                    return closing_ || !shortQueue_.empty() || (takesLong && !longQueue_.empty());
                });
                batch = take(takesLong);
                if (batch == nullptr) {
                    return;
                }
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
    std::deque<Batch*> shortQueue_;
    std::deque<Batch*> longQueue_;
    bool closing_ = false;
    std::deque<Worker> workers_;  // a deque: each thread keeps the address of its record
};

// The reading thread's side of a run.
struct BatchRun {
    BatchRun(platform::InputFile& packet_, const PacketInfo& info_, platform::OutputFile& buffer_,
             int16_t& runStatus_, Workshop& workshop_)
        : packet(packet_),
          info(info_),
          buffer(buffer_),
          runStatus(runStatus_),
          workshop(workshop_),
          // Two short batches more than workers: one being filled, one waiting to be written.
          shortBatches(workshop_.workers() + 2),
          longBatches(LongBatches) {
        for (Batch& batch : shortBatches) {
            freeShort.push_back(&batch);
        }
        for (Batch& batch : longBatches) {
            batch.holdsLong = true;
            batch.work = std::make_unique<FidoMessageWork>();
            batch.output.refersToLongPieces = true;
            freeLong.push_back(&batch);
        }
    }

    platform::InputFile& packet;
    const PacketInfo& info;
    platform::OutputFile& buffer;
    int16_t& runStatus;
    Workshop& workshop;
    std::vector<Batch> shortBatches;
    std::vector<Batch> longBatches;
    std::vector<Batch*> freeShort;
    std::vector<Batch*> freeLong;
    std::deque<Batch*> inFlight;  // handed to the workers, to be written in this order
    ProgressBar progress;
    uint32_t read = 0;
    uint32_t converted = 0;
    bool damaged = false;
    bool failed = false;  // the buffer failed: nothing more is written
};

// Writes the oldest batch in flight once it is converted: its refusals to the log, its messages
// to the buffer; the batch is free again.
void writeOldest(BatchRun& run) {
    Batch& batch = *run.inFlight.front();
    run.inFlight.pop_front();
    run.workshop.waitFor(batch);
    (batch.holdsLong ? run.freeLong : run.freeShort).push_back(&batch);
    if (run.failed) {
        return;
    }
    for (const std::string& refusal : batch.refusals) {
        logRefusal(refusal);
    }
    batch.output.writeTo(run.buffer);
    if (run.buffer.failed()) {
        run.failed = true;
        run.runStatus = 23;
        return;
    }
    run.converted += batch.converted;
}

// A free batch of the kind, once the batches in flight have left one.
Batch& freeBatch(BatchRun& run, std::vector<Batch*>& free) {
    while (free.empty()) {
        writeOldest(run);
    }
    Batch& batch = *free.back();
    free.pop_back();
    return batch;
}

void hand(BatchRun& run, Batch& batch) {
    run.workshop.hand(batch);
    run.inFlight.push_back(&batch);
}

// Hands a long message to the workers in a batch of its own; `message` is left with the
// storage of the batch's message before.
void handLongMessage(BatchRun& run, PackedFidoMessage& message) {
    Batch& batch = freeBatch(run, run.freeLong);
    if (batch.messages.empty()) {
        batch.messages.emplace_back();
    }
    std::swap(batch.messages[0], message);
    batch.count = 1;
    hand(run, batch);
}

enum class FillEnd { Full, LongMessage, PacketEnd };

// Reads messages into the batch until it is full, a long message comes (it is then the
// message behind the batch's count) or the packet ends.
FillEnd fillBatch(BatchRun& run, Batch& batch) {
    const uint64_t size = run.packet.size();
    batch.count = 0;
    size_t textBytes = 0;
    while (batch.count < BatchMessages && textBytes < BatchTextBytes) {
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
            return FillEnd::LongMessage;
        }
        ++batch.count;
        textBytes += message.text.size();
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
    BatchRun run(packet, info, buffer, runStatus, workshop);
    FillEnd end = FillEnd::Full;
    while (end != FillEnd::PacketEnd && !run.failed) {
        Batch& batch = freeBatch(run, run.freeShort);
        end = fillBatch(run, batch);
        // The workers read only the batch's messages below its count, not the long one behind.
        PackedFidoMessage* const longMessage =
            end == FillEnd::LongMessage ? &batch.messages[batch.count] : nullptr;
        if (batch.count > 0) {
            hand(run, batch);
        } else {
            run.freeShort.push_back(&batch);
        }
        if (longMessage != nullptr) {
            handLongMessage(run, *longMessage);
        }
    }
    while (!run.inFlight.empty()) {
        writeOldest(run);
    }
    if (run.damaged && !run.failed) {
        logPacketDamaged();
    }
    return RunCounts{run.converted, run.read - run.converted};
}
