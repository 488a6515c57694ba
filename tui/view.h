// The base of every visible thing: a rectangle owned by a group, with state, options, colours
// through the owner chain, event handling and drawing into its clipped area of the screen.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "tui/commands.h"
#include "tui/event.h"
#include "tui/geometry.h"
#include "tui/screen.h"

namespace tui {

class Group;
class DrawBuffer;

// View::State() bits.
enum : uint16_t {
    sfVisible = 0x0001,
    sfCursorVis = 0x0002,
    sfCursorIns = 0x0004,  // block cursor (insert mode of the classic editors)
    sfShadow = 0x0008,
    sfActive = 0x0010,    // in the active window
    sfSelected = 0x0020,  // the current view of its owner
    sfFocused = 0x0040,   // selected, and every owner up to the top selected too
    sfDragging = 0x0080,
    sfDisabled = 0x0100,
    sfModal = 0x0200,
    sfExposed = 0x0800,  // inserted into a group that is itself exposed
};

// View::Options() bits.
enum : uint16_t {
    ofSelectable = 0x0001,
    ofTopSelect = 0x0002,   // selecting it brings it to the front (windows)
    ofFirstClick = 0x0004,  // the click that selects it is handled too
    ofFramed = 0x0008,      // the owner's frame draws a single-line box around it
    ofPreProcess = 0x0010,
    ofPostProcess = 0x0020,
    ofTileable = 0x0800,
    ofCenterX = 0x0100,
    ofCenterY = 0x0200,
    ofCentered = ofCenterX | ofCenterY,
    ofValidate = 0x0400,
};

// View::GrowMode() bits: which edges follow the owner's right and bottom edges when its size
// changes. With gfGrowRel the followed edges keep their proportion of the owner's size.
enum : uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
    gfGrowAll = 0x0F,
    gfGrowRel = 0x10,
};

// View::DragMode() bits: what a drag may do and which edges it keeps inside the owner.
enum : uint8_t {
    dmDragMove = 0x01,
    dmDragGrow = 0x02,
    dmLimitLoX = 0x10,
    dmLimitLoY = 0x20,
    dmLimitHiX = 0x40,
    dmLimitHiY = 0x80,
    dmLimitAll = 0xF0,
};

// Help context: 0 means "none, ask the owner".
enum : uint16_t { hcNoContext = 0 };

// The attribute of a colour index that no palette maps (index 0 or past a palette's end):
// white on red, so that a wrong index shows.
constexpr uint8_t ErrorAttribute = 0xCF;

// A palette: entry i (1-based) is an index into the owner's palette; the application's palette
// holds attribute bytes. An empty palette passes indices through unchanged.
using Palette = std::span<const uint8_t>;

// The framework's set of enabled commands: 0 to 255 can be disabled, higher ones never.
class CommandSet {
public:
    CommandSet() { bits_.set(); }
    bool Has(uint16_t command) const { return command > 255 || bits_.test(command); }
    void Enable(uint16_t command) {
        if (command <= 255) {
            bits_.set(command);
        }
    }
    void Disable(uint16_t command) {
        if (command <= 255) {
            bits_.reset(command);
        }
    }
    friend bool operator==(const CommandSet&, const CommandSet&) = default;

private:
    std::bitset<256> bits_;
};

class View {
public:
    explicit View(const Rect& bounds);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry. The origin is relative to the owner's top-left corner.
    Point Origin() const { return origin_; }
    Point Size() const { return size_; }
    Rect GetBounds() const { return Rect(origin_, origin_ + size_); }
    Rect GetExtent() const { return Rect(Point{}, size_); }
    // Bounds in screen coordinates.
    Rect GetScreenBounds() const;
    Point MakeGlobal(Point local) const;
    Point MakeLocal(Point global) const;
    bool MouseInView(Point global) const;
    // True when the point (in the owner's coordinates) is in the visible view.
    bool ContainsPoint(Point inOwner) const;

    // Sets the bounds, kept within SizeLimits, and redraws.
    void Locate(Rect bounds);
    void MoveTo(int x, int y);
    void GrowTo(int width, int height);
    // Applies new bounds without limits; groups move their children by their grow modes.
    virtual void ChangeBounds(const Rect& bounds);
    // The smallest and largest size the view may take.
    virtual void SizeLimits(Point& min, Point& max) const;
    // The bounds this view takes when its owner's size changes by delta (grow mode rules).
    Rect CalcBounds(Point oldOwnerSize, Point newOwnerSize) const;

    Group* Owner() const { return owner_; }
    // The next and previous view in the owner's insertion (Tab) order, or null.
    View* NextView() const;
    View* PrevView() const;

    uint16_t State() const { return state_; }
    bool GetState(uint16_t flags) const { return (state_ & flags) == flags; }
    virtual void SetState(uint16_t flags, bool enable);
    uint16_t Options() const { return options_; }
    void SetOptions(uint16_t options) { options_ = options; }
    void ChangeOptions(uint16_t flags, bool enable) {
        options_ = enable ? uint16_t(options_ | flags) : uint16_t(options_ & ~flags);
    }
    uint16_t EventMask() const { return eventMask_; }
    void SetEventMask(uint16_t mask) { eventMask_ = mask; }
    uint8_t GrowMode() const { return growMode_; }
    void SetGrowMode(uint8_t mode) { growMode_ = mode; }
    uint8_t DragMode() const { return dragMode_; }
    void SetDragMode(uint8_t mode) { dragMode_ = mode; }
    void SetHelpCtx(uint16_t context) { helpCtx_ = context; }
    uint16_t HelpCtx() const { return helpCtx_; }
    // This view's help context; a group answers with its current child's and uses its own
    // only when that is hcNoContext, so asking the top view gives the focused view's context
    // with the fallback outward to its owners.
    virtual uint16_t GetHelpCtx() const { return helpCtx_; }

    // Drawing. Draw is called by the painter with this view's area as the target; it writes
    // every cell of the view. DrawView asks for a repaint at the next pass.
    virtual void Draw();
    void DrawView();
    virtual Palette GetPalette() const { return {}; }
    // The attribute of a colour index, mapped through this view's palette and its owners'.
    uint8_t GetColor(uint8_t index) const;
    void WriteBuf(int x, int y, int width, int height, const Cell* cells);
    void WriteLine(int x, int y, int width, int height, const DrawBuffer& buffer);
    void WriteChar(int x, int y, uint8_t ch, uint8_t colorIndex, int count);
    void WriteStr(int x, int y, std::string_view text, uint8_t colorIndex);

    // The text cursor, in view coordinates; shown while the view is focused and sfCursorVis.
    Point Cursor() const { return cursor_; }
    void SetCursor(int x, int y);
    void ShowCursor() { SetState(sfCursorVis, true); }
    void HideCursor() { SetState(sfCursorVis, false); }
    void BlockCursor() { SetState(sfCursorIns, true); }
    void NormalCursor() { SetState(sfCursorIns, false); }

    // Events. A base view selects itself on a mouse press (and keeps the press only with
    // ofFirstClick); derived views call it first.
    virtual void HandleEvent(Event& event);
    // Marks the event handled; a Message() returns the view that did it.
    void ClearEvent(Event& event);
    void GetEvent(Event& event);
    void PutEvent(const Event& event);
    // Puts back an evCommand with the command and infoPtr, for the next pass.
    void PutCommand(uint16_t command, void* infoPtr = nullptr);
    // Tracks the mouse after a press: waits for the next mouse event; true for one in mask,
    // false for the release (or when something else came, which is put back).
    bool MouseEvent(Event& event, uint16_t mask);
    // Moves or resizes the view by mouse (after a press on it) or keyboard (otherwise, until
    // Enter or Esc), within the limits rectangle (owner coordinates) and the size limits.
    void DragView(Event& event, uint8_t mode, Rect limits, Point minSize, Point maxSize);

    // Whether the view agrees to the command (cmValid: whether it was made properly; cmClose,
    // cmQuit, cmOK...: whether it may end). Groups ask their children.
    virtual bool Valid(uint16_t command);
    // A modal run of this view; View's returns cmCancel at once, groups run their loop.
    virtual uint16_t Execute();
    // Ends the innermost modal run with the command (Group::Execute checks it with Valid).
    void EndModal(uint16_t command);
    // Ends the innermost modal run with the command without asking Valid: for an event source
    // that has no more events to give, where a question would wait for ever.
    static void EndModalUnasked(uint16_t command);
    // The innermost view that runs modally, or null.
    static View* TopView();
    virtual void Awaken() {}

    // Focus and visibility.
    void Select();
    // Selects this view and its owners up to the innermost modal view; false when the view is
    // not inside that view.
    bool Focus();
    void Show();
    void Hide();
    void MakeFirst();
    // Puts this view just in front of target (behind everything when target is null) in z-
    // order, which is also the Tab order.
    void PutInFrontOf(View* target);

    // Enabled commands (shared by every view).
    static bool CommandEnabled(uint16_t command);
    static void EnableCommand(uint16_t command);
    static void DisableCommand(uint16_t command);
    static void EnableCommands(std::initializer_list<uint16_t> commands);
    static void DisableCommands(std::initializer_list<uint16_t> commands);
    static CommandSet GetCommands();
    static void SetCommands(const CommandSet& commands);
    // True once after a change of the set; the program broadcasts cmCommandSetChanged then.
    static bool TakeCommandSetChanged();

    // Removes the view from its owner and frees it at the start of the next pass, so that a
    // window can close itself from inside its own HandleEvent. A view without an owner is left
    // to whoever holds it.
    static void Dispose(View* view);
    static void FlushDisposed();

    // Repaint bookkeeping shared by all views.
    static bool RepaintWanted();
    static void SetRepaintWanted(bool wanted);

    // A weak handle: ViewRef<T> gives null after the view is freed.
    std::shared_ptr<View*> SelfRef();

protected:
    friend class Group;
    Point origin_;
    Point size_;
    Point cursor_;
    uint16_t state_ = sfVisible;
    uint16_t options_ = 0;
    uint16_t eventMask_ = evMouseDown | evKeyDown | evCommand;
    uint8_t growMode_ = 0;
    uint8_t dragMode_ = dmLimitLoY;
    uint16_t helpCtx_ = hcNoContext;
    // Set by EndModal on the modal view; the modal loop ends when it is not 0.
    uint16_t endState_ = 0;
    // Set by EndModalUnasked: the loop ends with endState_ without asking Valid.
    bool endUnasked_ = false;
    // The stack of modal runs (innermost last), kept by Group::ExecView and Program::Run.
    static void PushModal(View* view);
    static void PopModal();

private:
    // The steps of DragView (view_drag.cpp).
    struct DragLimits;
    void DragByMouse(Event& event, const DragLimits& limits);
    void DragByKeys(const DragLimits& limits);
    void DragTo(Point origin, Point size, const DragLimits& limits);

    Group* owner_ = nullptr;
    std::shared_ptr<View*> selfRef_;
};

// Sends an event to a view directly; returns the view that handled it (null when none did).
View* Message(View* receiver, uint16_t what, uint16_t command, void* infoPtr);

// An observer pointer that turns null when its view is freed.
template <class T>
class ViewRef {
public:
    ViewRef() = default;
    ViewRef(T* view) : ref_(view ? view->SelfRef() : nullptr) {}
    T* Get() const { return ref_ && *ref_ ? static_cast<T*>(*ref_) : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    std::shared_ptr<View*> ref_;
};

}  // namespace tui
