// "/config": "k5" diamonds for entering a friend's code, "k6" diamonds for the friend, "k7" wheel
// spins a day, "k8" {"v": update required, "l": where the update prompt sends the player}.
#include "Features.h"
#include "Options.h"

namespace devserver {

void registerConfig(Routes& routes) {
    routes["/config"] = {RouteKind::Player,
                         [](Context& ctx, Call&) {
                             const Options& o = ctx.options;
                             std::string url = o.updateUrl.empty() ? ctx.apiBaseUrl + "/update" : o.updateUrl;
                             return Answer::ok({{"config",
                                                 {{"k5", o.inviteCodeBonus},
                                                  {"k6", o.inviteBonus},
                                                  {"k7", o.wheelSpinLimit},
                                                  {"k8", {{"v", o.forceUpdate}, {"l", url}}}}}});
                         },
                         Access::ReadOnly};
}

} // namespace devserver
