#pragma once
// The injected file faults of one file system, shared by the main thread and the workers.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.hpp"

namespace platform::io::detail {

// Lexically normal, '/'-separated, without a trailing separator (except the root itself).
std::string normalizePath(const std::string& path);
// True when path is prefix itself or lies below it (both normalized).
bool isUnder(const std::string& path, const std::string& prefix);

// The outcome of asking to write bytes to a file.
struct WritePlan {
    std::optional<Error> error;  // refused before anything is touched
    bool partial = false;        // write only `keep` bytes, then report failure
    uint64_t keep = 0;
    uint64_t reserved = 0;  // bytes taken from the disk budget
};

class FaultState {
public:
    void failReads(const std::string& prefix);
    void failWrites(const std::string& prefix);
    void diskFullAfter(uint64_t bytes);
    void partialWrite(const std::string& prefix, uint64_t keepBytes);
    void readOnly(const std::string& folder);
    void clear();

    // A fault that applies to reading path, if any.
    std::optional<Error> checkRead(const std::string& path) const;
    // Read-only folders: deletes, moves away, folder creation.
    std::optional<Error> checkModify(const std::string& path) const;
    // Read-only folders and failing writes, without touching the budget (move targets).
    std::optional<Error> checkWriteTarget(const std::string& path) const;
    // A read-only folder at or below path (a recursive delete would reach it).
    std::optional<Error> checkTree(const std::string& path) const;
    // Checks every write fault for a write of size bytes to path; reserves budget and arms a
    // pending partial write (which is used up).
    WritePlan planWrite(const std::string& path, uint64_t size);
    // Gives back budget for bytes that did not stay on disk.
    void refund(uint64_t bytes);

private:
    struct Partial {
        std::string prefix;
        uint64_t keep;
    };
    std::optional<Error> writeTargetLocked(const std::string& norm, const std::string& path) const;

    mutable std::mutex mutex_;
    std::vector<std::string> readFails_;
    std::vector<std::string> writeFails_;
    std::vector<std::string> readOnly_;
    std::vector<Partial> partial_;
    std::optional<uint64_t> budget_;
};

// The error of a failed OS call on path, named by the verb ("read", "write", ...).
Error osError(int err, const char* verb, const std::string& path);

}  // namespace platform::io::detail
