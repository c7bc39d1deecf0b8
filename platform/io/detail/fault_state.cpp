#include "platform/io/detail/fault_state.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform::io::detail {

std::string normalizePath(const std::string& path) {
    std::string s = std::filesystem::path(path).lexically_normal().generic_string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool isUnder(const std::string& path, const std::string& prefix) {
    if (path.size() < prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    if (path.size() == prefix.size()) return true;
    return prefix.back() == '/' || path[prefix.size()] == '/';
}

Error osError(int err, const char* verb, const std::string& path) {
    ErrorKind kind = err == ENOENT ? ErrorKind::NotFound : ErrorKind::Io;
    return Error{
        kind, err,
        std::string("Could not ") + verb + " \"" + path + "\": " + std::generic_category().message(err)};
}

namespace {
bool anyUnder(const std::vector<std::string>& prefixes, const std::string& norm) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return isUnder(norm, p); });
}
}  // namespace

void FaultState::failReads(const std::string& prefix) {
    std::lock_guard lock(mutex_);
    readFails_.push_back(normalizePath(prefix));
}

void FaultState::failWrites(const std::string& prefix) {
    std::lock_guard lock(mutex_);
    writeFails_.push_back(normalizePath(prefix));
}

void FaultState::diskFullAfter(uint64_t bytes) {
    std::lock_guard lock(mutex_);
    budget_ = bytes;
}

void FaultState::partialWrite(const std::string& prefix, uint64_t keepBytes) {
    std::lock_guard lock(mutex_);
    partial_.push_back(Partial{normalizePath(prefix), keepBytes});
}

void FaultState::readOnly(const std::string& folder) {
    std::lock_guard lock(mutex_);
    readOnly_.push_back(normalizePath(folder));
}

void FaultState::clear() {
    std::lock_guard lock(mutex_);
    readFails_.clear();
    writeFails_.clear();
    readOnly_.clear();
    partial_.clear();
    budget_.reset();
}

std::optional<Error> FaultState::checkRead(const std::string& path) const {
    std::string norm = normalizePath(path);
    std::lock_guard lock(mutex_);
    if (anyUnder(readFails_, norm)) return osError(EIO, "read", path);
    return std::nullopt;
}

std::optional<Error> FaultState::checkModify(const std::string& path) const {
    std::string norm = normalizePath(path);
    std::lock_guard lock(mutex_);
    if (anyUnder(readOnly_, norm)) return osError(EROFS, "change", path);
    return std::nullopt;
}

std::optional<Error> FaultState::writeTargetLocked(const std::string& norm, const std::string& path) const {
    if (anyUnder(readOnly_, norm)) return osError(EROFS, "write", path);
    if (anyUnder(writeFails_, norm)) return osError(EIO, "write", path);
    return std::nullopt;
}

std::optional<Error> FaultState::checkWriteTarget(const std::string& path) const {
    std::string norm = normalizePath(path);
    std::lock_guard lock(mutex_);
    return writeTargetLocked(norm, path);
}

std::optional<Error> FaultState::checkTree(const std::string& path) const {
    std::string norm = normalizePath(path);
    std::lock_guard lock(mutex_);
    for (const std::string& ro : readOnly_) {
        if (isUnder(norm, ro) || isUnder(ro, norm)) return osError(EROFS, "delete", path);
    }
    return std::nullopt;
}

WritePlan FaultState::planWrite(const std::string& path, uint64_t size) {
    std::string norm = normalizePath(path);
    std::lock_guard lock(mutex_);
    WritePlan plan;
    if (auto e = writeTargetLocked(norm, path)) {
        plan.error = std::move(e);
        return plan;
    }
    auto partial = std::find_if(partial_.begin(), partial_.end(),
                                [&](const Partial& p) { return isUnder(norm, p.prefix); });
    if (partial != partial_.end()) {
        plan.partial = true;
        plan.keep = std::min(partial->keep, size);
        partial_.erase(partial);
        if (budget_) {
            // The disk fills up during the interrupted write.
            plan.keep = std::min(plan.keep, *budget_);
            *budget_ -= plan.keep;
            plan.reserved = plan.keep;
        }
        return plan;
    }
    if (budget_) {
        if (size > *budget_) {
            plan.error = osError(ENOSPC, "write", path);
            return plan;
        }
        *budget_ -= size;
        plan.reserved = size;
    }
    return plan;
}

void FaultState::refund(uint64_t bytes) {
    if (bytes == 0) return;
    std::lock_guard lock(mutex_);
    if (budget_) *budget_ += bytes;
}

}  // namespace platform::io::detail
