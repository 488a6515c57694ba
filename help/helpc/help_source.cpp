// Reading help source line by line into topics, and resolving the link targets.
#include "help/helpc/help_source.h"

#include <algorithm>
#include <map>
#include <optional>

#include "help/help_format.h"
#include "help/helpc/cp437_text.h"
#include "help/helpc/topic_builder.h"
#include "platform/text_format.h"

namespace {

constexpr size_t TabWidth = 8;

std::string_view TrimmedRight(std::string_view text) {
    const size_t last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Strips tabs as well as blanks, since it works on source lines whose tabs have not been replaced
// yet.
std::string_view Trimmed(std::string_view text) {
    text = TrimmedRight(text);
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Tabs in verbatim lines move to the next multiple of 8 characters, counted as the author's
// editor shows the UTF-8 line.
std::string ExpandTabs(std::string_view line) {
    std::string expanded;
    size_t column = 0;
    for (char c : line) {
        if (c == '\t') {
            // Between 1 and 8 blanks, never 0: "ab" and a tab give 6, and a tab at column 8 gives
            // 8.
            const size_t blanks = TabWidth - column % TabWidth;
            expanded.append(blanks, ' ');
            column += blanks;
            continue;
        }
        expanded += c;
        // UTF-8 continuation bytes have the form 10xxxxxx and add no column, so "ö" followed by a
        // tab gets 7 blanks, not 6.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return expanded;
}

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// A name cannot begin with a digit, so it can never be read as a context number. Resolve relies on
// this to tell the two kinds of link target apart.
bool IsName(std::string_view text) {
    if (text.empty() || !IsNameStart(text[0])) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

// Topic names are compared without regard to ASCII letter case.
std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

// Reads the source in one pass into drafts whose links still carry their targets as written, then
// resolves those links once every topic is known, so a link may point forward. Errors are
// collected instead of stopping the run, so one run reports as many as possible. The members are
// not reset, so each parser serves one Parse call.
class SourceParser {
public:
    bool Parse(std::string_view source, std::vector<CompiledTopic>& topics,
               std::vector<SourceError>& errors);

private:
    void HandleLine(std::string_view line, int number);
    void HandleDirective(std::string_view line, int number);
    void HandleText(std::string_view line, int number, bool verbatim);
    void BeginTopic(std::string_view arguments, int number);
    void EndTopic();
    bool DefineTopic(std::string_view arguments, int number, uint16_t& context);
    void Resolve(std::vector<CompiledTopic>& topics);
    void Error(int line, std::string message) { errors_.push_back({line, std::move(message)}); }

    // A topic that has been read but whose links still name their targets as text.
    struct Draft {
        uint16_t context = 0;
        int line = 0;
        BuiltTopic built;
    };
    std::vector<Draft> drafts_;
    std::optional<TopicBuilder> builder_;  // the topic being read
    bool builderValid_ = false;            // false after a bad @topic line
    Draft current_;
    // Keys are names put through NameKey, so "Index" and "INDEX" are the same topic.
    std::map<std::string, uint16_t> names_;
    std::map<std::string, int> nameLines_;
    // Besides giving the line for "defined twice" messages, this is the set of known contexts that
    // Resolve checks, and its size is the number of topics accepted so far.
    std::map<uint16_t, int> contextLines_;
    bool inVerbatim_ = false;
    int verbatimLine_ = 0;
    // Keeps a long stretch of text before the first topic from giving an error for every line.
    bool reportedOutside_ = false;
    std::vector<SourceError> errors_;
};

// `topics` is filled even when there are errors, so the result counts only if this returns true.
bool SourceParser::Parse(std::string_view source, std::vector<CompiledTopic>& topics,
                         std::vector<SourceError>& errors) {
    if (source.substr(0, 3) == "\xEF\xBB\xBF") {
        source.remove_prefix(3);  // a byte order mark some editors write
    }
    int number = 0;
    while (!source.empty() || number == 0) {
        const size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        HandleLine(line, ++number);
    }
    if (inVerbatim_) {
        Error(verbatimLine_, "@verbatim is not closed by @end");
    }
    // No directive follows the last topic, so it is closed here. This must come before Resolve,
    // which sees only the finished drafts.
    EndTopic();
    Resolve(topics);
    // Link errors are added after all reading errors, so sorting by line mixes them into source
    // order; the stable sort keeps the order of errors on the same line.
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const SourceError& a, const SourceError& b) { return a.line < b.line; });
    errors = std::move(errors_);
    return errors.empty();
}

// Verbatim lines are dealt with first, so ";" and "@" have no meaning there. Only "@end" at the
// very start of the line closes the block; an indented one is text.
void SourceParser::HandleLine(std::string_view line, int number) {
    if (inVerbatim_) {
        if (TrimmedRight(line) == "@end") {
            inVerbatim_ = false;
        } else {
            HandleText(ExpandTabs(line), number, true);
        }
        return;
    }
    // Empty lines reach the builder, but before the first topic they are skipped without an error.
    // The cases below may read line[0] because the line is not empty.
    if (Trimmed(line).empty()) {
        if (builder_) {
            builder_->AddEmptyLine();
        }
    } else if (line[0] == ';') {
        // Only a ";" in the first column makes a comment; after a blank it is ordinary text.
        return;
    } else if (line.substr(0, 2) == "@@") {
        // Drops one "@", so "@@home" becomes the text "@home". The test must come before the one
        // for directives.
        HandleText(line.substr(1), number, false);
    } else if (line[0] == '@') {
        HandleDirective(line, number);
    } else {
        HandleText(line, number, false);
    }
}

void SourceParser::HandleDirective(std::string_view line, int number) {
    const size_t end = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, end);
    const std::string_view arguments =
        Trimmed(end == std::string_view::npos ? std::string_view() : line.substr(end));
    if (word == "@topic") {
        BeginTopic(arguments, number);
    } else if (word == "@verbatim" && arguments.empty()) {
        if (!builder_) {
            HandleText(line, number, false);  // reports the text outside a topic
        }
        // Set even outside a topic, so that the matching "@end" does not cause a second error.
        inVerbatim_ = true;
        verbatimLine_ = number;
    } else if (word == "@end" && arguments.empty()) {
        Error(number, "@end without @verbatim");
    } else {
        // The word is a view into the line without a terminating zero, so its length is passed
        // along with it.
        Error(number, platform::formatText("unknown directive \"%.*s\" (write \"@@\" for a text "
                                           "line that begins with \"@\")",
                                           static_cast<int>(word.size()), word.data()));
    }
}

// The line becomes code page 437 before its markup is read, so link positions and lengths count
// one byte per character, as the help file needs.
void SourceParser::HandleText(std::string_view line, int number, bool verbatim) {
    if (!builder_) {
        if (!reportedOutside_) {
            Error(number, "text outside a topic: the first topic begins with \"@topic\"");
            reportedOutside_ = true;
        }
        return;
    }
    // Prose loses its indentation and its tabs become single blanks. Verbatim lines keep their
    // spacing and arrive with their tabs already expanded.
    std::string utf8(verbatim ? line : Trimmed(line));
    if (!verbatim) {
        std::replace(utf8.begin(), utf8.end(), '\t', ' ');
    }
    std::string cp437;
    std::string error;
    InlineText converted;
    if (!Utf8ToCp437(utf8, cp437, error)) {
        Error(number, error);
        return;
    }
    // The builder sees the line only if its markup was sound, and `error` comes from whichever
    // step failed. Since prose is trimmed first, an indented "- " also counts as the start of a
    // list item.
    const bool ok =
        ConvertInline(cp437, converted, error) &&
        (verbatim ? builder_->AddVerbatim(converted, number, error)
                  : builder_->AddProse(converted, number, cp437.substr(0, 2) == "- ", error));
    if (!ok) {
        Error(number, error);
    }
}

// The builder is created even for a bad @topic line, so that the lines below it are still checked
// and not reported as text outside a topic; EndTopic then drops the result.
void SourceParser::BeginTopic(std::string_view arguments, int number) {
    EndTopic();
    builder_.emplace();
    current_ = Draft{0, number, BuiltTopic()};
    builderValid_ = DefineTopic(arguments, number, current_.context);
}

// "Menu = 0x10" gives the name "Menu" and context 16, while "16" alone gives a topic without a
// name. Names and contexts are recorded only after every check has passed, so a rejected line
// leaves no trace in the maps.
bool SourceParser::DefineTopic(std::string_view arguments, int number, uint16_t& context) {
    const size_t equals = arguments.find('=');
    const std::string_view name = equals == std::string_view::npos
                                      ? std::string_view()
                                      : Trimmed(arguments.substr(0, equals));
    const std::string_view value =
        Trimmed(equals == std::string_view::npos ? arguments : arguments.substr(equals + 1));
    if (contextLines_.size() >= MaxIndexSize) {
        Error(number, platform::formatText("too many topics (at most %u)",
                                           static_cast<unsigned>(MaxIndexSize)));
        return false;
    }
    if (!ParseContextNumber(value, context)) {
        Error(number,
              "@topic needs a context number from 0 to 65535 (decimal, or hexadecimal "
              "after 0x), optionally after a name and \"=\"");
        return false;
    }
    // Tests for the "=" and not for an empty name, so that "= 5" is an error instead of a topic
    // without a name.
    if (equals != std::string_view::npos && !IsName(name)) {
        Error(number,
              "a topic name begins with a letter and holds letters, digits, \"_\", \"-\" "
              "and \".\"");
        return false;
    }
    if (const auto earlier = contextLines_.find(context); earlier != contextLines_.end()) {
        Error(number, platform::formatText("context %u is defined twice (first at line %d)",
                                           context, earlier->second));
        return false;
    }
    if (!name.empty()) {
        const std::string key = NameKey(name);
        if (const auto earlier = nameLines_.find(key); earlier != nameLines_.end()) {
            Error(number, platform::formatText("topic name \"%s\" is defined twice (first at "
                                               "line %d)",
                                               std::string(name).c_str(), earlier->second));
            return false;
        }
        names_[key] = context;
        nameLines_[key] = number;
    }
    contextLines_[context] = number;
    return true;
}

// Does nothing when no topic is open, so BeginTopic can call it for the first topic too.
void SourceParser::EndTopic() {
    if (!builder_) {
        return;
    }
    current_.built = builder_->Finish();
    if (builderValid_) {
        drafts_.push_back(std::move(current_));
    }
    builder_.reset();
}

void SourceParser::Resolve(std::vector<CompiledTopic>& topics) {
    topics.clear();
    for (Draft& draft : drafts_) {
        CompiledTopic compiled;
        compiled.line = draft.line;
        compiled.topic.context = draft.context;
        compiled.topic.paragraphs = std::move(draft.built.paragraphs);
        compiled.paragraphLines = std::move(draft.built.paragraphLines);
        for (const PendingLink& link : draft.built.links) {
            uint16_t target = 0;
            const bool numbered = ParseContextNumber(link.target, target);
            const auto named = names_.find(NameKey(link.target));
            // A target that reads as a number is looked up only among contexts, any other only
            // among names. "70000" is too large for a context, so it is reported as an unknown
            // name.
            if (numbered ? contextLines_.count(target) == 0 : named == names_.end()) {
                Error(link.line,
                      platform::formatText("unknown link target \"%s\": no topic has this %s",
                                           link.target.c_str(), numbered ? "context" : "name"));
                // Only the bad link is left out; the other links of the topic are still checked.
                continue;
            }
            compiled.topic.links.push_back({numbered ? target : named->second,
                                            static_cast<uint16_t>(link.offset),
                                            static_cast<uint8_t>(link.length)});
        }
        topics.push_back(std::move(compiled));
    }
}

}  // namespace

// Takes digits only: no sign, no blanks. "0x1F" gives 1 * 16 + 15 = 31, while a bare "0x" stays
// decimal and fails at the "x". `context` is written only on success.
bool ParseContextNumber(std::string_view text, uint16_t& context) {
    unsigned long value = 0;
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return false;
        }
        value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
        // Checked after each digit, so the value cannot overflow however long the text is: "65536"
        // fails at its last digit.
        if (value > 0xFFFF) {
            return false;
        }
    }
    context = static_cast<uint16_t>(value);
    return true;
}

bool ParseHelpSource(std::string_view source, std::vector<CompiledTopic>& topics,
                     std::vector<SourceError>& errors) {
    SourceParser parser;
    return parser.Parse(source, topics, errors);
}

// When parsing fails, `image` is left untouched.
bool CompileHelpSource(std::string_view source, std::string& image,
                       std::vector<SourceError>& errors) {
    std::vector<CompiledTopic> compiled;
    if (!ParseHelpSource(source, compiled, errors)) {
        return false;
    }
    std::vector<HelpFileTopic> topics;
    // Copied in the same order, so the topic number that BuildHelpFile reports also finds the
    // source line in `compiled`.
    for (const CompiledTopic& topic : compiled) {
        topics.push_back(topic.topic);
    }
    size_t failedTopic = 0;
    size_t failedParagraph = 0;
    switch (BuildHelpFile(topics, image, failedTopic, failedParagraph)) {
        case BuildResult::Ok:
            return true;
        case BuildResult::ParagraphTooLong:
            errors.push_back({compiled[failedTopic].paragraphLines[failedParagraph],
                              "paragraph too long: it does not fit 32767 bytes even packed"});
            return false;
        case BuildResult::FileTooLarge:
            errors.push_back({compiled[failedTopic].line, "help file too large"});
            return false;
    }
    return false;
}
