// Gallery entries of the system prompts.
#include "Gallery.h"
#include "app/base/ContainerScene.h"
#include "engine/graphics/GradientLayer.h"
#include "features/prompts/BackWindow.h"
#include "features/prompts/NetErrorNode.h"
#include "features/prompts/UpdateNode.h"
#include "kit/DarkBackdrop.h"

namespace {

using gallery::Registrar;
using gallery::Stage;

void backdrop(Stage& stage) {
    engine::GradientLayer* layer = kp::DarkBackdrop::create(stage.visibleSize());
    layer->setPosition(stage.visibleOrigin());
    stage.scene()->addChild(layer, -1);
}

const Registrar kQuit{{"prompts_back_window_quit", "BackWindow: \"Quit The Game?\"", [](Stage& stage) {
                           backdrop(stage);
                           ContainerScene::showNode(BackWindow::create(true));
                       }}};

const Registrar kHome{
    {"prompts_back_window_home", "BackWindow: \"Back To Home\" from a round", [](Stage& stage) {
         backdrop(stage);
         ContainerScene::showNode(BackWindow::create(false));
     }}};

const Registrar kUpdate{{"prompts_update_node", "UpdateNode: the forced update", [](Stage& stage) {
                             backdrop(stage);
                             ContainerScene::showNode(UpdateNode::create());
                         }}};

const Registrar kNetError{{"prompts_net_error_node",
                           "NetErrorNode: no network connection, its spinner turning",
                           [](Stage& stage) {
                               backdrop(stage);
                               ContainerScene::showNode(NetErrorNode::create());
                           },
                           0.3}};

} // namespace
