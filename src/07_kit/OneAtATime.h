// One operation at a time for a screen's buttons that start a request, a purchase or a video: each asks
// for a ticket first, and while an operation holds one every other ask is refused, so a second tap (a
// double tap, two touches in one frame) does nothing. The operation's completions carry the ticket; it
// is given back when the last copy is let go (the completion has run and is dropped). Whether a button
// looks enabled stays the screen's own rule.
#pragma once

#include <memory>

namespace kp {

class OneAtATime {
  public:
    using Ticket = std::shared_ptr<void>;

    // A ticket, or null while another operation holds one.
    Ticket begin();
    bool busy() const { return *busy_; }

  private:
    std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};

} // namespace kp
