#include "platform/net/curl_transport.hpp"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/net/detail/call_access.hpp"
#include "platform/net/detail/loopback.hpp"

namespace platform::net {

using detail::CallAccess;

struct CurlTransport::Active {
    std::shared_ptr<HttpCall> call;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    bool allowRemote = false;
    bool blocked = false;  // a connection to a remote address was refused
    curl_off_t downloadTotal = 0, uploadNow = 0, uploadTotal = 0;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

using Active = CurlTransport::Active;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("[Platform Net] - libcurl did not initialise");
    });
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto& a = *static_cast<Active*>(user);
    size_t n = size * count;
    std::string line = trimmed(std::string(data, n));
    if (line.rfind("HTTP/", 0) == 0) {
        int status = 0;
        size_t sp = line.find(' ');
        if (sp != std::string::npos) status = std::atoi(line.c_str() + sp + 1);
        CallAccess::resetResponse(*a.call);
        CallAccess::setStatusLine(*a.call, line, status);
    } else if (size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
        CallAccess::addHeader(*a.call, line.substr(0, colon), trimmed(line.substr(colon + 1)));
    }
    return n;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& a = *static_cast<Active*>(user);
    size_t n = size * count;
    Bytes& body = CallAccess::body(*a.call);
    body.insert(body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
    return n;
}

int onProgress(void* user, curl_off_t dlTotal, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow) {
    auto& a = *static_cast<Active*>(user);
    a.downloadTotal = dlTotal;
    a.uploadTotal = ulTotal;
    a.uploadNow = ulNow;
    return 0;
}

curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto& a = *static_cast<Active*>(user);
    if (!a.allowRemote && !detail::isLoopbackAddress(&address->addr)) {
        a.blocked = true;
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype, address->protocol);
}

// Scheme and host of an absolute http(s) URL; an error text when the URL is not one.
std::string parseUrl(const std::string& url, std::string& host) {
    CURLU* u = curl_url();
    std::string error;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        error = "invalid URL: " + url;
    } else {
        char* scheme = nullptr;
        char* h = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &h, 0);
        std::string s = scheme ? scheme : "";
        if (s != "http" && s != "https") error = "unsupported URL scheme: " + url;
        if (h) host = h;
        curl_free(scheme);
        curl_free(h);
    }
    curl_url_cleanup(u);
    return error;
}

bool userGave(const HttpHeaders& headers, const char* name) {
    return headers.has(name);
}

// The request's own headers, then the blanks that stop libcurl from adding its defaults.
curl_slist* buildHeaders(const HttpRequest& r) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : r.headers.fields()) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    if (!userGave(r.headers, "Accept")) list = curl_slist_append(list, "Accept:");
    if (!userGave(r.headers, "Expect")) list = curl_slist_append(list, "Expect:");
    // A multipart form needs the boundary that libcurl writes into its Content-Type.
    if (r.form.empty() && !userGave(r.headers, "Content-Type"))
        list = curl_slist_append(list, "Content-Type:");
    return list;
}

curl_mime* buildForm(CURL* easy, const std::vector<FormPart>& parts) {
    curl_mime* mime = curl_mime_init(easy);
    for (const FormPart& p : parts) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, p.key.c_str());
        curl_mime_data(part, reinterpret_cast<const char*>(p.data.data()), p.data.size());
        if (p.kind == FormPart::Kind::File) {
            curl_mime_filename(part, p.fileName.empty() ? "file" : p.fileName.c_str());
            curl_mime_type(part, p.mimeType.empty() ? "application/octet-stream" : p.mimeType.c_str());
        }
    }
    return mime;
}

void setMethodAndBody(Active& a) {
    const HttpRequest& r = a.call->request();
    CURL* e = a.easy;
    if (!r.form.empty()) {
        a.mime = buildForm(e, r.form);
        curl_easy_setopt(e, CURLOPT_MIMEPOST, a.mime);
        if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        return;
    }
    if (r.method == "GET" && r.body.empty()) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        return;
    }
    if (r.method == "HEAD" && r.body.empty()) {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        return;
    }
    if (!r.body.empty() || r.method == "POST" || r.method == "PUT" || r.method == "PATCH") {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS,
                         r.body.empty() ? "" : reinterpret_cast<const char*>(r.body.data()));
    }
    if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
}

std::string describe(const Active& a, CURLcode code) {
    std::string detail = a.errorText[0] ? std::string(a.errorText) : std::string(curl_easy_strerror(code));
    switch (code) {
        case CURLE_PARTIAL_FILE:
            return "connection closed before the whole body arrived (" + detail + ")";
        case CURLE_GOT_NOTHING:
            return "the server closed the connection without an answer";
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return "connection dropped (" + detail + ")";
        default:
            return detail;
    }
}

}  // namespace

CurlTransport::CurlTransport(bool allowRemoteHosts) : allowRemote_(allowRemoteHosts) {
    initCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("[Platform Net] - curl_multi_init failed");
}

CurlTransport::~CurlTransport() {
    abortActive();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::start(std::shared_ptr<HttpCall> call) {
    const HttpRequest& r = call->request();
    std::string host;
    if (std::string error = parseUrl(r.url, host); !error.empty()) {
        refuse(std::move(call), CallFailure::InvalidRequest, error);
        return;
    }
    bool loopback = detail::isLoopbackHost(host);
    if (!loopback && !allowRemote_) {
        refuse(std::move(call), CallFailure::NetworkDisabled, "network disabled");
        return;
    }
    auto a = std::make_unique<Active>();
    a->call = std::move(call);
    a->allowRemote = allowRemote_;
    a->easy = curl_easy_init();
    if (!a->easy) {
        refuse(std::move(a->call), CallFailure::Transport, "could not create a transfer");
        return;
    }
    CURL* e = a->easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, a.get());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorText);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    if (loopback || !allowRemote_) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    if (r.timeoutSeconds > 0) {
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, long(std::llround(r.timeoutSeconds * 1000.0))));
    }
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, a.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, a.get());
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &onOpenSocket);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, a.get());
    setMethodAndBody(*a);
    a->headers = buildHeaders(r);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, a->headers);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        auto failed = std::move(a->call);
        release(*a);
        refuse(std::move(failed), CallFailure::Transport, "could not start the transfer");
        return;
    }
    active_.push_back(std::move(a));
}

void CurlTransport::release(Active& a) {
    if (a.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), a.easy);
        curl_easy_cleanup(a.easy);
        a.easy = nullptr;
    }
    curl_slist_free_all(a.headers);
    a.headers = nullptr;
    curl_mime_free(a.mime);
    a.mime = nullptr;
}

void CurlTransport::pollActive() {
    auto* multi = static_cast<CURLM*>(multi_);
    // Aborted calls leave before the transfers move on.
    for (auto it = active_.begin(); it != active_.end();) {
        if ((*it)->call->abortRequested()) {
            release(**it);
            CallAccess::fail(*(*it)->call, CallFailure::Aborted, "aborted");
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    if (active_.empty()) return;

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Active* a = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&a));
        if (!a) continue;
        CURLcode code = msg->data.result;
        HttpCall& call = *a->call;
        if (code == CURLE_OK) {
            CallAccess::finish(call);
        } else if (a->blocked) {
            CallAccess::fail(call, CallFailure::NetworkDisabled, "network disabled");
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            CallAccess::fail(call, CallFailure::Timeout, "request timed out (" + describe(*a, code) + ")");
        } else {
            CallAccess::fail(call, CallFailure::Transport, describe(*a, code));
        }
        release(*a);
    }
    for (auto it = active_.begin(); it != active_.end();) {
        Active& a = **it;
        if (a.call->isDone()) {
            it = active_.erase(it);
            continue;
        }
        CallAccess::setProgress(*a.call, uint64_t(std::max<curl_off_t>(0, a.downloadTotal)),
                                uint64_t(std::max<curl_off_t>(0, a.uploadNow)),
                                uint64_t(std::max<curl_off_t>(0, a.uploadTotal)));
        ++it;
    }
}

void CurlTransport::abortActive() {
    for (auto& a : active_) {
        release(*a);
        CallAccess::fail(*a->call, CallFailure::Aborted, "aborted");
    }
    active_.clear();
}

}  // namespace platform::net
