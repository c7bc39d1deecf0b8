/*
 * Completes from the device-id update's callback, which holds the command weakly so that a late
 * call after its end does nothing.
 */
#include "app/commands/update_device_id_data_command.hpp"

#include <memory>

#include "player/data/device_id_util.hpp"

namespace kvo::zeph {

void UpdateDeviceIDDataCommand::ExecuteActual() {
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    DeviceIDUtil::UpdateData([this, weak] {
        auto self = weak.lock();
        if (!self || IsDisposed()) return;
        CompleteCommand();
    });
}

}  // namespace kvo::zeph
