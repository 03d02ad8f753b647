/*
 * Sends a tap on the close button to the modal container's dismissal.
 */
#include "kit/ModalWindow.h"

#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

void ModalWindow::closeButtonDidTap() {
    ContainerScene::dismiss();
}
