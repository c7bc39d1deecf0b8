#pragma once
// A GET of one address that accepts any answer with a body and keeps its bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/net/rest_service.hpp"

namespace velmo {

class DownloadFileRESTService : public RESTService {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

    static constexpr const char* CLASS_NAME = "Velmo.DownloadFileRESTService";

    // GET, without cache busting; time-outs and attempts keep the service defaults.
    explicit DownloadFileRESTService(const std::string& url);

    // The body of the accepted answer (possibly empty); none before it and after disposal.
    const Bytes& DownloadedBytes() const { return m_DownloadedBytes; }

protected:
    void DisposeSelf() override;
    // Accepts an answer that has a body, an empty one included.
    bool ValidateResponseData(RESTResponseData& data) override;

private:
    Bytes m_DownloadedBytes;
};

}  // namespace velmo
