/*
 * Shows a blocker through the screen fixture's manager, checks that it becomes the active
 * controller of its content group, then clears the group and expects a disposed blocker and an
 * empty group.
 */
#include <gtest/gtest.h>

#include "app/loader/blocker_content.hpp"
#include "app/loader/blocker_controller.hpp"
#include "tests/game/app/screens/screen_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

TEST_F(ScreenTest, BlockerPlaysInAndOutAtOnce) {
    auto blocker = ShowAndWait(std::make_shared<BlockerController>());
    ASSERT_NE(blocker->GetContent<BlockerContent>(), nullptr);
    EXPECT_EQ(manager->GetContentGroup("Gui BLOCKER")->ActiveController(), blocker);
    manager->Clear("Gui BLOCKER");
    EXPECT_TRUE(blocker->IsDisposed());
    EXPECT_EQ(manager->GetContentGroup("Gui BLOCKER")->ActiveController(), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
