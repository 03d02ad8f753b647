#include "PageBridge.h"

#include "engine/ui/TextInput.h"

#include <emscripten.h>
#include <string>

// clang-format off
EM_JS(void, slice_page_started, (), {
    if (globalThis.slicespinPage && slicespinPage.started) {
        slicespinPage.started();
    }
});

EM_JS(void, slice_page_editing, (int editing), {
    if (globalThis.slicespinPage && slicespinPage.editing) {
        slicespinPage.editing(editing !== 0);
    }
});
EM_JS(void, slice_page_autoplay_finished, (), {
    if (globalThis.slicespinPage) {
        slicespinPage.autoplayFinished = true;
    }
});
// clang-format on

void PageBridge::autoplayFinished() {
    slice_page_autoplay_finished();
}

void PageBridge::started() {
    slice_page_started();
}

void PageBridge::editingChanged(bool editing) {
    slice_page_editing(editing ? 1 : 0);
}

// Exported by the web host's link: the page's hidden input hands over what the phone's keyboard typed.
extern "C" {

void slicespin_text_insert(const char* utf8) {
    if (utf8 != nullptr && *utf8 != '\0') {
        engine::TextInput::shared().insertText(utf8);
    }
}

void slicespin_text_backspace() {
    engine::TextInput::shared().deleteBackward();
}

void slicespin_text_return() {
    engine::TextInput::shared().pressReturn();
}

} // extern "C"
