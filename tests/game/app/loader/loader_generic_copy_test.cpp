/*
 * Creates a loader under the application fixture and checks that it starts with the application's
 * texts, that Show replaces them at once and that they return after Hide.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/loader/loader_generic_controller.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

// The loader's default texts come from the application's copy store.
TEST_F(ZephAppTest, LoaderResetsToTheApplicationsCopy) {
    auto loader = std::make_shared<LoaderGenericController>();
    EXPECT_EQ(loader->Title(), "LOADING");
    EXPECT_EQ(loader->Message(), "Your show will begin shortly");
    loader->Show(LoaderGenericController::LoaderState::SPINNER, "LOGOUT", "Logging you out!");
    EXPECT_EQ(loader->Title(), "LOGOUT");
    loader->Hide();
    // 25 frames outlast the fade-out of about 20, by whose end the texts are reset.
    step(25);
    EXPECT_EQ(loader->Title(), "LOADING");
    EXPECT_EQ(loader->Message(), "Your show will begin shortly");
    loader->Dispose();
}

}  // namespace
}  // namespace kvo::zeph::test
