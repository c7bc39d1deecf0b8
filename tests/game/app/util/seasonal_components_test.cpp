/*
 * Checks two components that dress up the UI during a seasonal event: one spawns a template, the
 * other replaces sprites. The fixture opens a Winter event that maps "tree" to a template and
 * "logo" to a sprite, and sets the clock inside its window. Components are created and given their
 * keys first, and a single step then lets them look up the event. Moving the clock afterwards
 * shows that a swap is attempted once and not repeated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/ambiance_animations.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_templates.hpp"
#include "tests/game/app/merged_library.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "util/seasonal_event.hpp"
#include "util/seasonal_event_sprite_swapper.hpp"
#include "util/seasonal_event_template_spawner.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;

// No texture is needed because the tests compare pointers; each call returns a separate sprite, so
// authored and seasonal ones can be told apart.
std::shared_ptr<platform::render::Sprite> MakeSprite() {
    return std::make_shared<platform::render::Sprite>(nullptr, platform::Rect(), platform::Vec2(0.5f),
                                                      100.0f);
}

class SeasonalComponentsTest : public ZephAppTest {
protected:
    std::shared_ptr<platform::render::Sprite> seasonalSprite = MakeSprite();
    std::shared_ptr<platform::render::Sprite> authoredSprite = MakeSprite();
    int ambientStarts = 0;

    void registerContent() override {
        ZephAppTest::registerContent();
        // The key has to be in the library as well as among the defined templates, because the
        // event refers to the template by its asset key.
        MergeIntoStartupLibrary(engine().resources(), "LibrarySeasonalTest", {"SeasonalTree_VProc.template"});
        engine().templates().define(
            "SeasonalTree_VProc.template",
            [this](platform::TemplateContext&, platform::Object& root) {
                // An offset that is easy to recognise: it survives when the template is spawned
                // without stretching.
                root.transform().setLocalPosition(platform::Vec3(0.0f, 3.0f, 0.0f));
                // The animations sit on a child and not on the root, so the spawner has to search
                // below the instance to find them.
                platform::Object* child = platform::ui::createUIObject("Sparkle", &root.transform());
                auto* animations = child->add<AmbianceAnimations>();
                animations->animations = {{"Sparkle", 1.0f, [this] { ++ambientStarts; }}};
            },
            platform::ui::rectTransformFactory());
    }

    void SetUp() override {
        ZephAppTest::SetUp();
        auto winter = std::make_shared<SeasonalEvent>();
        winter->_id = "Winter";
        // The window runs from 1 December to 10 January and so crosses the end of the year, where
        // the start month is greater than the end month. 24 December lies inside it.
        winter->_startMonth = 12;
        winter->_startDay = 1;
        winter->_endMonth = 1;
        winter->_endDay = 10;
        winter->seasonalTemplates = {{"tree", "SeasonalTree_VProc.template"}};
        winter->seasonalSprites = {{"logo", seasonalSprite}};
        app().SetSeasonalEvents({winter});
        SetNow(DateTime(2025, 12, 24, 12, 0, 0, 0, DateTimeKind::Utc));
    }

    void SetNow(DateTime utc) { platform::ClockControl(platform::clock()).setUtc(utc); }

    platform::ui::Image* AuthoredImage(platform::Object& parent, const std::string& name) {
        auto* image = platform::ui::createUIObject(name, &parent.transform())->add<platform::ui::Image>();
        image->setSprite(authoredSprite);
        return image;
    }
};

// Three spawners share one frame: a stretched one, one without stretching, and one whose key the
// event does not have.
TEST_F(SeasonalComponentsTest, SpawnerAddsTheOpenEventsTemplateStretchedAndFindsItsAmbiance) {
    platform::Object* holder = platform::ui::createUIObject("Holder");
    auto* spawner = holder->add<SeasonalEventTemplateSpawner>();
    spawner->templateKey = "tree";
    spawner->setRectTransformFullscreen = true;
    auto* plain = platform::ui::createUIObject("Plain")->add<SeasonalEventTemplateSpawner>();
    plain->templateKey = "tree";
    auto* missing = platform::ui::createUIObject("Missing")->add<SeasonalEventTemplateSpawner>();
    missing->templateKey = "snowman";
    step();
    ASSERT_EQ(holder->transform().childCount(), 1);
    platform::Object& instance = holder->transform().child(0)->object();
    platform::ui::RectTransform* rect = platform::ui::rectOf(instance);
    ASSERT_NE(rect, nullptr);
    // Anchors at the two corners with zero offsets make the instance fill its parent exactly,
    // whatever the template had set.
    EXPECT_EQ(rect->anchorMin(), platform::Vec2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), platform::Vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->offsetMin(), platform::Vec2(0.0f, 0.0f));
    EXPECT_EQ(rect->offsetMax(), platform::Vec2(0.0f, 0.0f));
    // Without stretching the template keeps its own placement.
    ASSERT_EQ(plain->transform().childCount(), 1);
    EXPECT_FLOAT_EQ(plain->transform().child(0)->localPosition().y, 3.0f);
    EXPECT_EQ(missing->transform().childCount(), 0);
    // Nothing was spawned here, so there is no ambiance to start; the call must pass without
    // effect, and the count at the end confirms it.
    missing->TriggerAmbianceEffect();

    ASSERT_NE(spawner->ambianceAnimations.get(), nullptr);
    spawner->TriggerAmbianceEffect();
    // The second trigger comes while the first animation is running and is ignored, so the counter
    // stays at 1.
    spawner->TriggerAmbianceEffect();  // still running
    EXPECT_EQ(ambientStarts, 1);
}

TEST_F(SeasonalComponentsTest, SwapperTriesOnceBeforeTheFirstFrameOrOnItsFirstUpdate) {
    platform::Object* root = platform::ui::createUIObject("Root");
    auto* swapper = root->add<SeasonalEventSpriteSwapper>();
    swapper->spriteKey = "logo";
    swapper->image = AuthoredImage(*root, "Main");
    // The empty entry in the list must be skipped without stopping the swap of the others.
    swapper->images = {AuthoredImage(*root, "Second"), nullptr};
    auto* waiting = platform::ui::createUIObject("Waiting")->add<SeasonalEventSpriteSwapper>();
    waiting->spriteKey = "logo";
    // This one makes its attempt in its first update instead of earlier; after one step the result
    // is the same.
    waiting->waitForUpdate = true;
    waiting->image = AuthoredImage(waiting->object(), "Image");
    step();
    EXPECT_EQ(swapper->image->sprite(), seasonalSprite);
    EXPECT_EQ(swapper->images[0]->sprite(), seasonalSprite);
    EXPECT_TRUE(waiting->HasSwapped());
    EXPECT_EQ(waiting->image->sprite(), seasonalSprite);

    // Out of season the authored sprite stays, also once the event opens.
    SetNow(DateTime(2026, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    auto* late = platform::ui::createUIObject("Late")->add<SeasonalEventSpriteSwapper>();
    late->spriteKey = "logo";
    late->image = AuthoredImage(late->object(), "Image");
    step();
    // 2 December is inside the window again, but this swapper used up its single attempt in June
    // and keeps the authored sprite.
    SetNow(DateTime(2026, 12, 2, 0, 0, 0, 0, DateTimeKind::Utc));
    step(3);
    EXPECT_EQ(late->image->sprite(), authoredSprite);
}

}  // namespace
}  // namespace kvo::zeph::test
