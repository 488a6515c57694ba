// The gap moves with memmove; it grows by an eighth of the text at least, so that a long run of
// typing reallocates rarely while a loaded file costs little more than its size.
#include "tui/gap_buffer.h"

#include <algorithm>
#include <cstring>

namespace tui {

// Keeps the text in storage_ as the bytes [0, gapStart_) and [gapEnd_, size), with unused bytes
// between them, while callers count positions in the text alone. Insert makes room with Reserve,
// brings the gap to the place with MoveGap and copies into it; Erase moves the gap likewise and
// widens it. Copy, Find, FindBackward and Count work on the two pieces and leave the gap alone,
// whereas Contiguous moves it to the end.
GapBuffer::GapBuffer(std::string&& text) {
    Assign(std::move(text));
}

void GapBuffer::Assign(std::string&& text) {
    storage_ = std::move(text);
    // An empty gap at the end; the size is read from storage_ because text has been moved from.
    gapStart_ = gapEnd_ = storage_.size();
}

std::pair<std::string_view, std::string_view> GapBuffer::Pieces() const {
    std::string_view all(storage_);
    return {all.substr(0, gapStart_), all.substr(gapEnd_)};
}

std::string GapBuffer::Copy(size_t pos, size_t count) const {
    const size_t length = Length();
    // pos is cut first so that length - pos cannot wrap: with 10 bytes, pos 8 and count 5 give 2
    // bytes.
    pos = std::min(pos, length);
    count = std::min(count, length - pos);
    std::string result;
    result.reserve(count);
    auto [before, after] = Pieces();
    if (pos < before.size()) {
        const size_t n = std::min(count, before.size() - pos);
        result.append(before.substr(pos, n));
        count -= n;
        pos = before.size();
    }
    result.append(after.substr(pos - before.size(), count));
    return result;
}

std::string_view GapBuffer::Contiguous() {
    MoveGap(Length());
    return std::string_view(storage_.data(), gapStart_);
}

// Slides the bytes between the old and the new place across the gap, whose size stays the same.
// With the gap at [10, 14) and pos 6, the bytes 6 to 9 go to 10 to 13 and the gap becomes [6, 10).
// The ranges overlap when the distance exceeds the gap, hence memmove. pos must not exceed
// Length().
void GapBuffer::MoveGap(size_t pos) {
    char* data = storage_.data();
    const size_t gap = gapEnd_ - gapStart_;
    if (pos < gapStart_) {
        std::memmove(data + pos + gap, data + pos, gapStart_ - pos);
    } else if (pos > gapStart_) {
        std::memmove(data + gapStart_, data + gapEnd_, pos - gapStart_);
    }
    gapStart_ = pos;
    gapEnd_ = pos + gap;
}

void GapBuffer::Reserve(size_t extra) {
    const size_t gap = gapEnd_ - gapStart_;
    if (gap >= extra) {
        return;
    }
    // A new string of the exact size: growing the old one would double its capacity.
    const size_t tail = storage_.size() - gapEnd_;
    // For 80000 bytes without a gap and extra 1 this adds max(1, 10000 + 4096) = 14096 bytes.
    const size_t size = storage_.size() + std::max(extra - gap, Length() / 8 + 4096);
    std::string grown(size, '\0');
    std::memcpy(grown.data(), storage_.data(), gapStart_);
    std::memcpy(grown.data() + size - tail, storage_.data() + gapEnd_, tail);
    storage_.swap(grown);
    gapEnd_ = size - tail;
}

void GapBuffer::Insert(size_t pos, std::string_view text) {
    if (text.empty()) {
        return;
    }
    Reserve(text.size());
    MoveGap(pos);
    // text must not point into this buffer, as Reserve and MoveGap may already have replaced or
    // shifted its bytes.
    std::memcpy(storage_.data() + gapStart_, text.data(), text.size());
    gapStart_ += text.size();
}

void GapBuffer::Erase(size_t pos, size_t count) {
    // pos must not exceed Length(), or the subtraction wraps.
    count = std::min(count, Length() - pos);
    if (count == 0) {
        return;
    }
    MoveGap(pos);
    gapEnd_ += count;
}

size_t GapBuffer::Find(char c, size_t from) const {
    auto [before, after] = Pieces();
    if (from < before.size()) {
        if (const void* hit = std::memchr(before.data() + from, c, before.size() - from)) {
            return size_t(static_cast<const char*>(hit) - before.data());
        }
        from = before.size();
    }
    const size_t offset = from - before.size();
    if (offset < after.size()) {
        if (const void* hit = std::memchr(after.data() + offset, c, after.size() - offset)) {
            return before.size() + size_t(static_cast<const char*>(hit) - after.data());
        }
    }
    return npos;
}

size_t GapBuffer::FindBackward(char c, size_t before) const {
    auto [first, second] = Pieces();
    // The piece after the gap holds the later positions, so it is searched first; before must not
    // exceed Length().
    if (before > first.size()) {
        const size_t n = before - first.size();
        if (const void* hit = memrchr(second.data(), c, n)) {
            return first.size() + size_t(static_cast<const char*>(hit) - second.data());
        }
        before = first.size();
    }
    if (const void* hit = memrchr(first.data(), c, before)) {
        return size_t(static_cast<const char*>(hit) - first.data());
    }
    return npos;
}

size_t GapBuffer::Count(char c, size_t from, size_t to) const {
    auto [before, after] = Pieces();
    size_t count = 0;
    auto countIn = [&](std::string_view piece, size_t a, size_t b) {
        if (a < b) {
            count += size_t(std::count(piece.data() + a, piece.data() + b, c));
        }
    };
    // With 10 bytes before the gap, [4, 13) becomes [4, 10) here and [0, 3) in the second piece.
    countIn(before, std::min(from, before.size()), std::min(to, before.size()));
    countIn(after, std::max(from, before.size()) - before.size(),
            std::max(to, before.size()) - before.size());
    return count;
}

}  // namespace tui
