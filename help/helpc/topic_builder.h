// Assembles the paragraphs and links of one topic from the lines of help source: prose lines
// join into wrapped paragraphs, verbatim lines and empty lines into paragraphs shown as they
// stand. Checks the limits of the help file as the text grows.
#pragma once

#include <string>
#include <vector>

#include "help/help_topic.h"
#include "help/helpc/help_inline.h"

// The widest line the help window can scroll to.
inline constexpr size_t MaxDisplayColumns = 78;

struct PendingLink {
    std::string target;  // as written in the source
    size_t offset = 0;   // 1-based position of the link text in the topic's whole text
    size_t length = 0;
    int line = 0;  // source line of the link
};

struct BuiltTopic {
    std::vector<HelpParagraph> paragraphs;
    std::vector<int> paragraphLines;  // source line where each paragraph begins
    std::vector<PendingLink> links;
};

class TopicBuilder {
public:
    // Each Add returns false with a message when the line breaks a limit; the line is then
    // left out.
    // A line of prose: it continues the wrapped paragraph in progress, unless `startsParagraph`
    // or the paragraph in progress is not wrapped.
    bool AddProse(const InlineText& line, int lineNumber, bool startsParagraph, std::string& error);
    // A line shown as it stands.
    bool AddVerbatim(const InlineText& line, int lineNumber, std::string& error);
    // An empty source line between prose: it ends the paragraph in progress and becomes an
    // empty display line, except at the topic's start and end, where empty lines are dropped.
    void AddEmptyLine();
    // The topic as built so far, with its last paragraph closed.
    BuiltTopic Finish();

private:
    void BeginParagraph(bool wrap, int lineNumber);
    void EndParagraph();
    bool FlushEmptyLines(int lineNumber, std::string& error);
    bool Append(const InlineText& line, int lineNumber, std::string& error);

    BuiltTopic topic_;
    HelpParagraph current_;
    bool open_ = false;
    int currentLine_ = 0;
    size_t finishedLength_ = 0;  // text of the closed paragraphs
    size_t pendingEmptyLines_ = 0;
    bool hasContent_ = false;
};
