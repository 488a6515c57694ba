// Every change of the text goes through Change, which keeps the line count, the cursor's line
// and the undo record in step with the bytes.
#include "tui/edit_model.h"

#include <algorithm>

#include "tui/text_lines.h"

namespace tui {

namespace {

size_t CountLf(std::string_view text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

// The width in columns of every line of a contiguous text, the widest one.
int WidestLine(std::string_view text) {
    int widest = 0;
    size_t start = 0;
    // The bound includes text.size(), so an empty text, or the empty line after a final LF, still
    // counts as a line. The last pass sets start to size + 1 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // A CR is dropped from the width just when an LF follows it; at the end of the text it is
        // an ordinary character and takes a column.
        if (line.ends_with('\r') && end < text.size()) {
            line.remove_suffix(1);
        }
        int width = int(line.size());
        if (line.find('\t') != std::string_view::npos) {
            width = 0;
            for (char c : line) {
                // A tab runs to the next multiple of TabWidth: were that 8, a width of 3 would
                // become 8 and a width of 8 would become 16.
                width = c == '\t' ? (width / TabWidth + 1) * TabWidth : width + 1;
            }
        }
        widest = std::max(widest, width);
        start = end + 1;
    }
    return widest;
}

}  // namespace

void EditModel::SetText(std::string&& text) {
    text_.Assign(std::move(text));
    const size_t lf = text_.Find('\n', 0);
    // The first LF alone decides. An LF at position 0 has no byte before it and counts as Lf.
    style_ = (lf == GapBuffer::npos || (lf > 0 && text_.At(lf - 1) == '\r')) ? LineEndStyle::CrLf
                                                                             : LineEndStyle::Lf;
    lineCount_ = text_.Count('\n', 0, text_.Length()) + 1;
    // WidestLine needs contiguous text, so this relies on Assign leaving the whole text in the
    // first piece.
    longestLine_ = WidestLine(text_.Pieces().first);
    cursor_ = anchor_ = cursorLine_ = 0;
    goalColumn_ = -1;
    undo_ = UndoRecord{};
    modified_ = false;
    cachedLine_ = cachedStart_ = 0;
    ++version_;
}

// Counts the LFs between the old and the new position instead of from the start of the text. It
// must therefore run while the bytes between the two are still those that cursorLine_ was counted
// on. The anchor and the goal column are left alone, and pos has to be a valid position already.
void EditModel::MoveCursorTo(size_t pos) {
    if (pos > cursor_) {
        cursorLine_ += text_.Count('\n', cursor_, pos);
    } else if (pos < cursor_) {
        cursorLine_ -= text_.Count('\n', pos, cursor_);
    }
    cursor_ = pos;
}

void EditModel::SetCursor(size_t pos, bool extend) {
    MoveCursorTo(Normalize(text_, std::min(pos, text_.Length())));
    if (!extend) {
        anchor_ = cursor_;
    }
    // Closing the record makes the next typing start a new undo step, even when the cursor did not
    // really move.
    undo_.open = false;
    goalColumn_ = -1;
}

void EditModel::Select(size_t from, size_t to) {
    SetCursor(from, false);
    SetCursor(to, true);
}

int EditModel::CursorColumn() const {
    return ColumnOf(text_, LineStart(text_, cursor_), cursor_);
}

// Walks line by line from the cursor's line and stops at the first or last line of the text. The
// goal column is taken at the first vertical move and then kept: starting in column 20, passing a
// line of 5 columns still aims for column 20 on the next longer line.
size_t EditModel::VerticalTarget(long lines) {
    if (goalColumn_ < 0) {
        goalColumn_ = CursorColumn();
    }
    size_t start = LineStart(text_, cursor_);
    for (; lines < 0 && start > 0; ++lines) {
        start = PrevLineStart(text_, start);
    }
    for (; lines > 0; --lines) {
        const size_t lf = text_.Find('\n', start);
        if (lf == GapBuffer::npos) {
            break;
        }
        start = lf + 1;
    }
    return PositionAtColumn(text_, start, goalColumn_);
}

void EditModel::Move(Motion motion, bool extend, int pageLines) {
    size_t target = cursor_;
    bool vertical = false;
    switch (motion) {
        case Motion::CharLeft:
            target = PrevChar(text_, cursor_);
            break;
        case Motion::CharRight:
            target = NextChar(text_, cursor_);
            break;
        case Motion::WordLeft:
            target = PrevWord(text_, cursor_);
            break;
        case Motion::WordRight:
            target = NextWord(text_, cursor_);
            break;
        case Motion::LineStart:
            target = LineStart(text_, cursor_);
            break;
        case Motion::LineEnd:
            target = LineEnd(text_, cursor_);
            break;
        case Motion::TextStart:
            target = 0;
            break;
        case Motion::TextEnd:
            target = text_.Length();
            break;
        case Motion::LineUp:
        case Motion::LineDown:
        case Motion::PageUp:
        case Motion::PageDown: {
            const long lines = (motion == Motion::LineUp || motion == Motion::LineDown)
                                   ? 1
                                   : std::max(pageLines, 1);
            const bool up = motion == Motion::LineUp || motion == Motion::PageUp;
            target = VerticalTarget(up ? -lines : lines);
            vertical = true;
            break;
        }
    }
    // SetCursor resets the goal column, so it is saved here, after VerticalTarget may have set it,
    // and put back for vertical moves.
    const int keep = goalColumn_;
    SetCursor(target, extend);
    goalColumn_ = vertical ? keep : -1;
}

size_t EditModel::LineStartOf(size_t line) const {
    // lineCount_ is at least 1, so the subtraction cannot wrap.
    line = std::min(line, lineCount_ - 1);
    // Start from the nearest line whose start is known: the text's start, the cursor's line or
    // the last look-up.
    size_t fromLine = 0;
    size_t fromStart = 0;
    auto consider = [&](size_t knownLine, size_t knownStart) {
        const auto distance = [line](size_t l) { return l > line ? l - line : line - l; };
        if (distance(knownLine) < distance(fromLine)) {
            fromLine = knownLine, fromStart = knownStart;
        }
    };
    consider(cursorLine_, LineStart(text_, cursor_));
    consider(cachedLine_, cachedStart_);
    for (; fromLine < line; ++fromLine) {
        // Find must succeed here: line is below lineCount_, so an LF still lies ahead.
        fromStart = text_.Find('\n', fromStart) + 1;
    }
    for (; fromLine > line; --fromLine) {
        fromStart = PrevLineStart(text_, fromStart);
    }
    cachedLine_ = line, cachedStart_ = fromStart;
    return fromStart;
}

// CR LF is taken as one line end and a lone LF as another; a lone CR becomes one if loneCr is set
// and is otherwise copied. With style Lf, "a\r\nb\rc" gives "a\nb\nc" with loneCr and "a\nb\rc"
// without.
std::string EditModel::Converted(std::string_view text, bool loneCr) const {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            i += text[i] == '\r' ? 1 : 0;
            result += LineEndText();
        } else if (text[i] == '\r' && loneCr) {
            result += LineEndText();
        } else {
            result += text[i];
        }
    }
    return result;
}

// Each branch is Joining, so a run of typed characters is undone in one step. At a line's end
// overwrite mode falls through to the plain insert.
void EditModel::Type(uint8_t byte) {
    const char c = char(byte);
    if (HasSelection()) {
        Change(SelStart(), SelEnd() - SelStart(), std::string_view(&c, 1), Kind::Joining);
    } else if (overwrite_ && cursor_ < LineEnd(text_, cursor_)) {
        Change(cursor_, 1, std::string_view(&c, 1), Kind::Joining);
    } else {
        Change(cursor_, 0, std::string_view(&c, 1), Kind::Joining);
    }
}

void EditModel::NewLine() {
    const size_t at = SelStart();
    std::string inserted(LineEndText());
    if (autoIndent_) {
        const size_t start = LineStart(text_, at);
        // The copy stops at the insertion point: Enter after two of four leading blanks carries
        // over two.
        for (size_t i = start; i < at && (text_.At(i) == ' ' || text_.At(i) == '\t'); ++i) {
            inserted += text_.At(i);
        }
    }
    Change(at, SelEnd() - at, inserted, Kind::Joining);
}

void EditModel::InsertText(std::string_view text, bool lineEndsFromTerminal) {
    // Kind::Single gives the paste an undo record of its own, closed at once, so typing before or
    // after it is a separate step.
    Change(SelStart(), SelEnd() - SelStart(), Converted(text, lineEndsFromTerminal), Kind::Single);
}

void EditModel::ReplaceAndSelect(std::string_view text) {
    const size_t start = SelStart();
    Change(start, SelEnd() - start, Converted(text, false), Kind::Single);
    // Change leaves cursor and anchor behind the new text; moving the anchor back to the start
    // selects it, whatever length the conversion gave it.
    anchor_ = start;
}

void EditModel::ReplaceSelection(std::string_view text) {
    Change(SelStart(), SelEnd() - SelStart(), Converted(text, false), Kind::Single);
}

void EditModel::Backspace() {
    if (HasSelection()) {
        Change(SelStart(), SelEnd() - SelStart(), "", Kind::Joining);
    } else if (cursor_ > 0) {
        // PrevChar sets how many bytes go, so the erase count is not assumed to be 1.
        const size_t from = PrevChar(text_, cursor_);
        Change(from, cursor_ - from, "", Kind::Joining);
    }
}

void EditModel::DeleteChar() {
    if (HasSelection()) {
        Change(SelStart(), SelEnd() - SelStart(), "", Kind::Joining);
    } else if (cursor_ < text_.Length()) {
        Change(cursor_, NextChar(text_, cursor_) - cursor_, "", Kind::Joining);
    }
}

void EditModel::DeleteLine() {
    const size_t start = LineStart(text_, cursor_);
    const size_t next = NextLineStart(text_, cursor_);
    if (next > start) {
        Change(start, next - start, "", Kind::Joining);
    } else {
        // There is nothing to erase, as on an empty last line. Leaving out Change keeps the undo
        // record, the version and the modified mark as they were, and just the selection goes.
        SetCursor(start, false);
    }
}

void EditModel::DeleteSelection() {
    if (HasSelection()) {
        Change(SelStart(), SelEnd() - SelStart(), "", Kind::Single);
    }
}

size_t EditModel::Find(std::string_view what, SearchOptions options, size_t from) {
    return FindText(text_.Contiguous(), what, options, from);
}

size_t EditModel::ReplaceAll(std::string_view what, std::string_view with, SearchOptions options) {
    const std::string_view text = text_.Contiguous();
    const size_t first = FindText(text, what, options, 0);
    if (first == std::string_view::npos) {
        return 0;
    }
    // The stretch from the first occurrence to the end of the last one, rebuilt.
    std::string rebuilt;
    size_t count = 0;
    size_t copied = first;
    // The search resumes behind the occurrence in the old text, so replacements are not searched
    // again. Replacing X by yy in "aXbXc" finds positions 1 and 3, builds "yybyy" and makes one
    // change of 3 bytes at 1, giving "ayybyyc".
    for (size_t at = first; at != std::string_view::npos;
         at = FindText(text, what, options, copied)) {
        rebuilt.append(text.substr(copied, at - copied));
        rebuilt.append(with);
        copied = at + what.size();
        ++count;
    }
    // Record saves the anchor, so dropping the selection first means that Undo comes back without
    // one.
    anchor_ = cursor_;
    Change(first, copied - first, rebuilt, Kind::Single);
    return count;
}

void EditModel::SetUndoEnabled(bool on) {
    undoEnabled_ = on;
    // Changes made while undo is off are not recorded, and an older record's positions would no
    // longer fit the text.
    undo_ = UndoRecord{};
}

// The order matters. Record copies the bytes about to go and the old cursor, and MoveCursorTo
// counts LFs in the old text, so both come before Apply. The cursor's line is then that of pos,
// and the LFs of the insertion are added to it.
void EditModel::Change(size_t pos, size_t eraseCount, std::string_view insert, Kind kind) {
    if (undoEnabled_) {
        Record(pos, eraseCount, insert, kind);
    }
    MoveCursorTo(pos);
    Apply(pos, eraseCount, insert);
    cursorLine_ += CountLf(insert);
    cursor_ = anchor_ = pos + insert.size();
    goalColumn_ = -1;
}

void EditModel::Record(size_t pos, size_t eraseCount, std::string_view insert, Kind kind) {
    UndoRecord& r = undo_;
    const size_t end = r.pos + r.inserted;
    // Ranges that merely touch also join, so typing at the record's end or erasing just before its
    // start extends it.
    const bool joins =
        kind == Kind::Joining && r.valid && r.open && pos <= end && pos + eraseCount >= r.pos;
    if (joins) {
        // The change touches the record's text: together they replaced one stretch of the
        // original text, which runs from the first to the last byte either of them covered.
        const size_t from = std::min(pos, r.pos);
        const size_t to = std::max(pos + eraseCount, end);
        // Bytes outside the record are still original text and are copied; those inside are
        // represented by r.deleted. Typing x after "abc" gives pos 3, inserted 1. Two Backspaces
        // then give pos 3, inserted 0, and pos 2, inserted 0, deleted "c". The saved cursor stays
        // that of the first change.
        std::string original = text_.Copy(from, r.pos - from);
        original += r.deleted;
        original += text_.Copy(end, to - end);
        r.deleted = std::move(original);
        r.inserted = (to - from) - eraseCount + insert.size();
        r.pos = from;
    } else {
        r.valid = true;
        r.pos = pos;
        r.inserted = insert.size();
        r.deleted = text_.Copy(pos, eraseCount);
        r.cursorBefore = cursor_;
        r.anchorBefore = anchor_;
    }
    r.open = kind == Kind::Joining;
}

void EditModel::Apply(size_t pos, size_t eraseCount, std::string_view insert) {
    // Counted before Erase, while the LFs are still there.
    const size_t erasedLf = text_.Count('\n', pos, pos + eraseCount);
    text_.Erase(pos, eraseCount);
    text_.Insert(pos, insert);
    lineCount_ = lineCount_ - erasedLf + CountLf(insert);
    if (pos <= cachedStart_) {
        cachedLine_ = cachedStart_ = 0;
    }
    modified_ = true;
    ++version_;
    // The lines at both ends of the insertion are measured with their surrounding text; lines
    // wholly inside it are covered by WidestLine below. The maximum does not shrink when the
    // widest line is cut.
    NoteLineWidth(pos);
    NoteLineWidth(pos + insert.size());
    if (insert.find('\n') != std::string_view::npos) {
        longestLine_ = std::max(longestLine_, WidestLine(insert));
    }
}

void EditModel::NoteLineWidth(size_t pos) {
    const size_t start = LineStart(text_, pos);
    longestLine_ = std::max(longestLine_, ColumnOf(text_, start, LineEnd(text_, pos)));
}

void EditModel::Undo() {
    if (!CanUndo()) {
        return;
    }
    UndoRecord done = std::move(undo_);
    // The redo record mirrors the undone one: undoing "xy" typed at 3 leaves pos 3, inserted 0,
    // deleted "xy". It stays closed, so later typing does not join it.
    UndoRecord redo;
    redo.valid = true;
    redo.pos = done.pos;
    redo.inserted = done.deleted.size();
    redo.deleted = text_.Copy(done.pos, done.inserted);
    redo.cursorBefore = cursor_;
    redo.anchorBefore = anchor_;
    // The same order as in Change, which is not used because it would record the undo as a new
    // change.
    MoveCursorTo(done.pos);
    Apply(done.pos, done.inserted, done.deleted);
    cursorLine_ += CountLf(done.deleted);
    // The cursor must stand where cursorLine_ now counts to, behind the restored text, before
    // MoveCursorTo can carry both to the saved position.
    cursor_ = done.pos + done.deleted.size();
    undo_ = std::move(redo);
    anchor_ = done.anchorBefore;
    MoveCursorTo(done.cursorBefore);
    goalColumn_ = -1;
}

}  // namespace tui
