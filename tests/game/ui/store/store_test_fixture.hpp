#pragma once
// The running application on the built-in catalogue with an installed player record, and the
// platform's purchase store selling every catalogue product at its reference price in US dollars.
// Dialogs are answered by clicking their buttons.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "platform/base/decimal.hpp"
#include "platform/base/format.hpp"
#include "platform/services/store_control.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/app/dialogs/dialog_test_fixture.hpp"
#include "ui/store/iap_manager.hpp"
#include "ui/store/store_data.hpp"
#include "ui/widgets/error_generic_button.hpp"

namespace kvo::zeph::test {

class StoreTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (HasFatalFailure()) return;
        record = InstallRecord();
    }

    std::shared_ptr<UserData> InstallRecord() {
        auto user = std::make_shared<UserData>();
        user->SetIsUpgradedAccount(true);  // no save prompt after a purchase
        app().SetUserData(user);
        return user;
    }

    StoreData& Catalogue() { return *app().AppData()->Store; }
    std::shared_ptr<IAPStoreItemVO> Item(const std::string& id) {
        return Catalogue().GetIAPStoreItemByID(id);
    }

    // What the store sells: every catalogue product at its reference price.
    std::vector<platform::services::CatalogueEntry> StoreCatalogue() {
        std::vector<platform::services::CatalogueEntry> entries;
        for (const auto& item : Catalogue().IAPStoreItems) {
            const auto cents = int64_t(std::lround(double(item->ReferencePriceUSD) * 100.0));
            platform::base::Decimal price(cents, 2);
            entries.push_back({item->GooglePlayProductID.empty() ? item->ID : item->GooglePlayProductID,
                               {"$" + price.toString(), item->TitleKey, "USD", price},
                               true});
        }
        return entries;
    }

    // Online, and the purchase manager connected with its products (by default the whole
    // catalogue at reference prices).
    IAPManager& StartStore(std::vector<platform::services::CatalogueEntry> entries = {}) {
        platform::services::StoreControl().setCatalogue(entries.empty() ? StoreCatalogue()
                                                                        : std::move(entries));
        app().IsConnectedToNetwork = true;
        if (app().IAPManager) app().IAPManager->Dispose();
        app().IAPManager = std::make_shared<IAPManager>();
        app().IAPManager->Init();
        EXPECT_TRUE(
            stepUntil([&] { return app().IAPManager->IsAvailable(); }, 120, "purchase manager available"));
        return *app().IAPManager;
    }

    platform::services::Product ProductOf(const std::string& id) {
        auto product = app().IAPManager->GetProductByID(id);
        EXPECT_TRUE(product.has_value()) << id;
        return product.value_or(platform::services::Product{});
    }

    // The open dialog of the group once it takes presses; null (with a failure) when none does.
    std::shared_ptr<ErrorGenericController> WaitDialog(
        const std::string& group = ZEPHApplication::DEFAULT_DIALOG_GROUP) {
        std::shared_ptr<ErrorGenericController> dialog;
        stepUntil(
            [&] {
                dialog = app().OpenDialog(group);
                return dialog && dialog->IsInteractive();
            },
            240, "dialog interactive");
        return dialog && dialog->IsInteractive() ? dialog : nullptr;
    }

    // Clicks the dialog's button with that text through the UI driver and lets it close.
    void Answer(const std::shared_ptr<ErrorGenericController>& dialog, const std::string& text) {
        ASSERT_NE(dialog, nullptr);
        for (size_t i = 0; i < dialog->Buttons().size(); ++i) {
            if (dialog->Buttons()[i]->DataVO()->Text != text) continue;
            const auto clicked = ui().click(ButtonPath(*dialog, i));
            ASSERT_TRUE(clicked) << text << ": " << clicked.toString();
            step(60);
            return;
        }
        FAIL() << "no button " << text << " on " << dialog->DataVO()->Header;
    }

    std::shared_ptr<UserData> record;
};

}  // namespace kvo::zeph::test
