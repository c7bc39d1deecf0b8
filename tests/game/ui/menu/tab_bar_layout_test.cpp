/*
 * Checks how a tab bar closes the gaps left by inactive tabs: the remaining tabs are spread around
 * the bar's centre and take their looks from the authored ones. Make authors a bar in which tab i
 * carries the number i in its background offset, sprite and mask padding. Each test then calls
 * Build and reads the result back through X and Look, so a look that moved from one tab to another
 * shows up as a changed number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/transform.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/ui/menu/menu_panel_fixture.hpp"
#include "ui/menu/tab_bar_layout.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph::test {
namespace {

using platform::Vec2;

// A bar of authored tabs; each look is told apart by its selected background's left offset and
// sprite and by its mask padding.
class TabBarLayoutTest : public MenuPanelTest {
protected:
    TabBarLayout* bar = nullptr;
    std::vector<platform::ui::RectTransform*> tabs;
    std::vector<std::shared_ptr<platform::render::Sprite>> sprites;

    // Tab i takes xs[i] and active[i], so active needs at least as many entries as xs. The tabs go
    // into m_Tabs in that same order.
    void Make(const std::vector<float>& xs, const std::vector<bool>& active) {
        platform::Object* row = UILayout::Centred("TabBar", *host, Vec2(0.0f, 0.0f), Vec2(1000.0f, 100.0f));
        bar = row->add<TabBarLayout>();
        for (size_t i = 0; i < xs.size(); ++i) {
            const std::string name = "Tab" + std::to_string(i);
            platform::Object* tab = UILayout::Centred(name, *row, Vec2(xs[i], 10.0f), Vec2(180.0f, 100.0f));
            tab->add<platform::ui::RectMask>()->setPadding(platform::Vec4(float(i)));
            // Below a wrapper, so the search has to go deeper than the children.
            platform::Object* wrapper = UILayout::Stretched("Wrapper", *tab);
            platform::Object* background = UILayout::Stretched("SelectedBackground", *wrapper);
            platform::ui::rectOf(*background)->setOffsetMin(Vec2(float(i), 0.0f));
            // Every tab gets a sprite object of its own. The shared pointers stay in sprites so
            // that Look can compare by identity.
            sprites.push_back(platform::render::Sprite::create(
                std::make_shared<platform::render::Texture>(4, 4), platform::Rect(0.0f, 0.0f, 4.0f, 4.0f)));
            background->add<platform::ui::Image>()->setSprite(sprites.back());
            tabs.push_back(platform::ui::rectOf(*tab));
            bar->m_Tabs.push_back({tabs.back(), active[i]});
        }
    }
    // Which authored tab's look the tab now has.
    int Look(size_t tab) {
        // The left offset names the look; the sprite and the padding must then agree with it, so a
        // look copied only in part fails here.
        platform::Transform* background = TabBarLayout::FindDescendant(*tabs[tab], "SelectedBackground");
        const int look = int(static_cast<platform::ui::RectTransform*>(background)->offsetMin().x);
        EXPECT_EQ(background->object().get<platform::ui::Image>()->sprite(), sprites[size_t(look)]);
        EXPECT_EQ(tabs[tab]->object().get<platform::ui::RectMask>()->padding().x, float(look));
        return look;
    }
    float X(size_t tab) { return tabs[tab]->anchoredPosition().x; }
};

TEST_F(TabBarLayoutTest, InactiveTabsDropOutAndTheRestCloseUpAroundTheCentre) {
    Make({-300.0f, -100.0f, 100.0f, 300.0f}, {true, true, false, true});
    bar->Build();
    EXPECT_FALSE(tabs[2]->object().activeSelf());
    // Three tabs remain of four, and the authored step of 200 is kept: they land at -200, 0 and
    // 200 instead of leaving a hole at 100.
    EXPECT_FLOAT_EQ(X(0), -200.0f);
    EXPECT_FLOAT_EQ(X(1), 0.0f);
    EXPECT_FLOAT_EQ(X(3), 200.0f);
    EXPECT_FLOAT_EQ(tabs[3]->anchoredPosition().y, 10.0f);
    EXPECT_EQ(Look(0), 0);
    EXPECT_EQ(Look(1), 1);
    EXPECT_EQ(Look(3), 3);
    // A button inside a tab answers for its tab; anything outside every tab is active.
    platform::Object* button = UILayout::Stretched("Button", tabs[2]->object());
    EXPECT_FALSE(bar->IsTabActive(&button->transform()));
    EXPECT_TRUE(bar->IsTabActive(tabs[1]));
    EXPECT_TRUE(bar->IsTabActive(&host->transform()));
    // Built once: a second call changes nothing.
    tabs[0]->setAnchoredPosition(Vec2(-999.0f, 0.0f));
    bar->Build();
    EXPECT_FLOAT_EQ(X(0), -999.0f);
}

TEST_F(TabBarLayoutTest, ASingleTabSitsAtTheMiddleWithTheFirstLook) {
    Make({-300.0f, -100.0f, 100.0f, 500.0f}, {false, false, true, false});
    bar->Build();
    // The authored tabs span -300 to 500, so the middle is (-300 + 500) / 2 = 100 and not the
    // row's zero.
    EXPECT_FLOAT_EQ(X(2), 100.0f);
    EXPECT_EQ(Look(2), 0);
}

TEST_F(TabBarLayoutTest, MissingTabsAreDroppedAndAnEmptyBarStaysAsAuthored) {
    Make({-100.0f, 100.0f}, {true, true});
    // A default entry has no tab. With it in front m_Tabs holds three entries, and Build must
    // leave the two real ones where they were authored.
    bar->m_Tabs.insert(bar->m_Tabs.begin(), TabBarLayout::TabEntry{});
    bar->Build();
    EXPECT_TRUE(bar->IsBuilt());
    EXPECT_EQ(bar->m_Tabs.size(), 2u);
    EXPECT_FLOAT_EQ(X(0), -100.0f);

    auto* empty =
        UILayout::Centred("EmptyBar", *host, Vec2(0.0f, 0.0f), Vec2(10.0f, 10.0f))->add<TabBarLayout>();
    empty->m_Tabs.push_back({});
    empty->Build();
    // With no real tab left the bar does not count as built, though its empty entry is still
    // removed.
    EXPECT_FALSE(empty->IsBuilt());
    EXPECT_TRUE(empty->m_Tabs.empty());
}

}  // namespace
}  // namespace kvo::zeph::test
