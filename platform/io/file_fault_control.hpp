#pragma once
// Tests inject file faults into the current engine's file system. Paths match a prefix when they
// are the prefix itself or lie below it ("/a/b" covers "/a/b" and "/a/b/c", not "/a/bc").
// Faults add up until clear(); they survive in-app restarts.
#include <cstdint>
#include <string>

namespace platform::io {

class FileFaultControl {
public:
    // Reads (whole files, streams, copy sources, listings) under prefix fail.
    static void failReads(const std::string& prefix);
    // Writes under prefix fail before the file is touched.
    static void failWrites(const std::string& prefix);
    // Only bytes more may be written; a write that would pass the limit fails before the file
    // is touched. Deleting files gives no room back.
    static void diskFullAfter(uint64_t bytes);
    // The next write under prefix writes its first keepBytes bytes and then fails, as a crash in
    // the middle of the write would. A plain write leaves the partial file; an atomic write
    // leaves the old file intact.
    static void partialWrite(const std::string& prefix, uint64_t keepBytes);
    // Writes, deletes, moves and new folders under folder fail.
    static void readOnly(const std::string& folder);
    static void clear();
};

}  // namespace platform::io
