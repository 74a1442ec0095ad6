/*
 * Stores the result and marks the request done before the callback runs, so the callback already
 * sees Done() true.
 */
#include "platform/http_request.h"

namespace platform {

void HttpRequest::Finish(HttpResult result, const HttpCallback& callback) {
    result_ = std::move(result);
    done_ = true;
    if (callback) callback(result_);
}

}  // namespace platform
