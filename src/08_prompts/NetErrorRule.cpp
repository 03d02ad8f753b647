#include "prompts/NetErrorRule.h"

#include "engine/base/Ref.h"
#include "prompts/NetErrorNode.h"
#include "scene/ContainerScene.h"

namespace {

// The prompt this rule raised; held so that it can be dismissed by identity.
engine::RefPtr<NetErrorNode>& raised() {
    static engine::RefPtr<NetErrorNode> node;
    return node;
}

} // namespace

NetErrorNode* NetErrorRule::prompt() {
    NetErrorNode* node = raised().get();
    // A prompt that went away with its scene is no longer up.
    return node != nullptr && node->isRunning() ? node : nullptr;
}

void NetErrorRule::networkStatusDidUpdate(qn::Bridge::NetworkStatus status) {
    if (status == qn::Bridge::NetworkStatus::NotConnected) {
        if (isPromptUp()) {
            return;
        }
        NetErrorNode* node = NetErrorNode::create();
        if (node == nullptr) {
            return;
        }
        ContainerScene::showNode(node);
        raised() = node->isRunning() ? node : nullptr;
        return;
    }
    engine::RefPtr<NetErrorNode> up(raised());
    raised() = nullptr;
    if (up != nullptr && up->isRunning()) {
        // The prompt itself: another modal node stacked above it stays.
        ContainerScene::dismiss(up.get());
    }
}

void NetErrorRule::install() {
    qn::Bridge::getInstance()->setNetworkStatusDidUpdateCallback(&NetErrorRule::networkStatusDidUpdate);
}
