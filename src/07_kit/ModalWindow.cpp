#include "kit/ModalWindow.h"

#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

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
