#include "scene/Navigator.h"

#include "engine/base/Log.h"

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

void Navigator::clear() {
    for (Route& route : routes_) {
        route = nullptr;
    }
}
