#pragma once
// The application with an installed player record, the interface cues "UIButtonClick.asset",
// "UIScroll.asset" and "Upgrade.asset", and a sprite library "LibraryWidgetTestSprites" (loaded on
// request) whose three lookups hold the round-button, run-HUD and ability-icon sprites. Widgets are
// built under an overlay canvas "WidgetCanvas" and pressed through the UI driver.
#include <memory>
#include <string>
#include <vector>

#include "app/audio_group.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/audio/cue_definition.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_control.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"
#include "tests/game/app/merged_library.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

class WidgetTest : public ZephAppTest {
protected:
    static constexpr const char* SPRITE_LIBRARY = "LibraryWidgetTestSprites";

    // One play of a cue: its group as the adapter reported it when the play was seen.
    struct Play {
        std::string cue;
        int group;
        bool operator==(const Play&) const = default;
    };

    void registerContent() override {
        ZephAppTest::registerContent();
        platform::Resources& resources = engine().resources();
        const std::vector<std::string> cues = {"UIButtonClick.asset", "UIScroll.asset", "Upgrade.asset"};
        for (const std::string& key : cues) {
            // Long enough that a cue's adapter still holds its group when a test reads the plays.
            const float length = key == "UIScroll.asset" ? 30.0f : 0.5f;
            resources.defineAsset<velmo::audio::CueDefinition>(key, [key, length] {
                auto cue = std::make_shared<velmo::audio::CueDefinition>();
                cue->setName(key);
                const std::string clip = key + "/widget";
                platform::audio::defineClip(clip, length, clip);
                cue->Tracks.push_back({platform::resources().load<platform::audio::AudioClip>(clip),
                                       velmo::audio::CueDefinition::Track::DEFAULT_VOLUME,
                                       velmo::audio::CueDefinition::Track::DEFAULT_WEIGHT});
                cue->onEnable();
                return cue;
            });
        }
        MergeIntoStartupLibrary(resources, "LibraryWidgetTestAudio", cues);

        const std::vector<std::pair<std::string, std::vector<std::string>>> lookups = {
            {"LibraryMetaGameUIAssets_VUSpriteLookup.template",
             {"ButtonRound", "ButtonRoundEmpty", "ButtonRoundSelected"}},
            {"LibraryGameViewUIAssets_VUSpriteLookup.template",
             {"ButtonRoundHighlightBlack", "ButtonRoundSimpleBlack", "ButtonRoundDisabledBlack"}},
            {"LibraryAbilityIconsUIAssets_VUSpriteLookup.template", AbilityIconNames()},
        };
        std::vector<std::pair<std::string, std::string>> lookupAssets;
        for (const auto& [key, names] : lookups) {
            lookupAssets.emplace_back(key, key);
            engine().templates().define(key,
                                        [this, names](platform::TemplateContext&, platform::Object& root) {
                                            auto* lookup = root.add<velmo::SpriteAtlasLookup>();
                                            for (const std::string& name : names)
                                                lookup->AddSpriteByName(name, SpriteNamed(name));
                                        });
        }
        velmo::registerBuiltInLibrary(
            resources, std::string("InitialAssetLibraries/ANDROID/") + SPRITE_LIBRARY,
            *velmo::test::MakeLibrary(
                SPRITE_LIBRARY, {velmo::test::MakePackage(SPRITE_LIBRARY, "PackageCommon", lookupAssets)}));
    }

    void SetUp() override {
        ZephAppTest::SetUp();
        if (HasFatalFailure()) return;
        record = std::make_shared<UserData>();
        app().SetUserData(record);
        if (app().m_SaveManager) app().m_SaveManager->Dispose();
        app().m_SaveManager = std::make_shared<SaveManager>();
        canvas = platform::ui::createUIObject("WidgetCanvas");
        canvas->add<platform::ui::Canvas>()->setSortingOrder(1000);
        m_AudioMark = platform::audio::AudioControl::log().size();
    }

    // The built-in content's ability icon names.
    std::vector<std::string> AbilityIconNames();

    void LoadSprites() {
        velmo::LibraryHandle::Create("WidgetTestSprites", {SPRITE_LIBRARY})->LoadIntoMemory();
        step();
    }

    // One sprite per name, made once, so that tests compare pointers.
    std::shared_ptr<platform::render::Sprite> SpriteNamed(const std::string& name) {
        for (const auto& [n, sprite] : m_Sprites)
            if (n == name) return sprite;
        auto sprite = platform::render::Sprite::create(nullptr, platform::Rect(0.0f, 0.0f, 64.0f, 64.0f));
        m_Sprites.emplace_back(name, sprite);
        return sprite;
    }
    // The name of a sprite made by SpriteNamed, or "" (also for none).
    std::string NameOf(const std::shared_ptr<platform::render::Sprite>& sprite) const {
        for (const auto& [n, s] : m_Sprites)
            if (s == sprite && sprite) return n;
        return "";
    }

    // A UI object under the canvas (or the parent), with a rect of the size.
    platform::Object* UIObject(const std::string& name, platform::Object* parent = nullptr,
                               platform::Vec2 size = platform::Vec2(200.0f, 100.0f)) {
        platform::Object* object =
            platform::ui::createUIObject(name, &(parent ? parent : canvas)->transform());
        platform::ui::rectOf(*object)->setSizeDelta(size);
        return object;
    }

    // Plays of the interface cues since the last call (or the start), with their groups.
    std::vector<Play> Plays() {
        std::vector<Play> plays;
        const auto& log = platform::audio::AudioControl::log();
        for (size_t i = m_AudioMark; i < log.size(); ++i) {
            const platform::audio::AudioLogEntry& entry = log[i];
            if (entry.kind != platform::audio::AudioLogKind::Play &&
                entry.kind != platform::audio::AudioLogKind::PlayOnce)
                continue;
            const size_t end = entry.clip.find("/widget");
            if (end == std::string::npos) continue;
            int group = -1;
            if (platform::Object* source = platform::findByPath(entry.object))
                if (auto* adapter = source->get<velmo::engine_audio::EngineAudioSourceAdapter>())
                    group = adapter->AudioGroupID();
            plays.push_back({entry.clip.substr(0, end), group});
        }
        m_AudioMark = log.size();
        return plays;
    }

    static constexpr int UI = int(AudioGroup::UI);
    static constexpr int SFX = int(AudioGroup::SFX);

    std::shared_ptr<UserData> record;
    platform::Object* canvas = nullptr;

private:
    std::vector<std::pair<std::string, std::shared_ptr<platform::render::Sprite>>> m_Sprites;
    size_t m_AudioMark = 0;
};

inline std::vector<std::string> WidgetTest::AbilityIconNames() {
    return {"AbilityMagnet", "AbilityShield", "AbilityBomb", "AbilityDaze", "AbilityFortune", "AbilityHeal"};
}

}  // namespace kvo::zeph::test
