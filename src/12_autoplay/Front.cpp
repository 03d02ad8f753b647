/*
 * Takes a snapshot of what faces the player: the director gives the running scene, and if that is
 * a ContainerScene, its container is searched for the modal node. now() builds on locate() and
 * adds names through typeName(). The pointers are raw and keep nothing alive, so a Front is good
 * only for the moment it was taken.
 */
#include "autoplay/Front.h"

#include "engine/core/Director.h"
#include "modal/Container.h"
#include "scene/ContainerScene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace autoplay {

Front Front::now() {
    Front front = locate();
    if (front.scene != nullptr) {
        front.sceneName = front.scene->getName().empty() ? typeName(front.scene) : front.scene->getName();
    }
    front.modalType = typeName(front.modal);
    return front;
}

Front Front::locate() {
    Front front;
    front.scene = engine::Director::getInstance().getRunningScene();
    auto* scene = dynamic_cast<ContainerScene*>(front.scene);
    kp::Container* container = scene != nullptr ? scene->getContainerNode() : nullptr;
    if (container == nullptr) {
        return front;
    }
    // The topmost one still on stage (a window that closed itself keeps its entry until dismissed).
    for (std::size_t i = container->getSubnodesCount(); i > 0; --i) {
        // i stays one above the index because an unsigned counter cannot go below 0: three
        // subnodes are tried as 2, 1, 0.
        engine::Node* node = container->getSubnode(i - 1);
        if (node != nullptr && node->isRunning()) {
            front.modal = node;
            break;
        }
    }
    return front;
}

std::string Front::typeName(const engine::Node* node) {
    if (node == nullptr) {
        return {};
    }
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle hands over a malloc'ed buffer, so it is released with std::free; if
    // demangling fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace autoplay
