#include "framework/net/download_file_rest_service.hpp"

namespace velmo {

DownloadFileRESTService::DownloadFileRESTService(const std::string& url) : RESTService(CLASS_NAME) {
    SetURL(url);
    SetRequestMethod(RESTRequestMethod::GET);
    SetShouldUseCacheBusting(false);
}

bool DownloadFileRESTService::ValidateResponseData(RESTResponseData& data) {
    if (!data.HasBytes()) return false;
    m_DownloadedBytes = std::make_shared<const std::vector<uint8_t>>(data.Bytes());
    return true;
}

void DownloadFileRESTService::DisposeSelf() {
    m_DownloadedBytes.reset();
    RESTService::DisposeSelf();
}

}  // namespace velmo
