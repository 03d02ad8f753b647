// Where the keyboard's text reaches the game: typed UTF-8 text, Backspace and Return, for the text
// field that has the focus. This is the one place that knows the engine's text input interface.
#pragma once

#include <string>

class TextInputAdapter {
  public:
    // Typed text (UTF-8, one or more characters) goes into the focused field.
    void insertText(const std::string& utf8);
    // Backspace: the focused field loses the character before its cursor.
    void deleteBackward();
    // Return: the focused field stops editing.
    void finishEditing();
    // Whether a field has the focus (the host turns SDL's text input on and off with it).
    bool hasFocus() const;
};
