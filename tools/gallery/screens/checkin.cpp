// Gallery entry of the daily check-in: three days done, today's bonus waiting.
#include "Gallery.h"
#include "features/checkin/CheckinNode.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"

namespace {

const gallery::Registrar kCheckin{
    {"checkin_day_4", "CheckinNode: three days done, the fourth to collect", [](gallery::Stage&) {
         Store* store = Store::getStore();
         store->checkInDays = 3;
         store->checkInBonus = {10, 20, 30, 40, 50, 60, 100};
         ContainerScene::showNode(CheckinNode::create());
     }}};

} // namespace
