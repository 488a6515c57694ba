// Building one topic's paragraphs and links.
#include "help/helpc/topic_builder.h"

#include "help/help_format.h"
#include "help/help_layout.h"
#include "platform/text_format.h"

namespace {

// A verbatim line, carriage return included, must end within what one display line may take.
constexpr size_t MaxLineCharacters = MaxLineScan - 1;

// Splits at single spaces, so two spaces in a row give an empty word, which passes. Each word must
// fit both in visible columns and in stored characters, because VisibleWidth and size() can
// differ.
bool CheckWords(std::string_view text, std::string& error) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view word = text.substr(start, end - start);
        if (VisibleWidth(word) > MaxDisplayColumns || word.size() > MaxUnbrokenWord) {
            error = platform::formatText("word of %zu columns does not fit a line (at most %zu)",
                                         VisibleWidth(word), MaxDisplayColumns);
            return false;
        }
        // Steps over the space. After the last word this goes beyond the text size, which ends the
        // loop.
        start = end + 1;
    }
    return true;
}

// Measures the line twice, since colour codes take up characters but no columns: a line of 78
// columns or fewer can still be too long to store.
bool CheckVerbatimLine(std::string_view text, std::string& error) {
    if (VisibleWidth(text) > MaxDisplayColumns) {
        error = platform::formatText("line too long: %zu columns, at most %zu", VisibleWidth(text),
                                     MaxDisplayColumns);
        return false;
    }
    if (text.size() > MaxLineCharacters) {
        error = platform::formatText("line too long: %zu characters with colour codes, at most %zu",
                                     text.size(), MaxLineCharacters);
        return false;
    }
    return true;
}

}  // namespace

// The words are checked before pending empty lines are flushed, so a line rejected for a long word
// leaves the builder unchanged. Flushing opens an unwrapped paragraph, which makes the prose after
// it start a new one.
bool TopicBuilder::AddProse(const InlineText& line, int lineNumber, bool startsParagraph,
                            std::string& error) {
    if (!CheckWords(line.text, error) || !FlushEmptyLines(lineNumber, error)) {
        return false;
    }
    InlineText joined = line;
    if (open_ && current_.wrap && !startsParagraph) {
        // The line break in the source becomes one space, and the links move with the text:
        // "Press" and "F1 now" join as "Press F1 now", where a link starting at 0 in the second
        // line now starts at 1.
        joined.text.insert(0, 1, ' ');
        for (InlineLink& link : joined.links) {
            ++link.start;
        }
    } else {
        BeginParagraph(true, lineNumber);
    }
    hasContent_ = true;
    return Append(joined, lineNumber, error);
}

bool TopicBuilder::AddVerbatim(const InlineText& line, int lineNumber, std::string& error) {
    if (!CheckVerbatimLine(line.text, error) || !FlushEmptyLines(lineNumber, error)) {
        return false;
    }
    // Consecutive verbatim lines share one unwrapped paragraph, each ended by its own carriage
    // return.
    if (!open_ || current_.wrap) {
        BeginParagraph(false, lineNumber);
    }
    InlineText ended = line;
    ended.text += '\r';
    hasContent_ = true;
    return Append(ended, lineNumber, error);
}

// Only counts the line. The next line with text turns the count into carriage returns, so empty
// lines at the end of the topic vanish when Finish clears it.
void TopicBuilder::AddEmptyLine() {
    if (!hasContent_) {
        return;
    }
    // An unwrapped paragraph stays open, so that the empty lines and any verbatim text after them
    // can join it.
    if (open_ && current_.wrap) {
        EndParagraph();
    }
    ++pendingEmptyLines_;
}

// Moves the topic out without resetting the running length or the content flag, so a builder
// serves one topic only.
BuiltTopic TopicBuilder::Finish() {
    EndParagraph();
    pendingEmptyLines_ = 0;
    return std::move(topic_);
}

// Closes the paragraph in progress first, so at most one is open at a time.
void TopicBuilder::BeginParagraph(bool wrap, int lineNumber) {
    EndParagraph();
    current_ = HelpParagraph{wrap, std::string()};
    open_ = true;
    currentLine_ = lineNumber;
}

// Does nothing when no paragraph is open, which lets BeginParagraph and Finish call it
// unconditionally.
void TopicBuilder::EndParagraph() {
    if (!open_) {
        return;
    }
    // A wrapped paragraph is one text line, ended like every text line.
    if (current_.wrap) {
        current_.text += '\r';
    }
    // Must come after the carriage return is added and before the text is moved away, or later
    // link offsets would be wrong.
    finishedLength_ += current_.text.size();
    topic_.paragraphs.push_back(std::move(current_));
    topic_.paragraphLines.push_back(currentLine_);
    open_ = false;
}

// Three pending lines become "\r\r\r", added to an open unwrapped paragraph or to a new one. A new
// one is recorded under the line that caused the flush, not under the first empty line.
bool TopicBuilder::FlushEmptyLines(int lineNumber, std::string& error) {
    if (pendingEmptyLines_ == 0) {
        return true;
    }
    if (!open_ || current_.wrap) {
        BeginParagraph(false, lineNumber);
    }
    InlineText empty;
    empty.text.assign(pendingEmptyLines_, '\r');
    pendingEmptyLines_ = 0;
    return Append(empty, lineNumber, error);
}

// Makes every check before changing the text or the links, so a refused line leaves no part of
// itself behind.
bool TopicBuilder::Append(const InlineText& line, int lineNumber, std::string& error) {
    // Room for the carriage return that closes a wrapped paragraph.
    const size_t paragraphLength = current_.text.size() + line.text.size() + 1;
    const size_t position = finishedLength_ + current_.text.size();
    if (paragraphLength > MaxUnpackedLength) {
        error =
            platform::formatText("paragraph too long: more than %zu characters", MaxUnpackedLength);
        return false;
    }
    if (position + line.text.size() + 1 > MaxTopicTextLength) {
        error =
            platform::formatText("topic too long: more than %zu characters", MaxTopicTextLength);
        return false;
    }
    // Only closed paragraphs are in the list. The open one still needs a place, hence the test for
    // equality as well.
    if (topic_.paragraphs.size() >= MaxParagraphs) {
        error = platform::formatText("too many paragraphs in one topic (at most %u)",
                                     static_cast<unsigned>(MaxParagraphs));
        return false;
    }
    if (topic_.links.size() + line.links.size() > MaxLinks) {
        error = platform::formatText("too many links in one topic (at most %u)",
                                     static_cast<unsigned>(MaxLinks));
        return false;
    }
    // Testing the last link is enough as long as the links of a line come in ascending order.
    if (!line.links.empty() && position + line.links.back().start + 1 > 0xFFFF) {
        error = "link too far into its topic: a link must begin within 65535 characters";
        return false;
    }
    for (const InlineLink& link : line.links) {
        // Turns a start within the line into a 1-based offset in the whole topic: with 100
        // characters in closed paragraphs, 20 in the current one and a start of 5, the offset is
        // 126.
        topic_.links.push_back({link.target, position + link.start + 1, link.length, lineNumber});
    }
    current_.text += line.text;
    return true;
}
