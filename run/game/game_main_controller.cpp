/*
 * Takes a run from preloading to disposal. The preload step gathers the library keys the session
 * needs and appends two disk downloads, whose callbacks write the progress floats behind the
 * loading bar. Once the template has loaded, the environment is built under its world root and the
 * HUD is shown; the HUD's play-in event then starts the simulation. Disposal unhooks the HUD
 * first, then drops unfinished downloads, then disposes the environment and last the base class.
 */
#include "run/game/game_main_controller.hpp"

#include <exception>

#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/download_library_handle_to_disk_command.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/commands/sequential_command.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/weapon_size.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/collectable_definition.hpp"
#include "run/definitions/collectable_util.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/environment/environment.hpp"
#include "run/game/game_main_content.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_session.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "ui/run/view_game_controller.hpp"

namespace kvo::zeph {

GameMainController::GameMainController(std::shared_ptr<GameSession> gameSession)
    : AbstractZEPHGameController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {}),
      m_GameSession(std::move(gameSession)) {
    // The flag is static, so it covers the loading phase as well as play; DisposeSelf clears it.
    GameSession::IS_IN_GAME = true;
}

GameMainController::~GameMainController() = default;

// Besides collecting keys, this regenerates the loot table, so a call changes shared state. Keys
// may be empty strings, which PreloadContentHook strips before using them.
std::vector<std::string> GameMainController::RequiredLibrariesForGameSessionVO(
    const GameSession& gameSession) {
    std::vector<std::string> keys = {"LibraryGPCommon", "LibraryGPAudio", "LibraryGPMinionCommon"};
    // Without a character the skin and weapon lookups further down are skipped too, as both ask by
    // character type.
    std::shared_ptr<CharacterDefinition> character =
        gameSession.CharacterSession ? gameSession.CharacterSession->Definition() : nullptr;
    if (character) keys.push_back(character->CharacterAssetLibrary);
    if (gameSession.BossSession) keys.push_back(gameSession.BossSession->BossAssetLibrary());
    if (gameSession.EpisodeSession && gameSession.EpisodeSession->Definition)
        keys.push_back(gameSession.EpisodeSession->Definition->EnvironmentAssetLibrary);

    ZEPHApplication* app = ZEPHApplication::Instance();
    // Null until the user data is initialized; the list then lacks the skin and weapon libraries
    // but is otherwise complete.
    std::shared_ptr<UserData> userData = app && app->UserDataIsInitialized() ? app->UserData() : nullptr;
    const std::shared_ptr<GameDefinition>& content = gameSession.Definition;
    if (userData && content && character) {
        const std::string skinID = userData->GetActiveCharacterSkin(character->Type);
        if (!skinID.empty()) {
            const std::shared_ptr<CharacterSkinDefinition>& skin =
                content->GetCharacterSkinDefinitionByID(skinID);
            // The skin's library comes on top of the character's own, which stays in the list.
            if (skin && !skin->AssetLibrary.empty()) keys.push_back(skin->AssetLibrary);
        }
        // One active weapon skin is looked up per size, so this adds up to three keys; a size with
        // no skin, or an ID without a definition, adds none.
        for (WeaponSize size : {WeaponSize::SMALL, WeaponSize::MEDIUM, WeaponSize::LARGE}) {
            const std::string weaponID = userData->GetActiveWeaponSkin(character->Type, size);
            if (weaponID.empty()) continue;
            const std::shared_ptr<WeaponDefinition>& weapon = content->GetWeaponDefinitionByID(weaponID);
            if (weapon) keys.push_back(weapon->AssetLibrary);
        }
    }
    if (DefinitionContext* context = DefinitionContext::Current(); context && content) {
        // Must come before the table is read, so that the libraries listed belong to the newly
        // generated loot. The table may still be null afterwards, hence the check.
        CollectableUtil::RegenerateCollectableLootTable();
        if (context->CollectableLootTable) {
            for (const CollectableLootEntry& entry : *context->CollectableLootTable)
                if (entry.second) keys.push_back(entry.second->AssetLibrary);
        }
    }
    return keys;
}

// Without a session just the base hook runs. It comes last in either case, when the handle already
// has its keys and both downloads are in the sequence.
void GameMainController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                            velmo::LibraryHandle* libraryHandle) {
    if (m_GameSession) {
        if (libraryHandle) {
            // Content without a library of its own names none.
            std::vector<std::string> keys = RequiredLibrariesForGameSessionVO(*m_GameSession);
            std::erase(keys, std::string());
            libraryHandle->AddLibraries(keys);
        }
        // The HUD and the prompt each get a library handle of their own, separate from the run's.
        // The members are passed by reference because the download callbacks write to them later.
        AddDownload(sequence, "ViewGameControllerLibraryDownload",
                    ViewGameController::RequiredLibrariesForGameSessionVO(*m_GameSession),
                    m_ViewGameControllerAssetsToDownload, m_ViewGameControllerAssetsToDownloadProgress);
        AddDownload(sequence, "PromptGameOverControllerLibraryDownload",
                    PromptGameOverController::RequiredLibrariesForGameSessionVO(*m_GameSession),
                    m_PromptGameOverControllerAssetsToDownload,
                    m_PromptGameOverControllerAssetsToDownloadProgress);
    }
    AbstractZEPHGameController::PreloadContentHook(sequence, libraryHandle);
}

// The callbacks capture handle and progress by reference, so both must outlive the download: pass
// members, not locals.
void GameMainController::AddDownload(velmo::SequentialCommand& sequence, const char* identifier,
                                     const std::vector<std::string>& libraries,
                                     platform::Ref<velmo::LibraryHandle>& handle, float& progress) {
    std::vector<std::string> keys = libraries;
    std::erase(keys, std::string());
    velmo::LibraryHandle* created = velmo::LibraryHandle::Create(identifier, keys);
    // Stored before the callbacks are added, since they reach the library handle through this
    // reference and not through the raw pointer.
    handle = created;
    created->OnDownloadToDiskProgress.add(
        [&handle, &progress](void*, const velmo::EventArgs&) {
            // Once the handle has been reset this finds null and the last progress value stays.
            if (velmo::LibraryHandle* live = handle.get()) progress = live->ProgressDownloadToDisk();
        },
        this);
    auto download = std::make_shared<velmo::DownloadLibraryHandleToDiskCommand>(created);
    download->OnComplete.add(
        [&handle, &progress](void*, const velmo::EventArgs&) {
            // Set outright, so a finished download counts in full even if the last progress event
            // reported less.
            progress = 1.0f;
            velmo::LibraryHandle* live = handle.get();
            // Cleared before Dispose, so that DisposeSelf later finds null and does not dispose
            // the same handle again.
            handle.reset();
            if (live) live->Dispose();
        },
        this);
    sequence.AppendCommand(download);
}

float GameMainController::GetDownloadToDiskProgress() const {
    // The weights add up to 1. With the own download done, the HUD's at half and the prompt's at
    // 0, this gives 0.4 + 0.15 + 0 = 0.55.
    return 0.4f * m_LibraryDownloadToDiskProgress + 0.3f * m_ViewGameControllerAssetsToDownloadProgress +
           0.3f * m_PromptGameOverControllerAssetsToDownloadProgress;
}

float GameMainController::GetLoadingProgress() const {
    // Continuing with 0.55 on disk, a loaded template and nothing in memory yet: 0.1 + 0 + 0.44 =
    // 0.54.
    return 0.1f * m_ContentTemplateLoadProgress + 0.1f * m_LibraryLoadIntoMemoryProgress +
           0.8f * GetDownloadToDiskProgress();
}

void GameMainController::InitAfterTemplateLoadComplete() {
    AbstractZEPHGameController::InitAfterTemplateLoadComplete();
    GameMainContent* content = GetContent<GameMainContent>();
    try {
        // If the constructor throws, the assignment does not happen and m_Environment stays null,
        // which StartRun checks. A missing content component passes a null world root.
        m_Environment = std::make_shared<kvo::zeph::Environment>(
            m_GameSession, content ? content->GameWorldRoot.get() : nullptr);
    } catch (const std::exception& e) {
        // The run cannot be played: nothing of it stays and the player goes back to the menu.
        platform::log::error(std::string("[GameMainController] - Couldn't build the run: ") + e.what());
        // Put off to the next frame so that the exit runs after this method has returned. The
        // lambda captures nothing and looks the application up again, so it does not depend on
        // this controller still existing.
        velmo::UpdateHandle::CallNextFrame([] {
            if (ZEPHApplication* app = ZEPHApplication::Instance()) {
                if (const std::shared_ptr<LoaderGenericController>& loader = app->GenericLoader();
                    loader && loader->IsActive())
                    loader->Hide();
                app->ExitGameToMainMenu();
            }
        });
        // No HUD is created on this path, so no play-in event can start the run.
        return;
    }
    m_ViewGameController = std::make_shared<kvo::zeph::ViewGameController>(m_GameSession);
    // Subscribed before Show, so that a play-in completing during that call is not missed.
    m_ViewGameController->OnPlayInComplete.add(this, &GameMainController::HandleViewGamePlayInComplete);
    if (ZEPHApplication* app = ZEPHApplication::Instance(); app && app->m_ContentManager)
        app->m_ContentManager->Show(m_ViewGameController);
}

void GameMainController::HandleViewGamePlayInComplete(void*, const velmo::EventArgs&) {
    StartRun();
}

void GameMainController::StartRun() {
    // A repeated play-in event must not charge the player twice or start the simulation again. The
    // flag is set before any other work for the same reason.
    if (m_RunStarted || !m_Environment) return;
    m_RunStarted = true;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app) {
        if (std::shared_ptr<UserData> userData = app->UserDataIsInitialized() ? app->UserData() : nullptr) {
            // Each value is read and written back one lower, for example 5 becomes 4. Without
            // initialized user data nothing is deducted and the run still starts.
            userData->SetEnergyAmount(userData->EnergyAmount() - 1);
            userData->SetEnergyDropMatchCooldown(userData->EnergyDropMatchCooldown() - 1);
            userData->SetCollectableDropMatchCooldown(userData->CollectableDropMatchCooldown() - 1);
        }
        if (app->m_TrackingManager && m_GameSession && m_GameSession->EpisodeSession &&
            m_GameSession->EpisodeSession->Definition)
            app->m_TrackingManager->TrackRunStart(m_GameSession->EpisodeSession->Definition->TitleKey);
        if (const std::shared_ptr<LoaderGenericController>& loader = app->GenericLoader();
            loader && loader->IsActive())
            loader->Hide();
    }
    // Outside the application check, so the simulation starts even when there is no application.
    m_Environment->StartSimulation();
}

void GameMainController::DisposeSelf() {
    if (!m_RunStarted) {
        // Left before the HUD played in: nobody else takes the run's loader down, and a screen
        // that shows the loader next would wait for a fade-in that never comes.
        ZEPHApplication* app = ZEPHApplication::Instance();
        if (const std::shared_ptr<LoaderGenericController> loader = app ? app->GenericLoader() : nullptr;
            loader && loader->IsActive())
            loader->Hide();
    }
    // The content manager was handed the HUD as well, so it may outlive this reference; unhooked,
    // a late play-in cannot call into a disposed controller.
    if (m_ViewGameController)
        m_ViewGameController->OnPlayInComplete.remove(this,
                                                      &GameMainController::HandleViewGamePlayInComplete);
    m_ViewGameController = nullptr;
    // Handles are still set here just for downloads that did not complete; the completion callback
    // has cleared the others.
    for (platform::Ref<velmo::LibraryHandle>* handle :
         {&m_ViewGameControllerAssetsToDownload, &m_PromptGameOverControllerAssetsToDownload}) {
        velmo::LibraryHandle* live = handle->get();
        handle->reset();
        if (live) live->Dispose();
    }
    GameSession::IS_IN_GAME = false;
    // Moved to a local first, so the member is already null while Dispose runs and anything asking
    // this controller for its environment gets null.
    std::shared_ptr<kvo::zeph::Environment> environment = std::move(m_Environment);
    m_Environment = nullptr;
    if (environment) environment->Dispose();
    AbstractZEPHGameController::DisposeSelf();
}

// Has to run before a controller loads, since the constructor asks for the template by this same
// ID.
void RegisterRunTemplates(platform::Templates& templates) {
    templates.define(GameMainController::CONTENT_TEMPLATE_ID,
                     [](platform::TemplateContext&, platform::Object& root) {
                         GameMainContent* content = root.add<GameMainContent>();
                         platform::Object* world = platform::createObject("GameWorldRoot", &root.transform());
                         // This is the transform InitAfterTemplateLoadComplete hands to the
                         // environment as the parent of the run's world.
                         content->GameWorldRoot = &world->transform();
                     });
}

}  // namespace kvo::zeph
