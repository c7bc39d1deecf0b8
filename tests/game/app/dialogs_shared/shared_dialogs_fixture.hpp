#pragma once
// An application with the built-in content and an installed record, online by default, with helpers
// that press dialog buttons the way the player does and describe a dialog's buttons.
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/locale/locale_manager.hpp"
#include "tests/game/player/data/user_data_test_fixture.hpp"
#include "ui/store/modal_store_controller.hpp"

namespace kvo::zeph::test {

class SharedDialogsTest : public UserDataTest {
protected:
    void SetUp() override {
        UserDataTest::SetUp();
        app().SetUserData(record);
        app().IsConnectedToNetwork = true;
    }

    std::shared_ptr<ErrorGenericController> Dialog(
        const std::string& group = ZEPHApplication::CURRENCY_DIALOG_GROUP) {
        return app().OpenDialog(group);
    }

    // Presses the button once the dialog answers, then lets it close and its callback run.
    void Press(const std::shared_ptr<ErrorGenericController>& dialog, size_t index) {
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog interactive"));
        dialog->PressButton(index);
        ASSERT_TRUE(stepUntil([&] { return dialog->IsDisposed(); }, 120, "dialog closed"));
        step(2);
    }

    std::string Copy(const std::string& key) { return app().m_LocaleManager->GetCopy(key); }
    std::string White(const std::string& key) { return "white " + Copy(key); }
    std::string Black(const std::string& key) { return "black " + Copy(key); }

    // "white <label>" / "black <label>" per button, in order.
    static std::vector<std::string> Buttons(const std::shared_ptr<ErrorGenericController>& dialog) {
        std::vector<std::string> buttons;
        if (!dialog) return buttons;
        for (const auto& button : dialog->DataVO()->Buttons)
            buttons.push_back((button->Type == ErrorGenericButtonType::WHITE ? "white " : "black ") +
                              button->Text);
        return buttons;
    }

    // The store modal shown or about to be shown in "Gui STORE", or null.
    std::shared_ptr<ModalStoreController> Store() {
        velmo::ContentGroup* group = app().GetContentGroup(ModalStoreController::CONTENT_GROUP_ID);
        if (!group) return nullptr;
        if (auto active = std::dynamic_pointer_cast<ModalStoreController>(group->ActiveController()))
            return active;
        return std::dynamic_pointer_cast<ModalStoreController>(group->PendingController());
    }

    // Tickets set to the count (the first read grants the full count first).
    void SetEnergy(int32_t energy) {
        record->EnergyAmount();
        record->SetEnergyAmount(energy);
    }
};

}  // namespace kvo::zeph::test
