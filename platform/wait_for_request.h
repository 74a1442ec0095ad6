// Lets a coroutine wait for an HTTP request. It resumes in the frame in which the result was
// delivered on the main thread (after that frame's Update), or goes straight on when the request
// is done already, and hands back the result:
//
//   const platform::HttpResult reply = co_await platform::WaitForRequest(http.Get(url));
#pragma once

#include "engine/core/coroutine.h"
#include "platform/http_request.h"

#include <memory>

namespace platform {

class WaitForRequest {
public:
    explicit WaitForRequest(std::shared_ptr<const HttpRequest> request) : request_(std::move(request)) {}

    bool await_ready() const noexcept { return !request_ || request_->Done(); }
    void await_suspend(engine::Co::Handle waiter) const {
        std::shared_ptr<const HttpRequest> request = request_;
        engine::detail::SuspendOn(waiter, engine::WaitKind::Until, 0, [request] { return request->Done(); });
    }
    // A copy: the request may be gone once the awaiting statement ends.
    HttpResult await_resume() const {
        if (!request_) return {HttpError::Failed, 0, {}, "no request to wait for"};
        return request_->Result();
    }

private:
    std::shared_ptr<const HttpRequest> request_;
};

}  // namespace platform
