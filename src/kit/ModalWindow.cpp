/*
 * Closes through the modal container and keeps the NodeAvailable registration in step with
 * entering and leaving the stage.
 */
#include "kit/ModalWindow.h"

#include "app/base/ContainerScene.h"
#include "app/base/NodeAvailable.h"

void ModalWindow::closeButtonDidTap() {
    ContainerScene::dismiss();
}

void ModalWindow::onEnter() {
    Window::onEnter();
    NodeAvailable::getInstance()->enter(this);
}

void ModalWindow::onExit() {
    Window::onExit();
    NodeAvailable::getInstance()->exit(this);
}
