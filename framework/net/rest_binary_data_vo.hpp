#pragma once
// One data part of a REST service's form: field name, bytes, file name and MIME type.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velmo {

class RESTBinaryDataVO {
public:
    RESTBinaryDataVO(std::string key, std::vector<uint8_t> data, std::string fileName, std::string mimeType)
        : Key(std::move(key)),
          Data(std::move(data)),
          FileName(std::move(fileName)),
          MimeType(std::move(mimeType)) {}

    std::string Key;
    std::vector<uint8_t> Data;
    std::string FileName;
    std::string MimeType;
};

}  // namespace velmo
