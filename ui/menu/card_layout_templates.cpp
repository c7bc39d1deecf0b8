/*
 * Registers one builder per episode card layout, each of which fills a bare root object with
 * layered art when its template is built. BuildLayout does the shared part first: it sizes the
 * root, adds the layout component and creates the planes, handing them back through a vector. The
 * builder then hangs its own art on those planes by index and stores the rects in the layout's
 * fields. The plane an element is put on decides how far it may drift.
 */
#include "ui/menu/card_layout_templates.hpp"

#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui/menu/episode_card_layout_city.hpp"
#include "ui/menu/episode_card_layout_junkyard.hpp"
#include "ui/menu/episode_card_layout_library.hpp"
#include "ui/menu/episode_card_layout_pirate.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {

namespace ui = platform::ui;

// Also the size of the library card's background, so a change here resizes both.
constexpr platform::Vec2 CARD_SIZE(600.0f, 900.0f);
// From the back to the front: the front layers may drift further.
constexpr float PLANE_MAX_OFFSETS[] = {20.0f, 40.0f, 60.0f};
constexpr int INK_DROP_COUNT = 3;

// The root's rect, the layout, its title and its planes "Plane0" (back) to "Plane2" (front).
template <typename T>
T* BuildLayout(platform::Object& root, std::vector<platform::Object*>& planes) {
    // The result of rectOf is used without a test; this relies on the rect transform factory that
    // Define passes along with each builder.
    ui::rectOf(root)->setSizeDelta(CARD_SIZE);
    auto* layout = root.add<T>();
    // The builders index planes 0 to 2 directly, so PLANE_MAX_OFFSETS must keep at least three
    // entries.
    for (size_t i = 0; i < std::size(PLANE_MAX_OFFSETS); ++i) {
        platform::Object* plane = UILayout::Stretched("Plane" + std::to_string(i), root);
        planes.push_back(plane);
        // The same index gives a plane its name and its drift limit: Plane0 gets 20, Plane1 40 and
        // Plane2 60.
        layout->m_ParallaxPlanes.push_back({ui::rectOf(*plane), PLANE_MAX_OFFSETS[i]});
    }
    platform::Object* title =
        UILayout::Centred("Title", root, platform::Vec2(0.0f, 360.0f), platform::Vec2(500.0f, 120.0f));
    title->add<ui::Text>()->setRaycastTarget(false);
    // The title hangs on the root and gets no entry in m_ParallaxPlanes, so it is not moved along
    // with a plane.
    layout->Title = ui::rectOf(*title);
    return layout;
}

// An art element of the plane, its image taking no presses.
ui::RectTransform* Art(const std::string& name, platform::Object& plane, platform::Vec2 position,
                       platform::Vec2 size = platform::Vec2(200.0f, 200.0f)) {
    // The position is relative to the plane, so the element follows the plane's drift without an
    // entry of its own.
    platform::Object* object = UILayout::Centred(name, plane, position, size);
    object->add<ui::Image>()->setRaycastTarget(false);
    return ui::rectOf(*object);
}

// Gives every card template the same root factory, so no builder has to add a rect transform to
// its root.
void Define(platform::Templates& templates, const std::string& key, platform::TemplateBuilder builder) {
    templates.define(key, std::move(builder), ui::rectTransformFactory());
}

}  // namespace

// The builders capture nothing and keep their plane vector local, so building one card twice
// shares no state between the two.
void RegisterCardLayoutTemplates(platform::Templates& templates) {
    Define(templates, "EpisodeCardLayoutCity_VProc.template",
           [](platform::TemplateContext&, platform::Object& root) {
               std::vector<platform::Object*> planes;
               auto* layout = BuildLayout<EpisodeCardLayoutCity>(root, planes);
               // At 800 wide on a card of 600, the clouds reach 100 past each side, well over the
               // 20 that this plane may drift.
               layout->m_Clouds =
                   Art("Clouds", *planes[0], platform::Vec2(0.0f, 200.0f), platform::Vec2(800.0f));
               layout->m_SearchLight1 = Art("SearchLight1", *planes[1], platform::Vec2(-150.0f, -100.0f));
               layout->m_SearchLight2 = Art("SearchLight2", *planes[1], platform::Vec2(150.0f, -100.0f));
           });
    Define(templates, "EpisodeCardLayoutJunkyard_VProc.template",
           [](platform::TemplateContext&, platform::Object& root) {
               std::vector<platform::Object*> planes;
               auto* layout = BuildLayout<EpisodeCardLayoutJunkyard>(root, planes);
               // Starts left of the middle, unlike the city's clouds, which are centred
               // horizontally.
               layout->m_Clouds =
                   Art("Clouds", *planes[0], platform::Vec2(-300.0f, 250.0f), platform::Vec2(600.0f, 200.0f));
               layout->m_BossLeftArm = Art("BossLeftArm", *planes[2], platform::Vec2(-120.0f, -50.0f));
           });
    Define(
        templates, "EpisodeCardLayoutLibrary_VProc.template",
        [](platform::TemplateContext&, platform::Object& root) {
            std::vector<platform::Object*> planes;
            auto* layout = BuildLayout<EpisodeCardLayoutLibrary>(root, planes);
            layout->m_Background = Art("Background", *planes[0], platform::Vec2(0.0f), CARD_SIZE);
            layout->m_ShelvesBack =
                Art("ShelvesBack", *planes[0], platform::Vec2(0.0f, 100.0f), platform::Vec2(600.0f, 400.0f));
            layout->m_ShelvesFront = Art("ShelvesFront", *planes[1], platform::Vec2(0.0f, -100.0f),
                                         platform::Vec2(600.0f, 400.0f));
            // The drops stand in a row at x = 0, 100 and 200, all at height 300. Their order in
            // m_InkDrops is the order from left to right.
            for (int i = 0; i < INK_DROP_COUNT; ++i)
                layout->m_InkDrops.push_back(Art("InkDrop" + std::to_string(i), *planes[1],
                                                 platform::Vec2(100.0f * i, 300.0f), platform::Vec2(40.0f)));
            layout->m_Bullet =
                Art("Bullet", *planes[2], platform::Vec2(-250.0f, 0.0f), platform::Vec2(80.0f, 40.0f));
            // The tail spans x from -380 to -260 and the bullet from -290 to -210, so they overlap
            // by 30 and show no gap between them. Both must stay on the same plane, or the drift
            // would pull them apart.
            layout->m_BulletTail =
                Art("BulletTail", *planes[2], platform::Vec2(-320.0f, 0.0f), platform::Vec2(120.0f, 30.0f));
            layout->m_NubboLeftArm = Art("NubboLeftArm", *planes[2], platform::Vec2(-80.0f, -200.0f));
            layout->m_NubboRightArm = Art("NubboRightArm", *planes[2], platform::Vec2(80.0f, -200.0f));
        });
    Define(templates, "EpisodeCardLayoutPirate_VProc.template",
           [](platform::TemplateContext&, platform::Object& root) {
               std::vector<platform::Object*> planes;
               auto* layout = BuildLayout<EpisodeCardLayoutPirate>(root, planes);
               layout->m_Water =
                   Art("Water", *planes[0], platform::Vec2(0.0f, -250.0f), platform::Vec2(700.0f, 300.0f));
               layout->m_Ship =
                   Art("Ship", *planes[1], platform::Vec2(0.0f, -100.0f), platform::Vec2(300.0f));
               // The tentacles use the default width of 200, so with centres 220 apart they leave
               // 20 between neighbours.
               layout->m_Tentacle1 = Art("Tentacle1", *planes[2], platform::Vec2(-220.0f, -300.0f));
               layout->m_Tentacle2 = Art("Tentacle2", *planes[2], platform::Vec2(0.0f, -350.0f));
               layout->m_Tentacle3 = Art("Tentacle3", *planes[2], platform::Vec2(220.0f, -300.0f));
           });
}

}  // namespace kvo::zeph
