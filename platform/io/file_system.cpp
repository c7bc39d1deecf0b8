#include "platform/io/file_system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/io/detail/fault_state.hpp"

namespace platform::io {

namespace fs = std::filesystem;
using detail::osError;

namespace {

constexpr size_t kChunk = 64 * 1024;

// 0 on success, else the errno value.
int writeFd(int fd, const uint8_t* data, size_t n) {
    size_t done = 0;
    while (done < n) {
        ssize_t w = ::write(fd, data + done, n - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += size_t(w);
    }
    return 0;
}

// Stats path (following links); 0 or the errno value.
int statPath(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0 ? 0 : errno;
}

bool anythingAt(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Opens a regular file for reading, non-blocking so that a FIFO in place of a file never stalls
// the open; anything but a regular file is refused. The descriptor, or the error.
Result<int> openRegular(const std::string& path, const char* verb) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return osError(errno, verb, path);
    struct stat st;
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        const int err = !statted ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        const std::string what = std::string(verb) + " (not a regular file)";
        return osError(err, what.c_str(), path);
    }
    return fd;
}

Result<Bytes> readRaw(const std::string& path) {
    auto opened = openRegular(path, "read");
    if (!opened) return opened.error();
    const int fd = opened.value();
    struct stat st;
    if (::fstat(fd, &st) != 0) st.st_size = 0;
    Bytes out;
    out.reserve(size_t(st.st_size));
    uint8_t buf[kChunk];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return osError(err, "read", path);
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

// 0 on success, else the errno value.
int writeRaw(const std::string& path, const uint8_t* data, size_t n) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = writeFd(fd, data, n);
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

Result<void> makeParents(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return {};
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return osError(ec.value(), "create folder", parent.string());
    return {};
}

void syncFolderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::atomic<uint64_t> s_tempCounter{0};

// Creates a new temporary file next to path; returns its descriptor (or -errno) and its name.
int createTemp(const std::string& path, std::string& tempPath) {
    for (;;) {
        tempPath = path + "." + std::to_string(++s_tempCounter) + ".tmp";
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd >= 0 ? fd : -errno;
    }
}

}  // namespace

FileSystem::FileSystem() : faults_(std::make_unique<detail::FaultState>()) {}
FileSystem::~FileSystem() = default;

bool FileSystem::exists(const std::string& path) const {
    struct stat st;
    return statPath(path, st) == 0 && S_ISREG(st.st_mode);
}

bool FileSystem::dirExists(const std::string& path) const {
    struct stat st;
    return statPath(path, st) == 0 && S_ISDIR(st.st_mode);
}

Result<Bytes> FileSystem::readAllBytes(const std::string& path) const {
    if (auto e = faults_->checkRead(path)) return *e;
    return readRaw(path);
}

Result<std::string> FileSystem::readAllText(const std::string& path) const {
    auto bytes = readAllBytes(path);
    if (!bytes) return bytes.error();
    const Bytes& b = bytes.value();
    return std::string(b.begin(), b.end());
}

Result<std::vector<std::string>> FileSystem::readAllLines(const std::string& path) const {
    auto text = readAllText(path);
    if (!text) return text.error();
    const std::string& t = text.value();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\n' && t[i] != '\r') continue;
        lines.emplace_back(t, start, i - start);
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < t.size()) lines.emplace_back(t, start);
    return lines;
}

Result<void> FileSystem::write(const std::string& path, ByteView bytes, bool atomic) {
    detail::WritePlan plan = faults_->planWrite(path, bytes.size());
    if (plan.error) return *plan.error;
    auto fail = [&](Error e) {
        faults_->refund(plan.reserved);
        return Result<void>(std::move(e));
    };
    if (auto r = makeParents(path); !r) return fail(r.error());
    size_t n = plan.partial ? size_t(plan.keep) : bytes.size();

    if (!atomic) {
        if (int err = writeRaw(path, bytes.data(), n)) return fail(osError(err, "write", path));
        if (plan.partial) return osError(EIO, "write", path);  // the partial bytes stay on disk
        return {};
    }

    std::string temp;
    int fd = createTemp(path, temp);
    if (fd < 0) return fail(osError(-fd, "write", path));
    int err = writeFd(fd, bytes.data(), n);
    if (err == 0 && plan.partial) err = EIO;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return fail(osError(err, "write", path));
    }
    syncFolderOf(path);
    return {};
}

Result<void> FileSystem::writeAllBytes(const std::string& path, ByteView bytes) {
    return write(path, bytes, false);
}

Result<void> FileSystem::writeAllText(const std::string& path, std::string_view text) {
    return write(path, ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size()), false);
}

Result<void> FileSystem::writeAllLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return writeAllText(path, text);
}

Result<void> FileSystem::writeAtomic(const std::string& path, ByteView bytes) {
    return write(path, bytes, true);
}

Result<void> FileSystem::deleteFile(const std::string& path) {
    if (auto e = faults_->checkModify(path)) return *e;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return osError(errno, "delete", path);
    return {};
}

Result<void> FileSystem::move(const std::string& from, const std::string& to, bool overwrite) {
    if (auto e = faults_->checkModify(from)) return *e;
    if (auto e = faults_->checkWriteTarget(to)) return *e;
    if (!anythingAt(from)) return osError(ENOENT, "move", from);
    if (detail::normalizePath(from) == detail::normalizePath(to)) return {};
    if (!overwrite && anythingAt(to)) return osError(EEXIST, "move to", to);
    if (auto r = makeParents(to); !r) return r;
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    if (errno != EXDEV) return osError(errno, "move to", to);
    // Another device: copy, then remove the source.
    auto bytes = readRaw(from);
    if (!bytes) return bytes.error();
    if (int err = writeRaw(to, bytes.value().data(), bytes.value().size()))
        return osError(err, "move to", to);
    if (::unlink(from.c_str()) != 0) return osError(errno, "delete", from);
    return {};
}

Result<void> FileSystem::copy(const std::string& from, const std::string& to, bool overwrite) {
    auto bytes = readAllBytes(from);
    if (!bytes) return bytes.error();
    if (!overwrite && anythingAt(to)) return osError(EEXIST, "copy to", to);
    return write(to, bytes.value(), false);
}

Result<void> FileSystem::createDirectories(const std::string& path) {
    if (dirExists(path)) return {};
    if (auto e = faults_->checkModify(path)) return *e;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return osError(ec.value(), "create folder", path);
    return {};
}

Result<void> FileSystem::deleteDirectory(const std::string& path, bool recursive) {
    if (auto e = recursive ? faults_->checkTree(path) : faults_->checkModify(path)) return *e;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return osError(errno, "delete folder", path);
    }
    if (!S_ISDIR(st.st_mode)) return osError(ENOTDIR, "delete folder", path);
    if (!recursive) {
        if (::rmdir(path.c_str()) != 0) return osError(errno, "delete folder", path);
        return {};
    }
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) return osError(ec.value(), "delete folder", path);
    return {};
}

Result<void> FileSystem::deleteEmptyDirectory(const std::string& path) {
    return deleteDirectory(path, false);
}

Result<std::vector<std::string>> FileSystem::enumerate(const std::string& dir, Kind kind,
                                                       bool recursive) const {
    if (auto e = faults_->checkRead(dir)) return *e;
    struct stat st;
    if (int err = statPath(dir, st)) return osError(err, "list", dir);
    if (!S_ISDIR(st.st_mode)) return osError(ENOTDIR, "list", dir);

    std::vector<std::string> out;
    auto take = [&](const fs::directory_entry& entry) {
        std::error_code ec;
        bool wanted = entry.is_directory(ec) ? has(kind, Kind::Dirs)
                                             : entry.is_regular_file(ec) && has(kind, Kind::Files);
        if (wanted) out.push_back(entry.path().string());
    };
    std::error_code ec;
    if (recursive) {
        fs::recursive_directory_iterator it(dir, ec), end;
        for (; !ec && it != end; it.increment(ec)) take(*it);
    } else {
        fs::directory_iterator it(dir, ec), end;
        for (; !ec && it != end; it.increment(ec)) take(*it);
    }
    if (ec) return osError(ec.value(), "list", dir);
    std::sort(out.begin(), out.end());
    return out;
}

Result<uint64_t> FileSystem::fileSize(const std::string& path) const {
    struct stat st;
    if (int err = statPath(path, st)) return osError(err, "read the size of", path);
    if (S_ISDIR(st.st_mode)) return osError(EISDIR, "read the size of", path);
    return uint64_t(st.st_size);
}

Result<FileReader> FileSystem::openRead(const std::string& path) const {
    if (auto e = faults_->checkRead(path)) return *e;
    auto opened = openRegular(path, "open");
    if (!opened) return opened.error();
    return FileReader(opened.value(), path);
}

}  // namespace platform::io
