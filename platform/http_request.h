// One HTTP request: its result once done. Done and the result change only on the main thread, when
// the result is delivered (at the start of a frame), so a waiting coroutine can poll Done().
#pragma once

#include "engine/core/enum_names.h"
#include "platform/result.h"

#include <chrono>
#include <functional>
#include <string>

namespace platform {

ENGINE_ENUM(HttpError, None, Offline, BadAddress, CannotConnect, Timeout, TooLarge, HttpStatus, Failed, Cancelled)

struct HttpResult {
    HttpError error = HttpError::None;
    long status = 0;    // the HTTP status when a reply came
    Bytes body;         // at most the request's size cap
    std::string errorText;  // why it failed, for the log

    bool Succeeded() const { return error == HttpError::None; }
    std::string Text() const { return std::string(body.begin(), body.end()); }
};

struct HttpOptions {
    std::chrono::milliseconds timeLimit{10'000};  // the whole request: connect, send and receive
    std::size_t maxBodyBytes = 8u << 20;          // a longer reply fails with TooLarge
};

using HttpCallback = std::function<void(const HttpResult&)>;

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& Url() const { return url_; }
    bool Done() const { return done_; }
    const HttpResult& Result() const { return result_; }  // meaningful once Done()

    // Main thread: records the result, then runs the callback.
    void Finish(HttpResult result, const HttpCallback& callback);

private:
    std::string url_;
    bool done_ = false;
    HttpResult result_;
};

}  // namespace platform
