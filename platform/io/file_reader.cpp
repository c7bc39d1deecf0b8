#include "platform/io/file_reader.hpp"

#include <unistd.h>
#include <cerrno>

#include "platform/io/detail/fault_state.hpp"

namespace platform::io {

FileReader::FileReader(FileReader&& other) noexcept {
    *this = std::move(other);
}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        atEnd_ = other.atEnd_;
        other.fd_ = -1;
    }
    return *this;
}

FileReader::~FileReader() {
    close();
}

void FileReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

Result<size_t> FileReader::read(std::span<uint8_t> into) {
    if (fd_ < 0) return detail::osError(EBADF, "read", path_);
    size_t got = 0;
    while (got < into.size()) {
        ssize_t n = ::read(fd_, into.data() + got, into.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return detail::osError(errno, "read", path_);
        }
        if (n == 0) {
            atEnd_ = true;
            break;
        }
        got += size_t(n);
    }
    return got;
}

}  // namespace platform::io
