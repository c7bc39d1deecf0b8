#pragma once
// The arguments of AssetManager::OnLibraryError: the library handle that failed.
#include "framework/core/event_handler_extensions.hpp"

namespace velmo {

class LibraryHandle;

class LibraryHandleErrorEventArgs : public EventArgs {
public:
    explicit LibraryHandleErrorEventArgs(velmo::LibraryHandle* libraryHandle)
        : LibraryHandle(libraryHandle) {}

    // Valid during the raise; keep a platform::Ref to hold on to it.
    velmo::LibraryHandle* LibraryHandle;
};

}  // namespace velmo
