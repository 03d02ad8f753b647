// The promotion configuration of Server: one GET to the promotion-config server, its bare JSON answer
// copied into Store.
#include "bridge/Bridge.h"
#include "model/JsonRead.h"
#include "model/Store.h"
#include "net/ClientConfig.h"
#include "net/LogRedaction.h"
#include "net/PercentEncoding.h"
#include "net/Server.h"
#include "net/ServerAnswer.h"

using nlohmann::json;

namespace {

// A query value cannot end its parameter or add another: everything but letters, digits and "-._~"
// is percent-encoded (an application name has spaces; a device id could hold '&').
std::string queryValue(const std::string& text) {
    return neturl::percentEncoded(text, [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
               c == '.' || c == '_' || c == '~';
    });
}

} // namespace

void Server::promoInfo(std::function<void(bool)> callback) {
    ClientConfig::shared().ensureLoaded();
    const qn::Bridge* bridge = qn::Bridge::getInstance();
    const auto address = [&](const std::string& udid) {
        return ClientConfig::shared().promoBaseUrl + "/downloadconfig?app=" + queryValue(bridge->appName) +
               "&platform=0&udid=" + udid + "&version=" + queryValue(bridge->version);
    };
    const std::string url = address(queryValue(bridge->getUDID()));
    // The device identifier stays out of the log, as the other identifiers do.
    log("API: " + address(netlog::kRedacted));
    OutgoingRequest request;
    request.url = url;
    send(std::move(request), Reading::WholeJson, 0,
         answered(std::move(callback), {true},
                  [this](const Reply& reply, const std::function<void(bool)>& callback) {
                      log("response json: \n" + (reply.transferOk ? reply.logText : std::string("null")));
                      const json& answer = reply.document;
                      if (reply.transferOk && answer.is_object()) {
                          Store* store = Store::getStore();
                          jsonread::readString(answer, "appName", store->promoAppName);
                          jsonread::readString(answer, "downloadUrl", store->promoDownloadUrl);
                          jsonread::readString(answer, "promotionalImage", store->promoImage);
                          jsonread::readString(answer, "adImage", store->promoAdImage);
                      }
                      callback(true);
                  }));
}
