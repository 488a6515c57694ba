// Splitting a Fido message text into its parts.
#include "reverse/fido_text.h"

#include "gateway/letter_case.h"
#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "reverse/blanks.h"
#include "reverse/byte_scan.h"

namespace {

constexpr std::string_view OriginStart = " * Origin: ";

// The AREA line's tag when the line is one.
std::optional<std::string_view> areaLineTag(std::string_view line) {
    if (!line.empty() && line.front() == '\x01') {
        line.remove_prefix(1);
    }
    if (!platform::startsWithIgnoringCase(line, "AREA:")) {
        return std::nullopt;
    }
    return trimBlanksAndTabs(line.substr(5));
}

bool isSeenByOrEmpty(std::string_view line) {
    return line.empty() || platform::startsWithIgnoringCase(line, "SEEN-BY:");
}

bool isTearLine(std::string_view line) {
    return line == "---" || line.substr(0, 4) == "--- ";
}

void readOriginLine(std::string_view line, FidoText& out) {
    std::string_view text = trimTrailingBlanks(line.substr(OriginStart.size()));
    const size_t open = text.rfind('(');
    if (!text.empty() && text.back() == ')' && open != std::string_view::npos) {
        out.originAddress = text.substr(open + 1, text.size() - open - 2);
        text = trimTrailingBlanks(text.substr(0, open));
    }
    out.originText = text;
}

// Finds the echomail trailer at the end of the lines and moves bodyEnd in front of it.
void findTrailer(FidoText& out) {
    const std::vector<TextLine>& lines = out.lines;
    size_t p = lines.size();  // one behind the line in front of the lines passed over
    size_t firstSeenBy = lines.size();
    while (p > 0 && isSeenByOrEmpty(lines[p - 1].text)) {
        --p;
        if (!lines[p].text.empty()) {
            firstSeenBy = p;
        }
    }
    size_t trailer = lines.size();
    if (p > 0 && lines[p - 1].text.substr(0, OriginStart.size()) == OriginStart) {
        out.hasOrigin = true;
        trailer = p - 1;
        readOriginLine(lines[trailer].text, out);
        if (trailer > 0 && isTearLine(lines[trailer - 1].text)) {
            out.hasTear = true;
            --trailer;
            const std::string_view tear = lines[trailer].text;
            out.tearText = trimBlanks(tear.substr(std::min<size_t>(4, tear.size())));
        }
    } else if (firstSeenBy < lines.size()) {
        trailer = firstSeenBy;
    } else {
        return;
    }
    out.bodyEnd = trailer;
    out.dropLastLineEnd = out.bodyEnd > out.bodyFirst;
}

}  // namespace

void splitFidoText(std::string_view text, FidoText& out) {
    out.isEchomail = false;
    out.areaTag.clear();
    out.kludges.clear();
    out.lines.clear();
    out.hasOrigin = out.hasTear = false;
    out.originText = out.originAddress = out.tearText = {};
    // A line grows at most by its line end's one byte, and the copy writes a block ahead.
    if (out.plainBody.size() < 2 * text.size() + LineBlock) {
        out.plainBody.resize(2 * text.size() + LineBlock);
    }
    char* const body = out.plainBody.data();
    char* written = body;
    size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        char* const lineStart = written;
        const LineEnd found = copyLine(text, pos, written);
        const std::string_view line = text.substr(pos, found.end - pos);
        const bool ended = found.end < text.size();
        pos = found.end + (ended ? 1 : 0);
        // A LF right behind a CR belongs to the same line end.
        if (ended && text[found.end] == '\r' && pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
        if (first) {
            first = false;
            if (const auto tag = areaLineTag(line)) {
                out.isEchomail = true;
                out.areaTag = *tag;
                upperCaseCp437(out.areaTag);
                written = lineStart;
                continue;
            }
        }
        if (!line.empty() && line.front() == '\x01') {
            out.kludges.push_back(line.substr(1));
            written = lineStart;
            continue;
        }
        out.lines.push_back(
            TextLine{line, ended, found.hasControlBytes, static_cast<uint32_t>(lineStart - body)});
        if (ended) {
            written[0] = '\r';
            written[1] = '\n';
            written += 2;
        }
    }
    out.plainBodySize = static_cast<size_t>(written - body);
    out.bodyFirst = 0;
    out.bodyEnd = out.lines.size();
    out.dropLastLineEnd = false;
    if (out.isEchomail) {
        findTrailer(out);
    }
}

std::optional<std::string_view> findKludge(const FidoText& text, std::string_view keyword) {
    for (std::string_view kludge : text.kludges) {
        if (auto value = kludgeValue(kludge, keyword)) {
            return value;
        }
    }
    return std::nullopt;
}
