/*
 * Works as a small state machine between SDL's event stream and the engine's event dispatcher.
 * handle() switches on the event type, and the flags touching_ and background_ decide whether a
 * mouse or life-cycle event goes any further. The last mouse position is kept in window
 * coordinates and converted through the view at each dispatch, so a cancel, which brings no
 * position of its own, can still report one. Back, resize and life-cycle events leave through the
 * hooks, and a hook left empty is skipped.
 */
#include "InputRouter.h"

#include "HostView.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace {
engine::EventDispatcher& events() {
    return engine::Director::getInstance().getEventDispatcher();
}
} // namespace

InputRouter::InputRouter(const HostView& view, TextInputAdapter& text, Hooks hooks)
    : view_(view), text_(text), hooks_(std::move(hooks)) {}

// The flag is cleared before the dispatch, so a second cancel, even one made from inside a
// listener, sends nothing. Callers need not check for a touch first.
void InputRouter::cancelTouch() {
    if (touching_) {
        touching_ = false;
        events().touchCancelled(kMouseTouch, view_.windowToWorld(lastX_, lastY_));
    }
}

// One minimise can arrive as several window events; background_ lets only the first through. The
// touch is cancelled before the hook runs, so the game hears the finger end before it goes to the
// background.
void InputRouter::goBackground() {
    if (!background_) {
        background_ = true;
        cancelTouch();
        if (hooks_.enterBackground) {
            hooks_.enterBackground();
        }
    }
}

void InputRouter::goForeground() {
    if (background_) {
        background_ = false;
        if (hooks_.enterForeground) {
            hooks_.enterForeground();
        }
    }
}

bool InputRouter::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        cancelTouch();
        return false;
    case SDL_MOUSEBUTTONDOWN:
        // Only the press tests background_: goBackground() has already ended any touch, so motion
        // and release find touching_ false.
        if (e.button.button == SDL_BUTTON_LEFT && !background_) {
            // A press while a touch is down (a lost release) starts over, as the dispatcher does.
            touching_ = true;
            lastX_ = e.button.x;
            lastY_ = e.button.y;
            events().touchBegan(kMouseTouch, view_.windowToWorld(lastX_, lastY_));
        }
        break;
    case SDL_MOUSEMOTION:
        if (touching_) {
            int w = 0, h = 0;
            if (view_.window() != nullptr) {
                SDL_GetWindowSize(view_.window(), &w, &h);
            }
            lastX_ = e.motion.x;
            lastY_ = e.motion.y;
            // Valid positions run from 0 to w - 1: in a window 400 wide, x = 399 still moves and x
            // = 400 cancels. Without a window w stays 0 and the motion counts as a move.
            if (w > 0 && (lastX_ < 0 || lastY_ < 0 || lastX_ >= w || lastY_ >= h)) {
                cancelTouch(); // dragged out of the window: the finger left the screen
            } else {
                events().touchMoved(kMouseTouch, view_.windowToWorld(lastX_, lastY_));
            }
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && touching_) {
            touching_ = false;
            lastX_ = e.button.x;
            lastY_ = e.button.y;
            events().touchEnded(kMouseTouch, view_.windowToWorld(lastX_, lastY_));
        }
        break;
    case SDL_TEXTINPUT:
        text_.insertText(e.text.text);
        break;
    case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // A held key sends repeated key-downs; only the first calls the hook. Backspace below
            // has no such test, so holding it goes on deleting.
            if (e.key.repeat == 0 && hooks_.backButton) {
                hooks_.backButton();
            }
            break;
        case SDLK_BACKSPACE:
            text_.deleteBackward();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (e.key.repeat == 0) {
                text_.pressReturn();
            }
            break;
        default:
            break;
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouch();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            goBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            goForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (hooks_.resized) {
                hooks_.resized();
            }
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        goBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        goForeground();
        break;
    default:
        break;
    }
    return true;
}
