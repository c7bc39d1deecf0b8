#include "platform/net/http_request.hpp"

namespace platform::net {

FormPart FormPart::field(std::string key, std::string text) {
    FormPart p;
    p.kind = Kind::Field;
    p.key = std::move(key);
    p.data.assign(text.begin(), text.end());
    return p;
}

FormPart FormPart::file(std::string key, Bytes data, std::string fileName, std::string mimeType) {
    FormPart p;
    p.kind = Kind::File;
    p.key = std::move(key);
    p.data = std::move(data);
    p.fileName = std::move(fileName);
    p.mimeType = std::move(mimeType);
    return p;
}

HttpRequest HttpRequest::get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::post(std::string url, Bytes body) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.body = std::move(body);
    return r;
}

HttpRequest HttpRequest::post(std::string url, const std::string& body) {
    return post(std::move(url), Bytes(body.begin(), body.end()));
}

}  // namespace platform::net
