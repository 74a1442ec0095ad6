// HTTP GET and form POST through libcurl on one worker thread. Every request has a time limit and
// a size cap; its result is delivered on the main thread through the engine's main-thread queue
// (so at the start of a later frame), to the callback and to the request handle.
#pragma once

#include "platform/http_request.h"
#include "platform/reachability.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform {

using FormFields = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    explicit HttpClient(const Reachability& reachability);
    ~HttpClient();  // Stop()

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The reply as text or bytes (HttpResult::Text, HttpResult::body). Only http and https
    // addresses are fetched; redirects are followed within the same time limit, which must be above
    // 0 (a request without one fails at once).
    std::shared_ptr<const HttpRequest> Get(const std::string& url, HttpCallback done = {}, HttpOptions options = {});

    // application/x-www-form-urlencoded fields, a text reply.
    std::shared_ptr<const HttpRequest> PostForm(const std::string& url, const FormFields& fields,
                                                HttpCallback done = {}, HttpOptions options = {});

    // Ends the transfers still running (they report Cancelled) and joins the worker.
    void Stop();

    static std::string EncodeForm(const FormFields& fields);

    // Why a redirect from `from` to `to` is not followed, or empty: never to another scheme than
    // http(s), never from https down to http, and a form's body is sent again (307, 308) only to the
    // same host and port.
    static std::string RedirectRefusal(const std::string& from, const std::string& to, bool resendsBody);

private:
    struct Worker;

    std::shared_ptr<const HttpRequest> Start(const std::string& url, std::optional<std::string> postBody,
                                             HttpCallback done, HttpOptions options);

    const Reachability& reachability_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace platform
