// Gallery entries of the system prompts.
#include "Gallery.h"
#include "prompts/BackWindow.h"
#include "prompts/NetErrorNode.h"
#include "prompts/UpdateNode.h"
#include "scene/ContainerScene.h"

namespace {

using gallery::Registrar;
using gallery::Stage;

// BackWindow serves two questions, chosen by the flag passed to create: true asks about quitting
// the game, false, in the next entry, about going back to the home screen.
const Registrar kQuit{{"prompts_back_window_quit", "BackWindow: \"Quit The Game?\"", [](Stage& stage) {
                           stage.addDarkBackdrop();
                           ContainerScene::showNode(BackWindow::create(true));
                       }}};

const Registrar kHome{
    {"prompts_back_window_home", "BackWindow: \"Back To Home\" from a round", [](Stage& stage) {
         stage.addDarkBackdrop();
         // No round is running here; the flag alone selects this form of the prompt.
         ContainerScene::showNode(BackWindow::create(false));
     }}};

// The prompt is shown over the plain backdrop, without the loading scene behind it.
const Registrar kUpdate{{"prompts_update_node", "UpdateNode: the forced update", [](Stage& stage) {
                             stage.addDarkBackdrop();
                             ContainerScene::showNode(UpdateNode::create());
                         }}};

// Showing the node is enough to get the spinner turning; nothing else is started here.
const Registrar kNetError{{"prompts_net_error_node",
                           "NetErrorNode: no network connection, its spinner turning",
                           [](Stage& stage) {
                               stage.addDarkBackdrop();
                               ContainerScene::showNode(NetErrorNode::create());
                           },
                           0.3}};

} // namespace
