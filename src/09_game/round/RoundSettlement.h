// The settlement of the rounds with the server, apart from the nodes: the open round's token, the
// token whose settlement is out or has succeeded, and the steps that wait for the settlement that is
// out. A token is settled once: the server would only repeat its first answer, and the client would
// credit its coins twice. After a refused settlement the next one is sent.
#pragma once

#include <functional>
#include <string>
#include <vector>

class RoundSettlement {
  public:
    // A round opened with this token.
    void opened(std::string token) { token_ = std::move(token); }
    const std::string& token() const { return token_; }
    // A settlement is out and not answered yet.
    bool settling() const { return settling_; }

    // Asks to settle the open round. True: nothing is out or settled for this token; the caller sends
    // it now, runs `after` with its answer and hands that answer to answered(). False: `after` is taken
    // here, and runs at once when the token was settled or waits for the settlement that is out.
    bool settle(std::function<void()>& after);
    // A settlement of `token` answered; returns the steps that waited for it, in the order they came.
    std::vector<std::function<void()>> answered(bool ok, const std::string& token);

  private:
    std::string token_;
    std::string settled_; // the token whose settlement is out or succeeded
    bool settling_ = false;
    std::vector<std::function<void()>> waiting_;
};
