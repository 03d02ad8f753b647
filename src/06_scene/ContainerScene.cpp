/*
 * Gives each scene one modal container and forwards the static modal calls to the scene the
 * director is running. Both init paths end in addContainer, and the static calls look the scene up
 * afresh through running(), so no scene pointer is kept between them.
 */
#include "scene/ContainerScene.h"

#include "engine/core/Director.h"
#include "modal/Container.h"

ContainerScene* ContainerScene::create() {
    return engine::createObject<ContainerScene>();
}

ContainerScene* ContainerScene::createWithPhysics() {
    return createPhysicsScene<ContainerScene>();
}

bool ContainerScene::init() {
    return Scene::init() && addContainer();
}

bool ContainerScene::initWithPhysics() {
    return Scene::initWithPhysics() && addContainer();
}

bool ContainerScene::addContainer() {
    // A repeated initialisation keeps the first container and whatever is stacked in it.
    if (container_ != nullptr) {
        return true;
    }
    container_ = kp::Container::create();
    if (container_ == nullptr) {
        return false;
    }
    addChild(container_, kContainerZOrder);
    return true;
}

ContainerScene* ContainerScene::running() {
    // The cast gives null both for no scene and for a scene of another type, so callers need one
    // test.
    return dynamic_cast<ContainerScene*>(engine::Director::getInstance().getRunningScene());
}

void ContainerScene::showNode(engine::Node* node) {
    ContainerScene* scene = running();
    if (scene == nullptr || scene->container_ == nullptr || node == nullptr) {
        return;
    }
    node->setContentSize(engine::Director::getInstance().getVisibleSize());
    scene->container_->showNode(node);
}

void ContainerScene::dismiss() {
    if (ContainerScene* scene = running(); scene != nullptr && scene->container_ != nullptr) {
        scene->container_->dismiss();
    }
}

void ContainerScene::dismiss(engine::Node* node) {
    if (ContainerScene* scene = running(); scene != nullptr && scene->container_ != nullptr) {
        scene->container_->dismiss(node);
    }
}

void ContainerScene::routeBackButton() {
    if (ContainerScene* scene = running()) {
        scene->physicalBackButtonDidTap();
    }
}
