/*
 * Links requests to callables registered earlier, held in two arrays indexed by the enumerators'
 * values. go runs a route as it is, while open hands the node its factory returns to
 * ContainerScene; an empty slot makes either return false.
 */
#include "scene/Navigator.h"

#include "engine/base/Log.h"
#include "scene/ContainerScene.h"

#include <string>

namespace {
const char* nameOf(Navigator::Destination destination) {
    switch (destination) {
    case Navigator::Destination::Home:
        return "home";
    case Navigator::Destination::Armory:
        return "armory";
    case Navigator::Destination::Shop:
        return "shop";
    case Navigator::Destination::Invite:
        return "invite";
    }
    return "?";
}
} // namespace

Navigator& Navigator::getInstance() {
    static Navigator instance;
    return instance;
}

void Navigator::setRoute(Destination destination, Route route) {
    // Home is index 0 and Invite 3, so a further destination also needs a larger array and a case
    // in nameOf.
    routes_[static_cast<std::size_t>(destination)] = std::move(route);
}

bool Navigator::go(Destination destination) const {
    const Route& route = routes_[static_cast<std::size_t>(destination)];
    if (!route) {
        engine::logWarning(std::string("navigator: no route to ") + nameOf(destination));
        return false;
    }
    route();
    return true;
}

bool Navigator::hasRoute(Destination destination) const {
    return static_cast<bool>(routes_[static_cast<std::size_t>(destination)]);
}

void Navigator::setScreen(Screen screen, Factory factory) {
    screens_[static_cast<std::size_t>(screen)] = std::move(factory);
}

bool Navigator::open(Screen screen) const {
    const Factory& factory = screens_[static_cast<std::size_t>(screen)];
    engine::Node* node = factory ? factory() : nullptr;
    if (node == nullptr) {
        return false;
    }
    // showNode reports nothing back: the true below means that the node was made, even if no
    // ContainerScene was running to show it.
    ContainerScene::showNode(node);
    return true;
}

void Navigator::clear() {
    routes_.fill(nullptr);
    clearScreens();
}

void Navigator::clearScreens() {
    screens_.fill(nullptr);
}
