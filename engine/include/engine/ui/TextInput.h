// The keyboard's way into the text entry controls. At most one control (TextField, EditBox, TextBox)
// has the focus; the host (and tests) feed typed UTF-8 text, Backspace and Return here and the focused
// control gets them; with nothing focused they are dropped. A touch that begins outside the focused
// control ends its editing (the touch still goes on to whatever it lands on). The host is told when
// editing starts and stops so that it can turn the platform's text input on and off.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string_view>

namespace engine {

class EventDispatcher;
class TextEntry;
class TouchListener;

class TextInput {
  public:
    static TextInput& shared();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // Typed or pasted text; cleaned (see utf8::cleanInput) and cut to the control's length limit.
    void insertText(std::string_view utf8);
    // Removes the code point before the end of the focused control's text.
    void deleteBackward();
    // The Return key: a one-line control ends editing, a multi-line one gets a line break.
    void pressReturn();
    // Ends editing of the focused control, whatever its kind.
    void finishEditing();

    bool hasFocus() const { return focused_ != nullptr; }
    TextEntry* focusedEntry() const { return focused_; }
    // The focused control's rectangle in world space (where the platform may place its candidate
    // window); empty when nothing is focused.
    Rect focusedRect() const;

    // Called with true when editing starts with nothing focused before, and with false when it stops
    // with nothing focused after. Focusing another control from code reports nothing; a tap on another
    // control ends editing as the touch lands (false) and starts it on the tapped control (true).
    void setFocusObserver(std::function<void(bool editing)> observer) { observer_ = std::move(observer); }

    // The dispatcher whose touches end editing: the director's unless one is given.
    void setEventDispatcher(EventDispatcher* dispatcher);

  private:
    friend class TextEntry;
    TextInput();
    ~TextInput() = default;
    bool focus(TextEntry* entry);
    // The control gives up the focus: with an Ended report, or silently (leaving the stage).
    void release(TextEntry* entry, bool report);
    // A control that is being destroyed while focused.
    void forget(TextEntry* entry);
    void notify();
    void watchTouches();
    void stopWatchingTouches();
    EventDispatcher& dispatcher() const;

    TextEntry* focused_ = nullptr; // not held: a control releases the focus when it leaves the stage
    RefPtr<TouchListener> listener_;
    EventDispatcher* dispatcher_ = nullptr;
    EventDispatcher* watching_ = nullptr;
    std::function<void(bool)> observer_;
    bool reported_ = false; // what the observer was last told
};

} // namespace engine
