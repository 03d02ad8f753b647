// UTF-8 helpers for the text entry controls: cleaning what the keyboard or a paste delivers, and
// counting and trimming edited text by code points (what a player sees as characters).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The text made fit for an edit field: malformed or overlong sequences, surrogates and control
// characters are dropped and tabs become spaces. Line breaks (LF, CR LF, CR) become '\n' in a
// multi-line field and a space in a one-line one.
std::string cleanInput(std::string_view text, bool multiLine);

// Code points in valid UTF-8 text.
std::size_t codePointCount(std::string_view text);

// The byte length of the first `count` code points (the whole text when it has fewer).
std::size_t prefixBytes(std::string_view text, std::size_t count);

// Removes the last code point of valid UTF-8 text; false when the text is empty.
bool popBack(std::string& text);

} // namespace engine::utf8
