// A Window shown through the modal container, as every dialog of the game but the leaving prompt is:
// its close button dismisses it through the container (the base's plain removal would leave the
// container an entry for a window that is gone), and it is registered with NodeAvailable while on
// stage, so that a server answer arriving after it closed finds it unavailable.
#pragma once

#include "kit/Window.h"
#include "scene/OnStage.h"

class ModalWindow : public OnStage<Window> {
  public:
    // ContainerScene::dismiss(): the top node of the running scene's container.
    void closeButtonDidTap() override;
};
