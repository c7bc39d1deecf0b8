/*
 * Checks two helpers against a test engine. StageEditorUtil turns a text resource named after an
 * episode into a list of routes, and gives an empty list when the text is null, broken or absent.
 * UIUtil sizes an image from its sprite's rectangle divided by the asset multiplier and copies the
 * sprite's pivot; that multiplier comes from the shared asset manager, so the test sets it before
 * the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_mode_vo.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_templates.hpp"
#include "run/definitions/route_definition.hpp"
#include "util/stage_editor_util.hpp"
#include "util/ui_util.hpp"

namespace kvo::zeph::test {
namespace {

class StageEditorUtilTest : public platform::testkit::EngineTest {};

TEST_F(StageEditorUtilTest, ReadsTheEpisodesRouteList) {
    engine().resources().defineText("CITYStageData", R"([{"ID":"route_city_01"},{"ID":"route_city_02"}])");
    engine().resources().defineText("PIRATEStageData", "not json");
    engine().resources().defineText("JUNKYARDStageData", " null ");
    const auto routes = StageEditorUtil::GetData(EpisodeType::CITY);
    // Stops the test here on a wrong size, since the next line reads the second element.
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[1]->ID, "route_city_02");
    EXPECT_TRUE(StageEditorUtil::GetData(EpisodeType::JUNKYARD).empty());
    // The place of this check matters: it comes after the null text and before the absent and
    // broken ones, so it shows that a null list is accepted without an error.
    EXPECT_TRUE(logs().lines(platform::log::Level::Error).empty());
    EXPECT_TRUE(StageEditorUtil::GetData(EpisodeType::LIBRARY).empty());  // no resource
    EXPECT_TRUE(StageEditorUtil::GetData(EpisodeType::PIRATE).empty());
    EXPECT_TRUE(logs().contains("Failed to load PIRATE data, JSON may be invalid or corrupt.\n"));
    EXPECT_EQ(StageEditorUtil::GetFilePath(EpisodeType::LIBRARY),
              "Assets/AppSource/StageEditor/Resources/LIBRARYStageData.txt");
}

class UIUtilTest : public platform::testkit::EngineTest, public ::testing::WithParamInterface<float> {};

TEST_P(UIUtilTest, TrimmedSpriteKeepsItsPivotAndOnScreenSize) {
    auto mode = std::make_shared<velmo::AssetModeVO>();
    // The multiplier divides the sprite's size: the 120 by 80 rectangle stays 120 by 80 at 1 and
    // becomes 60 by 40 at 2.
    mode->AssetMultiplier = GetParam();
    velmo::AssetManager::Instance()->InitAssetMode(mode);
    auto* image = platform::ui::createUIObject("Countdown")->add<platform::ui::Image>();
    auto texture = std::make_shared<platform::render::Texture>(256, 256);
    image->setSprite(platform::render::Sprite::create(texture, platform::Rect(10, 20, 120, 80),
                                                      platform::Vec2(0.5f, 0.0f)));
    UIUtil::SetTrimmedSpriteSizeAndPivot(image);
    EXPECT_EQ(image->rectTransform()->pivot(), platform::Vec2(0.5f, 0.0f));
    EXPECT_EQ(image->rectTransform()->sizeDelta(), platform::Vec2(120.0f / GetParam(), 80.0f / GetParam()));

    // Without a sprite the call must leave the last size alone and log the message. The null image
    // below logs it again, which makes the count two.
    image->setSprite(nullptr);
    UIUtil::SetTrimmedSpriteSizeAndPivot(image);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), platform::Vec2(120.0f / GetParam(), 80.0f / GetParam()));
    UIUtil::SetTrimmedSpriteSizeAndPivot(nullptr);
    EXPECT_EQ(logs().count("Null image or sprite given"), 2u);
}

// The std::string in one branch makes the whole conditional a std::string, as both results need
// one type.
INSTANTIATE_TEST_SUITE_P(AssetModes, UIUtilTest, ::testing::Values(1.0f, 2.0f),
                         [](const auto& info) { return info.param == 1.0f ? std::string("OneX") : "TwoX"; });

}  // namespace
}  // namespace kvo::zeph::test
