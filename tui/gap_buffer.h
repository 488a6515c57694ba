// A byte buffer with a gap at the place of the last change, so that typing and deleting
// anywhere in a large text moves only the bytes between two consecutive change places.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tui {

class GapBuffer {
public:
    static constexpr size_t npos = std::string_view::npos;

    GapBuffer() = default;
    // Takes the text over; the gap is made at the first change.
    explicit GapBuffer(std::string&& text);

    size_t Length() const { return storage_.size() - (gapEnd_ - gapStart_); }
    bool Empty() const { return Length() == 0; }
    // The byte at `pos` (< Length()).
    char At(size_t pos) const {
        return storage_[pos < gapStart_ ? pos : pos + (gapEnd_ - gapStart_)];
    }
    // The bytes [pos, pos + count), cut at the end of the text.
    std::string Copy(size_t pos, size_t count) const;
    std::string Text() const { return Copy(0, Length()); }
    // The text in two pieces: the bytes before the gap, then those after it.
    std::pair<std::string_view, std::string_view> Pieces() const;
    // The whole text in one piece; moves the gap to the end. Valid until the next change.
    std::string_view Contiguous();

    void Insert(size_t pos, std::string_view text);
    void Erase(size_t pos, size_t count);
    void Assign(std::string&& text);

    // The first position >= from holding c, or npos.
    size_t Find(char c, size_t from) const;
    // The last position < before holding c, or npos.
    size_t FindBackward(char c, size_t before) const;
    // How many times c occurs in [from, to).
    size_t Count(char c, size_t from, size_t to) const;

private:
    void MoveGap(size_t pos);
    void Reserve(size_t extra);

    std::string storage_;  // text before the gap, the gap, text after the gap
    size_t gapStart_ = 0;
    size_t gapEnd_ = 0;
};

}  // namespace tui
