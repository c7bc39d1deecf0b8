/*
 * Logs out a signed-in player who is online and checks that the command works with the
 * application's own loader, sets its title during Execute and leaves it inactive once complete.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/loader/loader_generic_controller.hpp"
#include "player/cloud/logout_current_user_command.hpp"
#include "tests/game/player/cloud/cloud_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

class LogoutLoaderTest : public CloudTest {};

TEST_F(LogoutLoaderTest, SignedInLogoutShowsTheApplicationLoader) {
    setOnline(true);
    installRecord();
    signIn();
    ASSERT_NE(app().GenericLoader(), nullptr);
    auto logout = std::make_shared<LogoutCurrentUserCommand>(false, false);
    // Keeps the command from disposing itself on completion, so its state can still be polled
    // below; the test disposes it instead.
    logout->WillDisposeOnComplete = false;
    logout->Execute();
    EXPECT_EQ(logout->GenericLoader(), app().GenericLoader());
    EXPECT_EQ(app().GenericLoader()->Title(), "LOGOUT");
    ASSERT_TRUE(
        stepUntil([&] { return logout->State() == velmo::CommandStateEnum::COMPLETE; }, 120, "logout ends"));
    EXPECT_FALSE(app().GenericLoader()->IsActive());
    logout->Dispose();
}

}  // namespace
}  // namespace kvo::zeph::test
