#pragma once
// What one HTTP call sends.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/http_headers.hpp"

namespace platform::net {

using Bytes = std::vector<uint8_t>;

// One part of a multipart form: a plain field, or a file with a name and a MIME type.
struct FormPart {
    enum class Kind { Field, File };
    Kind kind = Kind::Field;
    std::string key;
    Bytes data;
    std::string fileName;  // files only
    std::string mimeType;  // files only; empty lets the form pick "application/octet-stream"

    static FormPart field(std::string key, std::string text);
    static FormPart file(std::string key, Bytes data, std::string fileName, std::string mimeType);
};

enum class Priority { Low, Normal, High };

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // Sent exactly as given, in this order; the client adds none of its own.
    HttpHeaders headers;
    // Raw body; a request carries either a body or form parts, not both.
    Bytes body;
    // Non-empty: the body is a multipart form built from these parts.
    std::vector<FormPart> form;
    // Real seconds for the whole call; 0 means no limit.
    double timeoutSeconds = 0;
    // Kept for callers; the transports start calls in the order they are sent.
    Priority priority = Priority::Normal;

    static HttpRequest get(std::string url);
    static HttpRequest post(std::string url, Bytes body);
    static HttpRequest post(std::string url, const std::string& body);
};

}  // namespace platform::net
