/*
 * Keeps SDL's text input in step with the engine's text focus and passes typed text on to the
 * shared engine::TextInput. The constructor registers an observer there; from then on a change of
 * focus arrives in editingChanged(), which places the candidate window, switches SDL's text input
 * and tells the optional listener. The text itself takes the other direction, through
 * insertText(), deleteBackward() and pressReturn(). SDL must be running for as long as the adapter
 * lives.
 */
#include "TextInputAdapter.h"

#include "engine/core/Director.h"
#include "engine/ui/TextInput.h"

#include <SDL.h>
#include <cmath>

TextInputAdapter::TextInputAdapter(std::function<void(bool editing)> editing) : editing_(std::move(editing)) {
    // SDL starts with text input on; it is wanted only while a control edits.
    SDL_StopTextInput();
    engine::TextInput::shared().setFocusObserver([this](bool editing) { editingChanged(editing); });
    // A control may already have the focus, and the observer hears only later changes, so the
    // present state is applied once by hand. The listener is therefore called during construction
    // too.
    editingChanged(engine::TextInput::shared().hasFocus());
}

TextInputAdapter::~TextInputAdapter() {
    // The observer holds `this`, so it has to go before the object does.
    engine::TextInput::shared().setFocusObserver(nullptr);
    if (textInputOn_) {
        SDL_StopTextInput();
    }
}

void TextInputAdapter::editingChanged(bool editing) {
    if (editing) {
        // The candidate window of an input method goes just below the control (pixels of the frame).
        engine::Rect r = engine::TextInput::shared().focusedRect();
        auto& director = engine::Director::getInstance();
        // World y grows upwards and pixel y downwards, so the top-left corner is taken from maxY
        // and the bottom-right one from minY.
        engine::Vec2 topLeft = director.worldToPixel({r.minX(), r.maxY()});
        engine::Vec2 bottomRight = director.worldToPixel({r.maxX(), r.minY()});
        // SDL wants window coordinates, which differ from pixels on high-density screens.
        float perPixel = 1;
        // Without a window that has the keyboard focus, or a renderer with a known size, the
        // factor stays 1 and pixels are taken as window coordinates.
        if (SDL_Window* window = SDL_GetKeyboardFocus()) {
            int ww = 0, wh = 0, pw = 0, ph = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_Renderer* renderer = SDL_GetRenderer(window);
            if (renderer != nullptr && SDL_GetRendererOutputSize(renderer, &pw, &ph) == 0 && pw > 0) {
                // A window 800 wide with 1600 pixels gives 0.5, so a control at pixel 400 is
                // reported to SDL at 200.
                perPixel = static_cast<float>(ww) / static_cast<float>(pw);
            }
        }
        SDL_Rect rect{static_cast<int>(std::lround(topLeft.x * perPixel)),
                      static_cast<int>(std::lround(topLeft.y * perPixel)),
                      static_cast<int>(std::lround((bottomRight.x - topLeft.x) * perPixel)),
                      static_cast<int>(std::lround((bottomRight.y - topLeft.y) * perPixel))};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
    // Updated before the listener runs, so isTextInputOn() already gives the new answer inside it.
    textInputOn_ = editing;
    if (editing_) {
        editing_(editing);
    }
}

void TextInputAdapter::insertText(const std::string& utf8) {
    engine::TextInput::shared().insertText(utf8);
}

void TextInputAdapter::deleteBackward() {
    engine::TextInput::shared().deleteBackward();
}

void TextInputAdapter::pressReturn() {
    engine::TextInput::shared().pressReturn();
}

bool TextInputAdapter::hasFocus() const {
    return engine::TextInput::shared().hasFocus();
}
