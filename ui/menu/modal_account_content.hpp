#pragma once
// The account modal's template references: the glow, the three panels and the two fade groups.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "ui/menu/account_connect_content.hpp"
#include "ui/menu/account_login_content.hpp"
#include "ui/menu/account_register_content.hpp"

namespace kvo::zeph {

class ModalAccountContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::Image> BackgroundGlow;
    platform::Ref<AccountConnectContent> ConnectContent;
    platform::Ref<AccountLoginContent> LoginContent;
    platform::Ref<AccountRegisterContent> RegisterContent;
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
