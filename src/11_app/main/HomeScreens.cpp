/*
 * Keeps one factory per home screen in an array indexed by the enum value; showing a screen runs
 * its factory again and hands the resulting node to the modal container.
 */
#include "app/main/HomeScreens.h"

#include "scene/ContainerScene.h"

HomeScreens& HomeScreens::getInstance() {
    static HomeScreens instance;
    return instance;
}

void HomeScreens::setFactory(Screen screen, Factory factory) {
    factories_[static_cast<std::size_t>(screen)] = std::move(factory);
}

bool HomeScreens::has(Screen screen) const {
    return static_cast<bool>(factories_[static_cast<std::size_t>(screen)]);
}

engine::Node* HomeScreens::create(Screen screen) const {
    const Factory& factory = factories_[static_cast<std::size_t>(screen)];
    // Calling an empty std::function throws std::bad_function_call, so a slot nobody filled has to
    // answer null here.
    return factory ? factory() : nullptr;
}

bool HomeScreens::show(Screen screen) {
    engine::Node* node = getInstance().create(screen);
    if (node == nullptr) {
        return false;
    }
    ContainerScene::showNode(node);
    return true;
}

void HomeScreens::clear() {
    for (Factory& factory : factories_) {
        factory = nullptr;
    }
}
