#pragma once
// The permissions of one answer, in the order of the answer.
#include <utility>
#include <vector>

#include "framework/android/android_permission.hpp"
#include "framework/core/event_handler_extensions.hpp"

namespace velmo::android::permissions {

class AndroidOSPermissionsEventArgs : public EventArgs {
public:
    AndroidOSPermissionsEventArgs() = default;
    explicit AndroidOSPermissionsEventArgs(std::vector<AndroidPermission> permissions)
        : Permissions(std::move(permissions)) {}

    std::vector<AndroidPermission> Permissions;
};

}  // namespace velmo::android::permissions
