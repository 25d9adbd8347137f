/*
 * Runs HTTP requests on libcurl's multi interface without blocking the frame. Start checks a
 * request, sets up a Transfer and hands the caller a shared HttpRequest; Poll moves the transfers
 * on, the callbacks fill in headers and body, and Finish records the outcome and sets done. Fetch
 * drives the same path in a loop on a client of its own for callers that want to wait. Failures
 * are reported in the request's error text, not thrown.
 */
#include "platform/HttpClient.h"

#include "platform/Settings.h"

#include "engine/runtime/FrameService.h"

#include <cctype>
#include <curl/curl.h>
#include <mutex>

namespace Platform {

// The libcurl side of one running request.
struct HttpClient::Transfer {
    // Shared with the caller. Poll reads the reference count to learn whether the caller still
    // wants the result.
    std::shared_ptr<HttpRequest> request;
    std::optional<std::size_t> maxBodyBytes;
    // Set by OnBody so that Finish can tell this case from other write errors, as libcurl reports
    // both alike.
    bool bodyTooLarge = false;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // libcurl keeps a pointer to this text and to errorText instead of copying them, so they live
    // here, as long as the transfer does.
    std::string formBody;
    char errorText[CURL_ERROR_SIZE] = {};

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list. It must already
        // have been removed from the multi handle.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
};

namespace {

std::unique_ptr<HttpClient> shared;

// The frame polls the shared client, whichever one it is at the time.
struct SharedClientPolling final : Engine::FrameService {
    void RunFrame() override {
        // After ResetShared there is no client and the frame's call does nothing.
        if (shared) shared->Poll();
    }
};
SharedClientPolling sharedPolling;

void InitialiseCurlOnce() {
    static std::once_flag once;
    // libcurl's global set-up must come before its other calls and isn't safe to run from several
    // threads at once in all builds.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Gives a request that is refused early the same form as a finished one, so callers need just one
// way to check for errors.
std::shared_ptr<const HttpRequest> Failed(std::string error) {
    auto request = std::make_shared<HttpRequest>();
    request->done = true;
    request->error = std::move(error);
    return request;
}

// The scheme of an address in lower case, empty when it has none.
std::string SchemeOf(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos) return "";
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// A line break inside a name or value would end the header and let the rest pass as a further
// header line.
bool HasLineBreak(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers)
        if ((name + value).find_first_of("\r\n") != std::string::npos) return true;
    return false;
}

std::string Escaped(CURL* easy, const std::string& text) {
    // With a length of 0 libcurl measures the text itself, which still gives an empty result for
    // an empty string.
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

std::string Trimmed(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return "";
    auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

} // namespace

HttpClient::HttpClient(HttpTimeouts t) : timeouts(t) {
    InitialiseCurlOnce();
    multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [easy, transfer] : running) {
        // Each handle leaves the multi handle before its Transfer is destroyed, and the multi
        // handle is cleaned up last. Callers still holding a request see it done with an error
        // instead of waiting forever.
        curl_multi_remove_handle(multi, easy);
        transfer->request->done = true;
        transfer->request->error = "Request aborted";
    }
    running.clear();
    curl_multi_cleanup(multi);
}

HttpClient& HttpClient::Shared() {
    if (!shared) {
        Engine::FrameServices::Attach(Engine::FrameSlot::HttpPolling, sharedPolling);
        const Settings& settings = Settings::Current();
        // The timeouts are read when the client is made, so changed settings have no effect on it
        // until ResetShared and the next Shared.
        shared = std::make_unique<HttpClient>(
            HttpTimeouts{std::chrono::seconds(settings.Integer("HttpConnectTimeoutSeconds")),
                         std::chrono::seconds(settings.Integer("HttpTotalTimeoutSeconds"))});
    }
    return *shared;
}

void HttpClient::ResetShared() { shared.reset(); }

std::shared_ptr<const HttpRequest> HttpClient::Get(std::string url, HttpHeaders headers) {
    return Start({HttpMethod::Get, std::move(url), std::move(headers), {}, {}});
}

std::shared_ptr<const HttpRequest> HttpClient::Head(std::string url, HttpHeaders headers) {
    return Start({HttpMethod::Head, std::move(url), std::move(headers), {}, {}});
}

std::shared_ptr<const HttpRequest> HttpClient::PostForm(std::string url, HttpHeaders form, HttpHeaders headers) {
    // Form and headers have the same type but stand in the opposite order in the spec; swapping
    // them by mistake would still compile.
    return Start({HttpMethod::Post, std::move(url), std::move(headers), std::move(form), {}});
}

std::shared_ptr<const HttpRequest> HttpClient::Start(HttpRequestSpec spec) {
    // Error texts never quote the address: its path often carries a project token.
    // Only these two schemes are spoken; anything else is refused before a connection is made.
    if (std::string scheme = SchemeOf(spec.url); scheme != "http" && scheme != "https")
        return Failed(scheme.empty() ? "cannot request an address without a scheme: only http and https are supported"
                                     : "cannot request a '" + scheme + "' address: only http and https are supported");
    if (HasLineBreak(spec.headers)) return Failed("cannot send a request header that contains a line break");

    // Owns the handle and the lists from here on, so an early return below releases them.
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<HttpRequest>();
    transfer->maxBodyBytes = spec.maxBodyBytes;
    CURL* easy = transfer->easy = curl_easy_init();
    if (!easy) return Failed("the HTTP library could not start a request");

    // libcurl copies this string, so spec may go away when Start returns.
    curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, as the check above sees only the first address.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());

    for (const auto& [name, value] : spec.headers)
        transfer->headerList = curl_slist_append(transfer->headerList, (name + ": " + value).c_str());
    if (spec.method == HttpMethod::Head) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (spec.method == HttpMethod::Post) {
        for (const auto& [name, value] : spec.form) {
            if (!transfer->formBody.empty()) transfer->formBody += '&';
            // Names and values are escaped before being joined: a = "1 2" and b = "x&y" give
            // "a=1%202&b=x%26y".
            transfer->formBody += Escaped(easy, name) + '=' + Escaped(easy, value);
        }
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->formBody.size()));
        // Only the pointer is kept, so formBody must be complete by now and not change afterwards.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->formBody.c_str());
        // Servers that do not answer 100-continue would stall the upload for a second.
        transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
    }
    // Set after the last append, because the first append to an empty list is what creates its
    // head.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    // Taken before the transfer is moved away. This second reference is also what keeps Poll from
    // dropping the request as abandoned.
    std::shared_ptr<const HttpRequest> handle = transfer->request;
    if (CURLMcode code = curl_multi_add_handle(multi, easy); code != CURLM_OK)
        return Failed(std::string("the HTTP library could not start a request: ") + curl_multi_strerror(code));
    running.emplace(easy, std::move(transfer));
    return handle;
}

// Drops abandoned requests first, then lets libcurl work, then collects what has finished. Nothing
// moves between calls, so a client has to be polled until its requests are done.
void HttpClient::Poll() {
    for (auto it = running.begin(); it != running.end();) {
        // A count of 1 means the Transfer holds the last reference. Letting go of the handle is
        // thus how a caller cancels a request.
        if (it->second->request.use_count() == 1) { // released by its caller
            curl_multi_remove_handle(multi, it->first);
            it = running.erase(it);
        } else {
            ++it;
        }
    }
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
}

void HttpClient::Wait(std::chrono::milliseconds atMost) {
    // Returns sooner when there is network activity. It moves no data itself; the next Poll does.
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(atMost.count()), nullptr);
}

void HttpClient::Finish(void* easy, int curlCode) {
    auto found = running.find(easy);
    if (found == running.end()) return;
    Transfer& transfer = *found->second;
    HttpRequest& request = *transfer.request;
    auto code = static_cast<CURLcode>(curlCode);
    // Read whatever the outcome, so status may be set beside an error. A reply such as 404 is no
    // error to libcurl here: error stays empty and the caller must look at status.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &request.status);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        request.error = HttpRequest::TimeoutError;
    } else if (transfer.bodyTooLarge) {
        request.error = "the reply is larger than " + std::to_string(*transfer.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        request.error = curl_easy_strerror(code);
        if (transfer.errorText[0] != '\0') request.error += std::string(": ") + transfer.errorText;
    }
    request.done = true;
    curl_multi_remove_handle(multi, easy);
    // Destroys the Transfer, so the references taken above are dead after this line. The request
    // lives on with its caller.
    running.erase(found);
}

HttpRequest HttpClient::Fetch(HttpRequestSpec spec, std::chrono::milliseconds timeout) {
    // A separate client leaves the shared one's transfers alone. The one limit serves for
    // connecting and for the whole request.
    HttpClient client({timeout, timeout});
    std::shared_ptr<const HttpRequest> request = client.Start(std::move(spec));
    while (!request->done) {
        client.Poll();
        // The 100 ms only bound one wait; the request's own timeout is what ends the loop when a
        // server stays silent.
        if (!request->done) client.Wait(std::chrono::milliseconds(100));
    }
    return *request;
}

HttpRequest HttpClient::BlockingGet(std::string url, std::chrono::milliseconds timeout) {
    return Fetch({HttpMethod::Get, std::move(url), {}, {}, {}}, timeout);
}

HttpRequest HttpClient::BlockingHead(std::string url, std::chrono::milliseconds timeout) {
    return Fetch({HttpMethod::Head, std::move(url), {}, {}, {}}, timeout);
}

std::size_t HttpClient::Transfer::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    std::string& body = transfer.request->body;
    // The chunk is counted before it is stored: with a limit of 10 and 8 bytes held, a chunk of 4
    // would make 12 and is refused, leaving the 8. Reaching the limit exactly is allowed.
    if (transfer.maxBodyBytes && body.size() + bytes > *transfer.maxBodyBytes) {
        transfer.bodyTooLarge = true;
        return 0; // makes libcurl end the transfer
    }
    body.append(data, bytes);
    return bytes;
}

std::size_t HttpClient::Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    HttpHeaders& headers = transfer.request->responseHeaders;
    if (line.starts_with("HTTP/")) {
        headers.clear(); // a new reply after a redirect or a 100-continue
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
    // libcurl takes a count other than the one it passed as a failure, so skipped lines report
    // their full length too.
    return bytes;
}

} // namespace Platform
