// Where the keyboard's text reaches the game: typed UTF-8 text, Backspace and Return go to the text
// control that has the focus (engine::TextInput), and SDL's text input (and the place of its
// candidate window) follows that focus, so keys typed while nothing is edited stay plain keys.
#pragma once

#include <functional>
#include <string>

class TextInputAdapter {
  public:
    // Observes the engine's text input focus while it lives; `editing` (optional) hears each change as
    // well (the web page's on-screen keyboard follows it).
    explicit TextInputAdapter(std::function<void(bool editing)> editing = nullptr);
    ~TextInputAdapter();
    TextInputAdapter(const TextInputAdapter&) = delete;
    TextInputAdapter& operator=(const TextInputAdapter&) = delete;

    // Typed text (UTF-8, one or more characters) goes into the focused control.
    void insertText(const std::string& utf8);
    // Backspace: the focused control loses the character before its end.
    void deleteBackward();
    // Return: a one-line control stops editing, a multi-line one gets a line break.
    void pressReturn();
    bool hasFocus() const;

    // Whether SDL's text input is on (it follows the focus).
    bool isTextInputOn() const { return textInputOn_; }

  private:
    void editingChanged(bool editing);
    std::function<void(bool)> editing_;
    bool textInputOn_ = false;
};
