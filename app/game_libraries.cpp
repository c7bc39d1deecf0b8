/*
 * Builds the catalogue of assets that ship inside the application and registers the templates that
 * go with it. RegisterGameLibraries reads the framework's processed template library, adds the
 * game's template, material and leftover sprite lookup keys to its common package, and registers
 * it again. It then makes one library with a single internal package for each built-in key,
 * filling it with run assets, sprite lookups and, for the initial audio library, silent cues. The
 * run libraries and the interface templates follow. The framework's built-ins must be registered
 * first, because the starting library is read from them.
 */
#include "app/game_libraries.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/app_data.hpp"
#include "app/changelog/changelog_templates.hpp"
#include "app/consent/consent_templates.hpp"
#include "app/dialogs/dialog_templates.hpp"
#include "app/loader/blocker_controller.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/loader/loader_templates.hpp"
#include "app/preloader/preloader_templates.hpp"
#include "app/run_libraries.hpp"
#include "app/ui_sprite_lookups.hpp"
#include "content/populate_app_data.hpp"
#include "framework/assets/asset_platform.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/library_vo.hpp"
#include "framework/audio/cue_definition.hpp"
#include "framework/project/runtime_path_constants.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/core/resources.hpp"
#include "run/game/game_main_controller.hpp"
#include "run/templates/run_actor_templates.hpp"
#include "ui/menu/ability_upgrade_control.hpp"
#include "ui/menu/card_layout_templates.hpp"
#include "ui/menu/character_button_control.hpp"
#include "ui/menu/character_customization_control.hpp"
#include "ui/menu/character_portrait_ui_model.hpp"
#include "ui/menu/character_select_control.hpp"
#include "ui/menu/character_select_ui_model.hpp"
#include "ui/menu/character_skin_dummy_control.hpp"
#include "ui/menu/character_skin_ui_model_list.hpp"
#include "ui/menu/energy_widget.hpp"
#include "ui/menu/goal_control.hpp"
#include "ui/menu/main_menu_templates.hpp"
#include "ui/menu/menu_character_templates.hpp"
#include "ui/menu/menu_customization_templates.hpp"
#include "ui/menu/menu_prompt_templates.hpp"
#include "ui/menu/modal_rerun_controller.hpp"
#include "ui/menu/rerun_card.hpp"
#include "ui/menu/sync_conflict_templates.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "ui/menu/weapon_size_button_control.hpp"
#include "ui/menu/weapon_skin_dummy_control.hpp"
#include "ui/menu/weapon_skin_ui_model_list.hpp"
#include "ui/run/game_over_card_templates.hpp"
#include "ui/run/modal_pause_controller.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "ui/run/prompt_tutorial_controller.hpp"
#include "ui/run/view_game_controller.hpp"
#include "ui/run/view_game_replay_controller.hpp"
#include "ui/store/in_game_store_templates.hpp"
#include "ui/store/prompt_templates.hpp"
#include "ui/store/store_modal_templates.hpp"

namespace kvo::zeph {

namespace {
// The extended framework library and each interface library use this one package key.
constexpr const char* PACKAGE_KEY = "PackageCommon";

// Gives the path from which the framework's library is read and under which the extended one is
// registered again. The Android folder name is fixed here, and the interface libraries below use
// the same folder, so the two must change together.
std::string ProcessedLibraryPath() {
    return std::string("InitialAssetLibraries/") + velmo::AssetPlatform::ANDROID + "/" +
           velmo::project::RuntimePathConstants::LIBRARY_PROCESSED_TEMPLATES;
}

// Must match an entry of GameBuiltInLibraryKeys. The built-in cues are listed and defined only
// when the loop over those keys reaches this one.
constexpr const char* AUDIO_INITIAL_LIBRARY = "LibraryAudioInitial";

// The sound cues the start-up and the interface play, each with one silent clip of its length.
struct BuiltInCue {
    // Serves as the asset's key, its relative path and the name of the cue.
    std::string Key;
    // Handed unchanged to the clip that is defined for the cue.
    float Length;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<BuiltInCue>& BuiltInCues() {
    static const std::vector<BuiltInCue> cues = {
        {"UIButtonClick.asset", 0.15f},       {"MusicMainMenu.asset", 90.0f},
        {"CountdownTick.asset", 0.3f},        {"UIEpisodeIntro.asset", 1.0f},
        {"MusicGameOverWin.asset", 6.0f},     {"MusicGameOverLose.asset", 5.0f},
        {"EpisodeCardTransition.asset", 1.0f}};
    return cues;
}

}  // namespace

// Registers a factory for a cue with one track. The clip gets a key derived from the cue's, so
// "CountdownTick.asset" with length 0.3 gives a clip named "CountdownTick.asset/clip" of that
// length.
void DefineSilentCue(platform::Resources& resources, const std::string& key, float length) {
    // The key and length are captured by value, so the factory does not depend on the caller's
    // arguments still being alive when it runs.
    resources.defineAsset<velmo::audio::CueDefinition>(key, [key, length] {
        auto cue = std::make_shared<velmo::audio::CueDefinition>();
        cue->setName(key);
        const std::string clip = key + "/clip";
        // The clip has to be defined before the load below asks for it by the same key.
        platform::audio::defineClip(clip, length, clip);
        cue->Tracks.push_back({platform::resources().load<platform::audio::AudioClip>(clip),
                               velmo::audio::CueDefinition::Track::DEFAULT_VOLUME,
                               velmo::audio::CueDefinition::Track::DEFAULT_WEIGHT});
        // Called by hand once the name and the track are in place, so the cue is enabled with its
        // content already set.
        cue->onEnable();
        return cue;
    });
}

// These keys have two uses: each becomes a library of its own, and a sprite lookup whose owner is
// in this list goes into that library. Adding a key here therefore also changes where its lookups
// end up.
const std::vector<std::string>& GameBuiltInLibraryKeys() {
    static const std::vector<std::string> keys = {"LibraryAudioInitial",
                                                  "LibraryAudioCommon",
                                                  "LibraryCoreUIAssets",
                                                  "LibraryMetaGameUIAssets",
                                                  "LibraryAbilityIconsUIAssets",
                                                  "LibraryGoalsUIAssets",
                                                  "LibraryGameLogoUIAssets",
                                                  "LibraryGameTitleScreenUIAssets",
                                                  "LibraryGameOverUIAssets",
                                                  "LibraryStoreIconsUIAssets",
                                                  "LibraryStoreBannerUIAssets",
                                                  "LibraryGenericDialogSpritesAssets",
                                                  "LibraryTutorialUIAssets",
                                                  "LibraryPromptCrossPromoUIAssets",
                                                  "LibraryGameViewUIAssets",
                                                  "LibraryGPCommonUIAssets",
                                                  "LibraryNECUIAssets",
                                                  "LibraryGPCommon",
                                                  "LibraryGPAudio",
                                                  "LibraryGPMinionCommon"};
    return keys;
}

// Names the templates to be listed as assets of the framework's common package. Being listed only
// creates an asset record; the template itself is registered separately. The literals must match
// the IDs used elsewhere letter for letter, as "ErrorGeneric_VProc.template" does with the content
// template ID of the generic dialog's controller.
const std::vector<std::string>& GameBuiltInTemplateKeys() {
    static const std::vector<std::string> keys = {LoaderGenericController::CONTENT_TEMPLATE_ID,
                                                  BlockerController::CONTENT_TEMPLATE_ID,
                                                  "ErrorGeneric_VProc.template",
                                                  "ErrorGenericButtonWhite_VProc.template",
                                                  "ErrorGenericButtonBlack_VProc.template",
                                                  "ErrorAge_VProc.template",
                                                  "ErrorPrivacyConsent_VProc.template",
                                                  "PromptDataPrivacy_VProc.template",
                                                  "Changelog_VProc.template",
                                                  "ViewPreloader_VProc.template",
                                                  "ViewMain_VProc.template",
                                                  "ViewGameReplay_VProc.template",
                                                  "ViewGame_VProc.template",
                                                  "EpisodeIntro_VProc.template",
                                                  "GoalControl_VProc.template",
                                                  "EpisodeCardLayoutCity_VProc.template",
                                                  "EpisodeCardLayoutJunkyard_VProc.template",
                                                  "EpisodeCardLayoutLibrary_VProc.template",
                                                  "EpisodeCardLayoutPirate_VProc.template",
                                                  RerunCard::TEMPLATE_ID,
                                                  ModalRerunController::CONTENT_TEMPLATE_ID,
                                                  ModalPauseController::CONTENT_TEMPLATE_ID,
                                                  "GameMain_VProc.template",
                                                  "GameOverIAPCard_VProc.template",
                                                  "GameOverWinCard_VProc.template",
                                                  "GameOverLoseCard_VProc.template",
                                                  "GameOverNightmareCard_VProc.template",
                                                  "GameOverEarnEnergyCard_VProc.template",
                                                  "GameOverLoginUpsellCard_VProc.template",
                                                  "PromptGameOver_VProc.template",
                                                  "PromptDailyReward_VProc.template",
                                                  "PromptFoundersSkinReward_VProc.template",
                                                  "PromptOskelMessage_VProc.template",
                                                  "PromptCrossPromoKRELL_VProc.template",
                                                  "PromptCrossPromoMerch_VProc.template",
                                                  "PromptMainMenuUnlocks_VProc.template",
                                                  "ModalInGameStore_VProc.template",
                                                  "AdStoreItemCell_VProc.template",
                                                  "IAPStoreItemCell_VProc.template",
                                                  "PermanentUpgradeStoreItemCell_VProc.template",
                                                  "PromptTutorial_VProc.template",
                                                  "CharacterPortrait_VProc.template",
                                                  CharacterPortraitUIModel::TEMPLATE_ID,
                                                  AbilityUpgradeControl::TEMPLATE_ID,
                                                  AbilityUpgradeControl::SELECTION_TEMPLATE_ID,
                                                  CharacterSelectControl::TEMPLATE_ID,
                                                  CharacterButtonControl::TEMPLATE_ID,
                                                  CharacterSelectUIModel::TEMPLATE_ID,
                                                  CharacterCustomizationControl::TEMPLATE_ID,
                                                  CharacterSkinUIModelList::TEMPLATE_ID,
                                                  WeaponSkinUIModelList::TEMPLATE_ID,
                                                  CharacterSkinDummyControl::TEMPLATE_ID,
                                                  WeaponSkinDummyControl::TEMPLATE_ID,
                                                  WeaponSizeButtonControl::TEMPLATE_ID,
                                                  "ModalStore_VProc.template",
                                                  "VuzezEdirHeader_VProc.template",
                                                  "InkHeader_VProc.template",
                                                  "ChestHeader_VProc.template",
                                                  "Grid3XItemsLayout_VProc.template",
                                                  "BackToTopButton_VProc.template",
                                                  "FreeGiftStoreItem_VProc.template",
                                                  "AdInkStoreItem_VProc.template",
                                                  "BannerStoreItem_VProc.template",
                                                  "InkStoreItem_VProc.template",
                                                  "PromptSyncConflict_VProc.template",
                                                  "PromptCredits_VProc.template",
                                                  "CreditsHeaderCell_VProc.template",
                                                  "CreditsSubHeaderCell_VProc.template",
                                                  "PromptStats_VProc.template",
                                                  "StatsCell_VProc.template",
                                                  "StatsDropdown_VProc.template",
                                                  "ModalDropdown_VProc.template",
                                                  "DropdownCell_VProc.template"};
    return keys;
}

// Works in a fixed order: extend the framework's library, sort the sprite lookups by owner,
// register the libraries, then register the templates. The two checks on the framework's library
// throw before anything has been registered.
void RegisterGameLibraries(platform::Resources& resources, platform::Templates& templates) {
    namespace json = platform::codec::json;
    const std::string path = ProcessedLibraryPath();
    // An empty optional means that nothing is stored at this path, which is treated as a wrong
    // start-up order rather than as an empty library.
    std::optional<std::string> text = resources.text(path);
    if (!text)
        throw std::logic_error("[ZEPH] - The game's built-in library needs the framework's built-ins at " +
                               path);
    // Text that is present but cannot be decoded is a separate failure, reported with the
    // decoder's own message.
    auto decoded = json::decode<velmo::LibraryVO>(*text);
    if (!decoded) throw std::runtime_error("[ZEPH] - Couldn't read " + path + ": " + decoded.error().message);
    velmo::LibraryVO library = std::move(*decoded);

    // The framework's package record is kept and extended; a missing one is made.
    std::shared_ptr<velmo::PackageVO>& package = library.Packages[PACKAGE_KEY];
    // A missing entry shows up as a null pointer. Since package is a reference into the library,
    // assigning it here also fills the library's own entry.
    if (!package) {
        package = std::make_shared<velmo::PackageVO>();
        package->Key = PACKAGE_KEY;
        package->PackageLookupID = library.Key + "_" + PACKAGE_KEY;
        package->Type = velmo::AssetPackageTypeEnum::INTERNAL;
    }
    // Adds an asset record unless the key is already there. Framework assets therefore keep their
    // own records, and the key lists passed in below may overlap without harm.
    const auto list = [&package](const std::string& key) {
        if (package->Assets.contains(key)) return;
        auto asset = std::make_shared<velmo::AssetVO>();
        asset->Key = key;
        // The key doubles as the path, so a built-in asset is addressed by the same string in both
        // fields.
        asset->RelativePath = key;
        package->Assets.set(key, asset);
    };
    // The first of several key sources that all go into the same package; when two of them share a
    // key, the earlier record stays.
    for (const std::string& key : GameBuiltInTemplateKeys()) list(key);
    for (const std::string& key : GameOverCardTemplateKeys()) list(key);
    for (const std::string& key : MainMenuTemplateKeys()) list(key);
    // The run's actors and visuals, built for the keys the built-in content names.
    AppData content;
    // The definition has to be populated first, because the run templates, the run library keys
    // and the sprite lookup names are all worked out from it.
    PopulateAppData::Populate(content);
    // This call is given both registries and returns the keys of what it built. Those keys still
    // have to be listed in the package, which the next two loops do.
    const RunActorAssets runAssets =
        RunActorTemplates::Register(*content.GameDefinition, resources, templates);
    for (const std::string& key : runAssets.TemplateKeys) list(key);
    for (const std::string& key : runAssets.MaterialKeys) list(key);
    // Not const, because the sorting of the sprite lookups below adds keys to it before the run
    // libraries are registered.
    RunAssetKeys runLibraries = RunLibraries::Keys(*content.GameDefinition);
    // Each sprite lookup is an asset of the library it names; one of no library the game has stays
    // in memory with the application's own package.
    const UISpriteLookups::NameTable spriteLookups = UISpriteLookups::Names(*content.GameDefinition);
    // Collects lookup keys by owning library until the loop that creates those libraries picks
    // them up.
    std::map<std::string, std::vector<std::string>> builtInLookups;
    const std::vector<std::string>& builtIn = GameBuiltInLibraryKeys();
    // Each lookup goes to exactly one place, and the built-in list is checked first. A lookup
    // owned by "LibraryStoreIconsUIAssets" matches that list and waits in builtInLookups; one
    // owned by a content library joins that library's assets; one matching neither is listed in
    // the common package.
    for (const auto& [key, names] : spriteLookups) {
        const std::string owner = UISpriteLookups::LibraryOf(key);
        if (std::find(builtIn.begin(), builtIn.end(), owner) != builtIn.end())
            builtInLookups[owner].push_back(key);
        else if (std::find(runLibraries.ContentLibraries.begin(), runLibraries.ContentLibraries.end(),
                           owner) != runLibraries.ContentLibraries.end())
            runLibraries.ContentLibraryAssets[owner].push_back(key);
        else
            list(key);
    }
    // The library is moved away here, so every list call has to come before this line.
    velmo::registerBuiltInLibrary(resources, path, std::move(library));

    // The interface's asset libraries ship inside the application: each is one internal package.
    for (const std::string& key : GameBuiltInLibraryKeys()) {
        // A fresh library on each pass, since the previous one has been moved into its
        // registration.
        velmo::LibraryVO uiLibrary;
        uiLibrary.Key = key;
        auto uiPackage = std::make_shared<velmo::PackageVO>();
        uiPackage->Key = PACKAGE_KEY;
        // Library key and package key joined by an underscore, as in
        // "LibraryGPAudio_PackageCommon". The common package above gets its ID in the same form
        // when it has to be made.
        uiPackage->PackageLookupID = key + "_" + PACKAGE_KEY;
        uiPackage->Type = velmo::AssetPackageTypeEnum::INTERNAL;
        // Taken by value so that the sprite lookups can be appended without changing the run
        // libraries' own lists.
        std::vector<std::string> assets = RunLibraries::AssetKeysOf(runLibraries, key);
        // Uses find because a library may own no lookups; in that case the run assets stand alone.
        if (auto lookups = builtInLookups.find(key); lookups != builtInLookups.end())
            assets.insert(assets.end(), lookups->second.begin(), lookups->second.end());
        for (const std::string& asset : assets) {
            auto vo = std::make_shared<velmo::AssetVO>();
            vo->Key = asset;
            vo->RelativePath = asset;
            uiPackage->Assets.set(asset, vo);
        }
        // Listing a cue and defining it happen together, so each cue in the package has a
        // definition behind it and none is defined without being listed.
        if (key == AUDIO_INITIAL_LIBRARY) {
            for (const BuiltInCue& cue : BuiltInCues()) {
                auto asset = std::make_shared<velmo::AssetVO>();
                asset->Key = cue.Key;
                asset->RelativePath = cue.Key;
                uiPackage->Assets.set(cue.Key, asset);
                DefineSilentCue(resources, cue.Key, cue.Length);
            }
        }
        uiLibrary.Packages.set(PACKAGE_KEY, uiPackage);
        // The path differs from the framework library's only in its last part, which is the
        // library's key.
        velmo::registerBuiltInLibrary(
            resources, std::string("InitialAssetLibraries/") + velmo::AssetPlatform::ANDROID + "/" + key,
            std::move(uiLibrary));
    }
    // Must come after the sorting of the sprite lookups, which adds entries to the content
    // libraries, or those entries would be missing from what is registered.
    RunLibraries::Register(runLibraries, resources);
    // From here on only templates are registered, each interface area through its own function. A
    // new template needs its key in one of the lists above as well as its registration; one
    // without the other leaves a record with no template, or a template with no record in the
    // package.
    RegisterLoaderTemplates(templates);
    RegisterDialogTemplates(templates);
    RegisterConsentTemplates(templates);
    RegisterChangelogTemplates(templates);
    RegisterPreloaderTemplates(templates);
    RegisterStoreModalTemplates(templates);
    RegisterInGameStoreTemplates(templates);
    RegisterPromptTemplates(templates);
    RegisterMainMenuTemplates(templates);
    RegisterCharacterPortraitUIModelTemplate(templates);
    RegisterMenuCharacterTemplates(templates);
    RegisterMenuCustomizationTemplates(templates);
    RegisterSyncConflictTemplates(templates);
    RegisterMenuPromptTemplates(templates);
    RegisterReplayTemplates(templates);
    RegisterModalPauseTemplates(templates);
    RegisterTutorialTemplates(templates);
    RegisterRunTemplates(templates);
    RegisterViewGameTemplates(templates);
    RegisterGoalControlTemplate(templates);
    RegisterEnergyWidgetTemplate(templates);
    RegisterCardLayoutTemplates(templates);
    RegisterRerunCardTemplate(templates);
    RegisterModalRerunTemplates(templates);
    // Uses the same name table that was sorted into libraries above, so the lookups registered
    // here are the ones that were given asset records.
    UISpriteLookups::Register(spriteLookups, templates);
    RegisterPromptGameOverTemplates(templates);
    RegisterGameOverCardTemplates(templates);
}

}  // namespace kvo::zeph
