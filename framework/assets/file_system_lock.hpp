#pragma once
// The process-wide file-system lock. AssetManager owns it in name and exposes it as
//
//     static inline std::mutex& FILE_SYSTEM_LOCK = velmo::g_FileSystemLock;
//
// The file commands hold it for the whole of each worker batch; the game's synchronous saves hold
// it on the main thread while they write. Nobody else takes it.
#include <mutex>

namespace velmo {

// A fresh process starts with it unlocked; nothing holds it across an in-app restart, since the
// engine waits for running worker jobs first.
inline std::mutex g_FileSystemLock;

}  // namespace velmo
