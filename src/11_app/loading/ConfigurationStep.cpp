/*
 * Sends the five server requests together and joins their answers through one Run that the
 * handlers share. Each handler first writes its result into Store and then calls answered(), so
 * when the countdown reaches zero Store holds all five results and is saved once. A failed run is
 * not saved here, though results that came in before the failure stay in Store's memory.
 */
#include "app/loading/ConfigurationStep.h"

#include "app/loading/GlobalConfig.h"
#include "model/Store.h"
#include "net/Server.h"

#include <memory>
#include <utility>

namespace {

// One run's countdown, shared by its five handlers.
struct Run {
    int remaining = ConfigurationStep::kRequests;
    bool finished = false;
    std::function<void()> showUpdatePrompt;
    ConfigurationStep::Completion completion;

    void answered(bool ok) {
        if (finished) {
            return;
        }
        if (!ok) {
            finished = true;
            completion(false, "");
            return;
        }
        // Starting from 5, four successes leave 1 and return here; the fifth makes it 0 and goes
        // on to the save.
        if (--remaining > 0) {
            return;
        }
        // Set before the callbacks are called, so that a further answer cannot start them twice.
        finished = true;
        Store* store = Store::getStore();
        store->synchronize();
        if (store->updateAvailable) {
            showUpdatePrompt();
            return;
        }
        completion(true, "");
    }
};

} // namespace

void ConfigurationStep::run(std::function<void()> showUpdatePrompt, Completion completion) {
    // Each handler holds a copy of this pointer, so the Run outlives this call and goes away with
    // the last handler.
    auto run = std::make_shared<Run>();
    run->showUpdatePrompt = std::move(showUpdatePrompt);
    run->completion = std::move(completion);
    Server* server = Server::getServer();
    Store* store = Store::getStore();

    server->fetchGlobalConfig([run, store](bool ok, const nlohmann::json& config) {
        // A configuration that is no object counts as a failed request; a member of another type is
        // ignored (its default kept) so that the step goes on.
        run->answered(ok && !run->finished && global_config::apply(config, *store));
    });
    server->wheelList([run, store](bool ok, std::vector<Wheel> wheels) {
        // The finished check keeps an answer that comes after a failure from changing Store.
        if (ok && !run->finished) {
            store->wheels = std::move(wheels);
        }
        run->answered(ok);
    });
    server->weaponList([run, store](bool ok, std::vector<Weapon> weapons) {
        if (ok && !run->finished) {
            store->weapons = std::move(weapons);
        }
        run->answered(ok);
    });
    server->areaList([run, store](bool ok, std::vector<Area> areas) {
        if (ok && !run->finished) {
            store->areas = std::move(areas);
        }
        run->answered(ok);
    });
    server->checkInStatus([run, store](bool ok, bool checkedIn, int32_t days, std::vector<int32_t> bonus) {
        if (ok && !run->finished) {
            store->checkedIn = checkedIn;
            store->checkInDays = days;
            store->checkInBonus = std::move(bonus);
        }
        run->answered(ok);
    });
}
