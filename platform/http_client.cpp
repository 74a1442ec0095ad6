/*
 * Runs HTTP requests on one worker thread that drives a libcurl multi handle. Start checks a
 * request on the caller's thread and either posts a failure or hands a Transfer to the worker
 * through a locked list. The worker begins it, follows redirects itself, turns the outcome into an
 * HttpResult and posts that to the main-thread queue. A Transfer has one owner at a time, passing
 * from Start to the list to the running map, and libcurl holds pointers into it until its handle
 * is cleaned up.
 */
#include "platform/http_client.h"

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

namespace {
// State of one request across all its redirects. It stays on the heap at a fixed address, because
// libcurl is given pointers to the object itself, its error buffer and its form body.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    HttpCallback callback;
    HttpOptions options;
    std::optional<std::string> postBody;
    Bytes body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string url;  // where the request is now, after the redirects followed so far
    int redirects = 0;
    std::chrono::steady_clock::time_point deadline;
};

constexpr int kMaxRedirects = 5;

struct UrlParts {
    std::string scheme, host, port;
};

std::optional<UrlParts> PartsOf(const std::string& url) {
    CURLU* handle = curl_url();
    if (handle == nullptr) return std::nullopt;
    std::optional<UrlParts> parts;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        auto get = [&](CURLUPart part, unsigned flags, std::string& out) {
            char* text = nullptr;
            if (curl_url_get(handle, part, &text, flags) != CURLUE_OK) return false;
            out = text;
            curl_free(text);
            return true;
        };
        // A file: address has no host or port; it is refused by its scheme.
        UrlParts read;
        if (get(CURLUPART_SCHEME, 0, read.scheme)) {
            get(CURLUPART_HOST, 0, read.host);
            get(CURLUPART_PORT, CURLU_DEFAULT_PORT, read.port);
            parts = read;
        }
    }
    curl_url_cleanup(handle);
    return parts;
}

bool ResendsBody(long status) { return status == 307 || status == 308; }

// Clears what the redirect reply left behind; otherwise its body would be put in front of the
// final one and count towards the size cap.
void ResetBody(Transfer& transfer) {
    transfer.body.clear();
    transfer.tooLarge = false;
    transfer.errorBuffer[0] = '\0';
}

// Copies the request handle and callback into the posted task, so the Transfer may be destroyed as
// soon as this returns.
void Deliver(const Transfer& transfer, HttpResult result) {
    engine::MainThreadQueue::Post([request = transfer.request, callback = transfer.callback,
                                   result = std::move(result)]() mutable { request->Finish(std::move(result), callback); });
}

HttpResult Failure(HttpError error, std::string text) {
    HttpResult result;
    result.error = error;
    result.errorText = std::move(text);
    return result;
}

// libcurl calls this on the worker thread for each piece of a body. The cap is tested before
// storing, so the body doesn't grow past maxBodyBytes even when the server announced no length.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (transfer->body.size() + n > transfer->options.maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes libcurl end the transfer
    }
    transfer->body.insert(transfer->body.end(), data, data + n);
    return n;
}

bool IsWebAddress(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        // An address that is nothing but the prefix is refused as well.
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

long RemainingMilliseconds(const Transfer& transfer) {
    using namespace std::chrono;
    // Never below 1, because libcurl reads a timeout of 0 as no limit: a redirect that arrives
    // after the deadline still gets a timeout, of one millisecond.
    return std::max<long>(1, static_cast<long>(duration_cast<milliseconds>(transfer.deadline - steady_clock::now()).count()));
}

// Maps libcurl's outcome to an HttpResult. A completed exchange keeps its body even when the
// status is outside 200 to 299, so a caller can read an error page; in that case the error buffer
// may hold the refusal written by FollowRedirect.
HttpResult ResultOf(CURL* easy, CURLcode code, Transfer& transfer) {
    HttpResult result;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    if (code == CURLE_OK) {
        result.body = std::move(transfer.body);
        if (result.status < 200 || result.status > 299) {
            result.error = HttpError::HttpStatus;
            result.errorText = "HTTP status " + std::to_string(result.status);
            if (transfer.errorBuffer[0]) result.errorText += " (" + std::string(transfer.errorBuffer) + ")";
        }
        return result;
    }
    std::string detail = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
    // Tested first because a stop by WriteBody reaches here as a write error, which would
    // otherwise be reported as Failed.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = HttpError::TooLarge;
        detail = "the reply is larger than the " + std::to_string(transfer.options.maxBodyBytes) + " bytes allowed";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.error = HttpError::Timeout;
    } else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY) {
        result.error = HttpError::CannotConnect;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) {
        result.error = HttpError::BadAddress;
    } else {
        result.error = HttpError::Failed;
    }
    result.errorText = detail;
    return result;
}
}  // namespace

// The worker's thread and what it shares with callers. Callers touch only the two guarded fields
// and curl_multi_wakeup, which libcurl allows from another thread; other work on the multi handle
// belongs to the worker thread while it runs.
struct HttpClient::Worker {
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
    bool stopping = false;                            // guarded by mutex
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running;  // worker thread only
    std::thread thread;

    Worker() {
        static std::once_flag curlReady;
        std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        if (multi == nullptr) throw std::runtime_error("HTTP: cannot start libcurl");
        // Started last, since Run uses the multi handle at once.
        thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            // The order matters: set the flag, wake the poll so the thread sees it without waiting
            // out the second, join, and only then free the multi handle the thread was using.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Submit(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        // A wakeup sent while the worker is not polling makes its next poll return at once, so a
        // transfer queued in between is not left waiting.
        curl_multi_wakeup(multi);
    }

    void Begin(std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            Deliver(*transfer, Failure(HttpError::Failed, "cannot create a transfer"));
            return;
        }
        const HttpOptions& options = transfer->options;
        curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, one at a time, so that each can be checked (FollowRedirect).
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Counts from the deadline set in Start, so time spent in the queue is part of the limit.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, RemainingMilliseconds(*transfer));
        // Ends a transfer early when the server announces a length over the cap; WriteBody covers
        // replies without one.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        if (transfer->postBody) {
            // libcurl keeps this pointer and makes no copy, so postBody must stay unchanged while
            // the request is sent. Setting it also makes the request a POST.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody->c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody->size()));
        }
        curl_multi_add_handle(multi, easy);
        running.emplace(easy, std::move(transfer));
    }

    // Takes a handle out of the multi handle before freeing it, as libcurl requires, and erases
    // the Transfer last because the handle points into it until cleanup.
    void End(CURL* easy, HttpResult result) {
        auto it = running.find(easy);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        if (it == running.end()) return;
        Deliver(*it->second, std::move(result));
        running.erase(it);
    }

    // A 3xx reply with a place to go: starts the same transfer again there and returns true, unless
    // the redirect is refused (then it ends with the reply as it came, a status failure).
    bool FollowRedirect(CURL* easy, Transfer& transfer) {
        long status = 0;
        char* location = nullptr;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
        if (status < 300 || status > 399 || location == nullptr) return false;
        // Copied because the string belongs to the easy handle, which is set up anew below.
        const std::string target = location;
        // With 307 and 308 a form is posted again; after other redirects the body is dropped and
        // the request goes on as a GET.
        const bool resend = transfer.postBody && ResendsBody(status);
        // Five redirects are followed; the sixth finds the count at 5 and is refused.
        std::string refusal = transfer.redirects >= kMaxRedirects
                                  ? "more than " + std::to_string(kMaxRedirects) + " redirects"
                                  : HttpClient::RedirectRefusal(transfer.url, target, resend);
        if (!refusal.empty()) {
            // Stored where ResultOf looks, so the error text reads like "HTTP status 302 (redirect
            // refused: ...)".
            std::snprintf(transfer.errorBuffer, sizeof transfer.errorBuffer, "redirect refused: %s", refusal.c_str());
            return false;
        }
        ++transfer.redirects;
        transfer.url = target;
        ResetBody(transfer);
        // A finished handle starts over only after being removed and added again. It keeps its key
        // in the running map, so the entry stays valid.
        curl_multi_remove_handle(multi, easy);
        curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, RemainingMilliseconds(transfer));
        // Other redirects of a form turn it into a GET, as browsers do.
        if (transfer.postBody && !resend) {
            transfer.postBody.reset();
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        curl_multi_add_handle(multi, easy);
        return true;
    }

    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            bool stop = false;
            {
                std::lock_guard lock(mutex);
                // Takes the whole list under a short lock; starting transfers happens outside it,
                // so callers of Submit are not held up.
                fresh.swap(incoming);
                stop = stopping;
            }
            if (stop) {
                // Requests not yet begun and those under way both report Cancelled, so callers
                // still get a result after a stop.
                for (auto& transfer : fresh) Deliver(*transfer, Failure(HttpError::Cancelled, "the client stopped"));
                while (!running.empty())
                    End(running.begin()->first, Failure(HttpError::Cancelled, "the client stopped"));
                return;
            }
            for (auto& transfer : fresh) Begin(std::move(transfer));
            int active = 0;
            curl_multi_perform(multi, &active);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                // Copied out first: the message is no longer valid once its handle is removed,
                // which both FollowRedirect and End do.
                CURL* easy = message->easy_handle;
                CURLcode code = message->data.result;
                auto it = running.find(easy);
                if (it != running.end() && code == CURLE_OK && FollowRedirect(easy, *it->second)) continue;
                HttpResult result = it != running.end() ? ResultOf(easy, code, *it->second) : HttpResult{};
                End(easy, std::move(result));
            }
            // Sleeps until a socket is ready, a libcurl timer is due, Submit or the destructor
            // wakes it, or a second has passed.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

HttpClient::HttpClient(const Reachability& reachability)
    : reachability_(reachability), worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() { Stop(); }

// Destroying the worker cancels and joins. A second call finds a null pointer and does nothing, so
// the destructor may follow an explicit Stop.
void HttpClient::Stop() { worker_.reset(); }

std::shared_ptr<const HttpRequest> HttpClient::Get(const std::string& url, HttpCallback done, HttpOptions options) {
    return Start(url, std::nullopt, std::move(done), options);
}

std::shared_ptr<const HttpRequest> HttpClient::PostForm(const std::string& url, const FormFields& fields,
                                                        HttpCallback done, HttpOptions options) {
    return Start(url, EncodeForm(fields), std::move(done), options);
}

namespace {

// Names under the reserved .invalid domain never resolve, so they fail here at once: the game's
// own server addresses use it, and a headless run must not wait for the resolver's answer.
bool IsReservedInvalidHost(const std::string& url) {
    std::optional<UrlParts> parts = PartsOf(url);
    if (!parts) return false;
    std::string host = parts->host;
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    // A fully qualified name may end in a dot: "foo.invalid." is matched as "foo.invalid". The
    // suffix includes its leading dot, so "myinvalid" is not caught.
    if (!host.empty() && host.back() == '.') host.pop_back();
    const std::string_view suffix = ".invalid";
    return host == "invalid" || (host.size() > suffix.size() && host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0);
}

}  // namespace

std::shared_ptr<const HttpRequest> HttpClient::Start(const std::string& url, std::optional<std::string> postBody,
                                                     HttpCallback done, HttpOptions options) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<HttpRequest>(url);
    transfer->callback = std::move(done);
    transfer->options = options;
    transfer->postBody = std::move(postBody);
    transfer->url = url;
    transfer->deadline = std::chrono::steady_clock::now() + options.timeLimit;
    // Taken before the Transfer may be moved to the worker. Refusals below go through the same
    // queue as results, so callers handle both in one way.
    std::shared_ptr<const HttpRequest> handle = transfer->request;
    if (options.timeLimit <= std::chrono::milliseconds::zero())
        Deliver(*transfer, Failure(HttpError::Failed, "a request needs a time limit above 0"));
    else if (!IsWebAddress(url))
        Deliver(*transfer, Failure(HttpError::BadAddress, "only http and https addresses are fetched"));
    else if (!reachability_.IsReachable())
        Deliver(*transfer, Failure(HttpError::Offline, "the network is not reachable"));
    else if (IsReservedInvalidHost(url))
        Deliver(*transfer, Failure(HttpError::CannotConnect, "a host of the reserved .invalid domain never resolves"));
    else if (!worker_)
        Deliver(*transfer, Failure(HttpError::Cancelled, "the client stopped"));
    else
        worker_->Submit(std::move(transfer));
    return handle;
}

std::string HttpClient::RedirectRefusal(const std::string& from, const std::string& to, bool resendsBody) {
    std::optional<UrlParts> source = PartsOf(from);
    std::optional<UrlParts> target = PartsOf(to);
    if (!source || !target) return "not a valid address: " + to;
    if (target->scheme != "http" && target->scheme != "https") return "only http and https addresses are fetched";
    if (source->scheme == "https" && target->scheme == "http") return "from https down to plain http";
    if (resendsBody && (source->host != target->host || source->port != target->port))
        return "the form would be sent again to another host (" + target->host + ")";
    return "";
}

std::string HttpClient::EncodeForm(const FormFields& fields) {
    static const char* hex = "0123456789ABCDEF";
    auto encode = [](std::string& out, const std::string& text) {
        for (unsigned char c : text) {
            // Letters, digits and four marks stay as they are, a space becomes '+', and other
            // bytes become two hex digits: "a b&c" gives "a+b%26c".
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out.push_back(static_cast<char>(c));
            } else if (c == ' ') {
                out.push_back('+');
            } else {
                out.push_back('%');
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            }
        }
    };
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each field writes at least its '=', so the body is empty only before the first one, even
        // if that has an empty name.
        if (!body.empty()) body.push_back('&');
        encode(body, name);
        body.push_back('=');
        encode(body, value);
    }
    return body;
}

}  // namespace platform
