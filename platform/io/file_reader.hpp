#pragma once
// A file opened for reading in chunks (hashing large files without loading them whole).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/core/result.hpp"

namespace platform::io {

class FileReader {
public:
    FileReader() = default;
    FileReader(FileReader&& other) noexcept;
    FileReader& operator=(FileReader&& other) noexcept;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // Fills up to into.size() bytes and returns how many; 0 once the end is reached.
    Result<size_t> read(std::span<uint8_t> into);
    bool atEnd() const { return atEnd_; }
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    void close();

private:
    friend class FileSystem;
    FileReader(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    int fd_ = -1;
    std::string path_;
    bool atEnd_ = false;
};

}  // namespace platform::io
