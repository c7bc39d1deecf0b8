#pragma once
// An empty screen for the group "Gui BLOCKER"; it plays in and out at once.
#include "app/screens/abstract_zeph_controller.hpp"

namespace kvo::zeph {

class BlockerController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui BLOCKER";
    static constexpr const char* CONTENT_TEMPLATE_ID = "Blocker_VProc.template";

    BlockerController();

protected:
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }
};

}  // namespace kvo::zeph
