// Feedback texts and analytics events are stored as they come, for the developer to read.
#include "Body.h"
#include "Database.h"
#include "Features.h"

namespace devserver {

namespace {

// Both handlers share this limit. Feedback passes it to body::string, while an event's content may
// be any JSON type and is measured only after it has become text.
constexpr std::size_t kMaxText = 8000;

Answer feedback(Context& ctx, Call& call) {
    auto text = body::string(call.body, "feedback", kMaxText);
    if (!text || text->empty()) {
        return Answer::error(kBadBody, "Please enter your suggestion");
    }
    if (ctx.db.run("INSERT INTO feedback (uid, text, created) VALUES (?, ?, ?)",
                   {call.uid, *text, ctx.clock.now()}) != 1) {
        return Answer::error(kInternal, "The feedback could not be stored");
    }
    return Answer::ok();
}

Answer event(Context& ctx, Call& call) {
    auto code = body::string(call.body, "eventCode", 128);
    // The contains test comes before the value is read, so a missing "content" is a bad body. A
    // "content" that is present but null passes and is stored as the text null.
    if (!code || code->empty() || !call.body.contains("content")) {
        return Answer::error(kBadBody, "The event needs \"eventCode\" and \"content\"");
    }
    const auto& c = call.body["content"];
    // A JSON string is stored without its quotes, any other value as its serialised text, so "hi"
    // is stored as hi and [1,2] as [1,2]. The limit applies to the bytes of this result.
    std::string content = c.is_string() ? c.get<std::string>() : c.dump();
    if (content.size() > kMaxText) {
        return Answer::error(kBadBody, "The event content is too long");
    }
    if (ctx.db.run("INSERT INTO events (uid, code, content, created) VALUES (?, ?, ?, ?)",
                   {call.uid, *code, content, ctx.clock.now()}) != 1) {
        return Answer::error(kInternal, "The event could not be stored");
    }
    return Answer::ok();
}

} // namespace

void registerFeedback(Routes& routes) {
    routes["/feedback"] = {RouteKind::Player, [](Context& ctx, Call& c) { return feedback(ctx, c); }};
    routes["/app/event"] = {RouteKind::Player, [](Context& ctx, Call& c) { return event(ctx, c); }};
}

} // namespace devserver
