// A push button: normal, pressed and disabled images (each optional, from files), an optional title,
// and a zoom of the normal image by the zoom scale (0.1 by default) while pressed when there is no
// pressed image. The images and the title are drawn by the button itself, beneath its children,
// and are not children: what a caller adds (icons, badges, its own title) are the only children.
//
// Sizing: setContentSize always sets the size and the images stretch to it. With content
// adaptation on (the default) loading an image resizes the button to that image; with it off the
// button keeps the size it was given. With unified size or layout component on, a size given by the
// owner is kept across later image loads too; unified size also draws the pressed and disabled images
// at the button's size (without it they keep their proportion to the normal image).
#pragma once

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class Button : public Widget {
  public:
    static constexpr float kDefaultZoomScale = 0.1f;

    // Without images: a blank touchable rectangle (the size it is given).
    static Button* create();
    // Any name may be empty. Null when a named image is missing.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    // An empty name removes that image. False (changing nothing) when a named file is missing.
    bool loadTextureNormal(const std::string& file);
    // A texture made elsewhere (a downloaded picture) as the normal image; false for null.
    bool loadTextureNormal(Texture* texture);
    bool loadTexturePressed(const std::string& file);
    bool loadTextureDisabled(const std::string& file);
    bool loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled = "");
    bool hasNormalImage() const { return normal_ != nullptr; }
    bool hasPressedImage() const { return pressed_ != nullptr; }
    bool hasDisabledImage() const { return disabled_ != nullptr; }
    Size getNormalImageSize() const;

    void setZoomScale(float zoom) { zoom_ = zoom; }
    float getZoomScale() const { return zoom_; }
    // Zooming the normal image while pressed (when there is no pressed image); on by default.
    void setPressedActionEnabled(bool on) { pressedAction_ = on; }
    bool isPressedActionEnabled() const { return pressedAction_; }

    void setContentAdaptation(bool on) { adaptToContent_ = on; }
    bool isContentAdaptation() const { return adaptToContent_; }
    void setUnifiedSizeEnabled(bool on) { unifiedSize_ = on; }
    bool isUnifiedSizeEnabled() const { return unifiedSize_; }
    void setLayoutComponentEnabled(bool on) { layoutComponent_ = on; }
    bool isLayoutComponentEnabled() const { return layoutComponent_; }

    // The title, drawn centred over the images. Created on first use.
    virtual void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    // A TTF font file or a system font path/name; "" = the default system font.
    void setTitleFontName(const std::string& font);
    std::string getTitleFontName() const;
    Label* getTitleRenderer() const { return title_.get(); }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Disabled (or not bright) with no disabled image of its own, the button is drawn dimmed: its colour
    // multiplied by kDimmedColor and handed down to its children, so the normal image, the title and
    // any icon it holds look switched off. The colour it had comes back when it is enabled again.
    static constexpr Color3B kDimmedColor{128, 128, 128};
    bool isDimmed() const { return dimmed_; }

    // The image drawn in the current state (tests and subclasses), or null.
    Sprite* getCurrentImage() const;
    float getCurrentImageScale() const { return imageZoom_; }

  protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

  private:
    enum class State { Normal, Pressed, Disabled };
    bool loadImage(RefPtr<Sprite>& slot, const std::string& file, bool isNormal);
    void placeImage(RefPtr<Sprite>& slot, Sprite* sprite, bool isNormal);
    void layoutImages();
    Label* ensureTitle();
    void setDimmed(bool dimmed);

    RefPtr<Sprite> normal_, pressed_, disabled_;
    RefPtr<Label> title_;
    State state_ = State::Normal;
    float zoom_ = kDefaultZoomScale;
    float imageZoom_ = 1;
    bool pressedAction_ = true;
    bool adaptToContent_ = true;
    bool unifiedSize_ = false;
    bool layoutComponent_ = false;
    bool dimmed_ = false;
    Color3B undimmedColor_;
    bool undimmedCascade_ = false;
    bool sizeGiven_ = false;
};

} // namespace engine
