/*
 * Renders character portraits to PNG files, records in JSON which skin each character's files
 * show, and hands the files back as textures or sprites. CreatePortraits opens an entry per
 * character; the renderer's events fill its image table, then the images are saved, then the
 * record, and Finish runs the callbacks, drops the entry and starts a request that waited. A
 * render timeout reaches Finish without saving. HasPortraits compares the record with the active
 * skin, so LoadSkinData has to come first, as it does in CreateAllMissingPortraits.
 */
#include "util/character_portrait_util.hpp"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <utility>

#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/caching/load_from_disk_command.hpp"
#include "framework/caching/save_to_disk_command.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/core/log.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/reset.hpp"
#include "platform/io/paths.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/image.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "ui/menu/character_portrait_ui_model.hpp"

namespace kvo::zeph {

namespace {

using Texture = platform::render::Texture;
using TextureCallback = std::function<void(std::shared_ptr<Texture>)>;
using FileDataTable = velmo::AbstractFileSystemInteractionCommand::FileDataTable;

// One creation in progress. Ended is set by the renderer's completion or by the timeout, whichever
// comes first, and makes the other do nothing.
struct PortraitCreationData {
    std::vector<CharacterPortraitUtil::Callback> OnCompleteCallbacks;
    std::shared_ptr<FileDataTable> ImageDataMap = std::make_shared<FileDataTable>();
    // The skin the renderer was asked for, as the record will name it.
    std::optional<std::string> SkinID;
    platform::Ref<CharacterPortraitUIModel> Renderer;
    std::shared_ptr<velmo::UpdateHandle> Timeout;
    bool Ended = false;
};

// A request made while its character was in creation: the latest skin, every callback.
struct PendingRequest {
    std::string SkinID;
    std::vector<CharacterPortraitUtil::Callback> Callbacks;
};

// Null until LoadSkinData or a save creates it; HasPortraits takes null to mean that the record
// was not loaded.
std::shared_ptr<CharacterPortraitUtil::SkinData> m_SkinData;
// An entry stays from the request until Finish has run its callbacks, so IsCreating is also true
// while the files are being written.
std::map<CharacterType, std::shared_ptr<PortraitCreationData>> s_ActivePortraitCreationDataMap;
std::map<CharacterType, PendingRequest> s_PendingRequests;
// Skin record writes, one at a time; each writes the record as it is when it starts.
std::deque<CharacterPortraitUtil::Callback> s_SaveQueue;

// Callbacks still waiting in these containers are dropped without being run.
PLATFORM_RESET_HOOK(kvoZephCharacterPortraitUtil) {
    m_SkinData.reset();
    s_ActivePortraitCreationDataMap.clear();
    s_PendingRequests.clear();
    s_SaveQueue.clear();
}

void Run(const CharacterPortraitUtil::Callback& callback) {
    if (callback) callback();
}

// A missing application, an unready record and an empty skin all become nullopt, the form
// GetCurrentPortraitSkinID also uses for "no skin", so HasPortraits can compare the two directly.
std::optional<std::string> ActiveSkin(CharacterType characterType) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return std::nullopt;
    std::string skin = app->UserData()->GetActiveCharacterSkin(characterType);
    if (skin.empty()) return std::nullopt;
    return skin;
}

// The handler holds the command until it completes; nothing else keeps it.
template <typename Command>
void ExecuteOnComplete(const std::shared_ptr<Command>& command, std::function<void(Command&)> then) {
    // Subscribed before Execute, so that a command completing at once is still heard.
    command->OnComplete.add(
        [command, then = std::move(then)](void*, const velmo::EventArgs&) { then(*command); });
    command->Execute();
}

}  // namespace

void CharacterPortraitUtil::SkinData::describe(platform::codec::json::Schema<SkinData>& s) {
    s.field("SkinMap", &SkinData::SkinMap);
}

// Keeps the environments' files apart: DEV and QA have folders of their own, while PROD uses the
// portrait root itself. A value outside the three throws.
std::string CharacterPortraitUtil::GetEnvironmentPath() {
    const EnvironmentType environment = ZEPHApplication::Environment();
    switch (environment) {
        case EnvironmentType::DEV:
            return "DEV/";
        case EnvironmentType::QA:
            return "QA/";
        case EnvironmentType::PROD:
            return "";
    }
    throw std::invalid_argument("Failed to get portrait path for environment " +
                                std::to_string(int32_t(environment)));
}

// The path is more than a location: it is the key under which image bytes are stored for saving
// and looked up after loading, so both sides have to build it here.
std::string CharacterPortraitUtil::GetPortraitPath(CharacterType characterType,
                                                   CharacterPortraitType portraitType) {
    return platform::io::paths().persistentData() + "/" + PORTRAIT_ROOT + GetEnvironmentPath() +
           CharacterConstants::GetIDForType(characterType) + "_" + EnumMemberName(portraitType) +
           PORTRAIT_EXT;
}

std::string CharacterPortraitUtil::GetDataFilePath() {
    return platform::io::paths().persistentData() + "/" + PORTRAIT_ROOT + GetEnvironmentPath() +
           DATA_FILE_NAME;
}

bool CharacterPortraitUtil::IsCreating(CharacterType characterType) {
    return s_ActivePortraitCreationDataMap.contains(characterType);
}

// Swaps in an empty record before anything is read, and an absent, unreadable or invalid file
// leaves it in place. The callback runs in each of these cases; with no file it runs before this
// method returns.
void CharacterPortraitUtil::LoadSkinData(Callback onCompleteCallback) {
    m_SkinData = std::make_shared<SkinData>();
    const std::string path = GetDataFilePath();
    std::error_code error;
    // The error_code form does not throw; a failed check gives false and is handled like an absent
    // file.
    if (!std::filesystem::exists(path, error)) {
        Run(onCompleteCallback);
        return;
    }
    auto command = std::make_shared<velmo::LoadFromDiskCommand>(path);
    ExecuteOnComplete<velmo::LoadFromDiskCommand>(
        command, [path, callback = std::move(onCompleteCallback)](velmo::LoadFromDiskCommand& done) {
            velmo::AbstractFileSystemInteractionCommand::ByteArray bytes = done.GetFileData(path);
            if (!bytes) {
                platform::log::error("[CharacterPortraitUtil] - The skin record " + path +
                                     " could not be read; every portrait counts as missing");
            } else {
                auto decoded =
                    platform::codec::json::decode<SkinData>(std::string(bytes->begin(), bytes->end()));
                if (decoded) {
                    m_SkinData = std::make_shared<SkinData>(std::move(decoded.value()));
                } else {
                    platform::log::error(
                        "[CharacterPortraitUtil] - The skin record " + path +
                        " is not valid JSON; every portrait counts as missing: " + decoded.error().message);
                }
            }
            Run(callback);
        });
}

// The front of the queue belongs to the write in progress and stays there until that write
// completes. A size of 1 after the push therefore means that nothing was running. Three quick
// calls give sizes 1, 2 and 3: the first starts a write, and the other two are started by the
// completion handler.
void CharacterPortraitUtil::SaveSkinData(Callback onCompleteCallback) {
    s_SaveQueue.push_back(std::move(onCompleteCallback));
    if (s_SaveQueue.size() == 1) WriteNextSkinData();
}

void CharacterPortraitUtil::WriteNextSkinData() {
    if (!m_SkinData) m_SkinData = std::make_shared<SkinData>();
    const std::string text = velmo::VAbstractDataVO::ToJSON(*m_SkinData);
    auto command = std::make_shared<velmo::SaveToDiskCommand>(GetDataFilePath(),
                                                              std::vector<uint8_t>(text.begin(), text.end()));
    ExecuteOnComplete<velmo::SaveToDiskCommand>(command, [](velmo::SaveToDiskCommand&) {
        // The queue can be empty here when a platform reset cleared it during the write.
        if (s_SaveQueue.empty()) return;
        Callback callback = std::move(s_SaveQueue.front());
        s_SaveQueue.pop_front();
        Run(callback);
        if (!s_SaveQueue.empty()) WriteNextSkinData();
    });
}

std::optional<std::string> CharacterPortraitUtil::GetCurrentPortraitSkinID(CharacterType characterType) {
    if (!m_SkinData) return std::nullopt;
    // The lookup has three ways to hold no skin: a null pointer for no entry, an empty optional
    // for portraits made without a skin ID, and an empty string. All three give nullopt.
    const std::optional<std::string>* entry =
        m_SkinData->SkinMap.find(CharacterConstants::GetIDForType(characterType));
    if (!entry || !*entry || (*entry)->empty()) return std::nullopt;
    return **entry;
}

// Loads the record, then requests portraits for each character that HasPortraits rejects. The
// shared missing list serves as the countdown: each creation's callback removes its character, and
// the one that empties the list runs the caller's callback. A character whose creation fails is
// removed as well, so the callback does not prove that every file exists.
void CharacterPortraitUtil::CreateAllMissingPortraits(Callback onCompleteCallback) {
    LoadSkinData([callback = std::move(onCompleteCallback)] {
        auto missing = std::make_shared<std::vector<CharacterType>>();
        for (CharacterType character : CharacterConstants::CHARACTER_ORDER)
            if (!HasPortraits(character)) missing->push_back(character);
        if (missing->empty()) {
            velmo::UpdateHandle::CallNextFrame([callback] { Run(callback); });
            return;
        }
        // A separate copy, because the callbacks erase from missing and would invalidate a loop
        // over it. The order is reversed: if A and C are missing, C is requested first.
        const std::vector<CharacterType> order(missing->rbegin(), missing->rend());
        for (CharacterType character : order) {
            const std::optional<std::string> skin = ActiveSkin(character);
            CreatePortraits(character, skin.value_or(""), [missing, character, callback] {
                std::erase(*missing, character);
                if (missing->empty()) Run(callback);
            });
        }
    });
}

// Starts one renderer for the character and returns; results arrive through its events. While an
// entry for the character exists the request is parked instead: asking for skins X and then Y
// during a creation leads to one further creation, with Y, that runs both callbacks.
void CharacterPortraitUtil::CreatePortraits(CharacterType characterType, const std::string& skinID,
                                            Callback onCompleteCallback) {
    const std::string name = EnumMemberName(characterType);
    platform::log::info("CreatePortraits " + name);
    if (IsCreating(characterType)) {
        platform::log::error("Portraits are already being created for " + name);
        // Runs when the current creation ends, so the files end up showing the latest choice.
        PendingRequest& pending = s_PendingRequests[characterType];
        pending.SkinID = skinID;
        if (onCompleteCallback) pending.Callbacks.push_back(std::move(onCompleteCallback));
        return;
    }
    CharacterPortraitUIModel* renderer =
        velmo::AssetManager::Instance()->CreateUnmanagedComponent<CharacterPortraitUIModel>(
            CharacterPortraitUIModel::TEMPLATE_ID);
    auto data = std::make_shared<PortraitCreationData>();
    if (onCompleteCallback) data->OnCompleteCallbacks.push_back(std::move(onCompleteCallback));
    // An empty ID stays nullopt and is recorded that way, which matches ActiveSkin for a character
    // without a skin.
    if (!skinID.empty()) data->SkinID = skinID;
    data->Renderer = renderer;
    // Both handlers hold this creation's own data and test its Ended flag. The methods they call
    // find the entry by character alone, so without the test a late event from this renderer could
    // land in a newer creation of the same character.
    renderer->OnPortraitCreated.add(
        [data](CharacterType character, CharacterPortraitType type, std::shared_ptr<Texture> portrait) {
            if (!data->Ended) HandleOnPortraitCreated(character, type, std::move(portrait));
        });
    renderer->OnComplete.add([data](CharacterType character) {
        if (!data->Ended) HandleOnAllPortraitsCreated(character);
    });
    data->Timeout = velmo::UpdateHandle::Create("[Portrait Timeout] " + name);
    data->Timeout->CallLaterSeconds(
        RENDER_TIMEOUT_SECONDS, [characterType] { HandleRenderTimeout(characterType); }, true);
    // Has to precede the renderer's start: its events look the entry up in this map and are
    // ignored when it is absent.
    s_ActivePortraitCreationDataMap[characterType] = data;
    renderer->CreatePortraits(characterType, skinID);
}

// Encodes one portrait and keeps the bytes in memory; nothing reaches the disk until the renderer
// reports completion. A null portrait is passed over, and if that leaves the table empty,
// HandleOnAllPortraitsCreated stores nothing.
void CharacterPortraitUtil::HandleOnPortraitCreated(CharacterType characterType,
                                                    CharacterPortraitType portraitType,
                                                    std::shared_ptr<Texture> portrait) {
    auto found = s_ActivePortraitCreationDataMap.find(characterType);
    if (found == s_ActivePortraitCreationDataMap.end() || !portrait) return;
    const std::string path = GetPortraitPath(characterType, portraitType);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error))
        std::filesystem::create_directories(folder, error);
    auto bytes = std::make_shared<const std::vector<uint8_t>>(portrait->encodePng());
    found->second->ImageDataMap->set(path, std::move(bytes));
}

// Saves the images first and changes the record only once that command completes. If the program
// stops in between, the record still names the previous skin, and a portrait whose skin changed
// counts as missing at the next check.
void CharacterPortraitUtil::HandleOnAllPortraitsCreated(CharacterType characterType) {
    auto found = s_ActivePortraitCreationDataMap.find(characterType);
    if (found == s_ActivePortraitCreationDataMap.end()) return;
    std::shared_ptr<PortraitCreationData> data = found->second;
    // Set before saving starts, so the timeout measures rendering alone and cannot end a creation
    // whose files are being written.
    data->Ended = true;
    if (data->Timeout) data->Timeout->Dispose();
    data->Timeout.reset();
    if (data->ImageDataMap->empty()) {
        // Nothing was rendered: the record stays as it is, so the next start tries again.
        platform::log::error("[CharacterPortraitUtil] - No portraits of " + EnumMemberName(characterType) +
                             " could be rendered; none are stored");
        velmo::UpdateHandle::CallNextFrame([characterType] { Finish(characterType); });
        return;
    }
    auto command = std::make_shared<velmo::SaveToDiskCommand>(data->ImageDataMap);
    ExecuteOnComplete<velmo::SaveToDiskCommand>(command, [characterType, data](velmo::SaveToDiskCommand&) {
        if (!m_SkinData) m_SkinData = std::make_shared<SkinData>();
        // The skin the files show, whatever was chosen meanwhile.
        m_SkinData->SkinMap[CharacterConstants::GetIDForType(characterType)] = data->SkinID;
        SaveSkinData([characterType] { Finish(characterType); });
    });
}

// Ends a creation whose renderer did not report in time. The record and any earlier files are left
// as they were, but the waiting callbacks still run, through Finish.
void CharacterPortraitUtil::HandleRenderTimeout(CharacterType characterType) {
    auto found = s_ActivePortraitCreationDataMap.find(characterType);
    if (found == s_ActivePortraitCreationDataMap.end() || found->second->Ended) return;
    std::shared_ptr<PortraitCreationData> data = found->second;
    // Set before the renderer is disposed, so an event raised during disposal is ignored.
    data->Ended = true;
    platform::log::error("[CharacterPortraitUtil] - The portraits of " + EnumMemberName(characterType) +
                         " were not rendered within " + std::to_string(int(RENDER_TIMEOUT_SECONDS)) +
                         " s; none are stored");
    if (CharacterPortraitUIModel* renderer = data->Renderer.get()) renderer->Dispose();
    velmo::UpdateHandle::CallNextFrame([characterType] { Finish(characterType); });
    // The handle that raised this call goes with the next frame.
    std::shared_ptr<velmo::UpdateHandle> timeout = std::move(data->Timeout);
    velmo::UpdateHandle::CallNextFrame([timeout] {
        if (timeout) timeout->Dispose();
    });
}

// Closes a creation, whether it succeeded or not. The entry stays in the map while the callbacks
// run, so a GetPortrait made from one of them joins the same list and is reached by the loop.
void CharacterPortraitUtil::Finish(CharacterType characterType) {
    auto found = s_ActivePortraitCreationDataMap.find(characterType);
    if (found == s_ActivePortraitCreationDataMap.end()) return;
    std::shared_ptr<PortraitCreationData> data = found->second;
    // Callbacks chained while they run still run, in order.
    for (size_t i = 0; i < data->OnCompleteCallbacks.size(); ++i) {
        // Copied, since a callback that appends to the list may move its elements to new storage.
        Callback callback = data->OnCompleteCallbacks[i];
        Run(callback);
    }
    // Erased before the parked request starts; otherwise CreatePortraits would find the character
    // still in creation and park the request again.
    s_ActivePortraitCreationDataMap.erase(characterType);
    auto pending = s_PendingRequests.find(characterType);
    if (pending == s_PendingRequests.end()) return;
    PendingRequest request = std::move(pending->second);
    // Removed before the new creation begins, so requests arriving during it gather in a fresh
    // entry.
    s_PendingRequests.erase(pending);
    CreatePortraits(characterType, request.SkinID, [callbacks = std::move(request.Callbacks)] {
        for (const Callback& callback : callbacks) Run(callback);
    });
}

// True when the DEFAULT file exists and the recorded skin equals the active one. Active "red"
// against recorded "blue" gives false; no skin on either side gives true.
bool CharacterPortraitUtil::HasPortraits(CharacterType characterType) {
    std::error_code error;
    if (!std::filesystem::exists(GetPortraitPath(characterType, CharacterPortraitType::DEFAULT), error))
        return false;
    if (!m_SkinData) {
        platform::log::error(
            "Unable to determine if character portraits are valid before calling LoadSkinData()");
        return false;
    }
    return ActiveSkin(characterType) == GetCurrentPortraitSkinID(characterType);
}

// Answers in one of three ways: after the running creation ends, from disk in the next frame, or
// with a white texture in the next frame when there are no valid portraits. The callback does not
// run before this method returns.
void CharacterPortraitUtil::GetPortrait(CharacterType characterType, CharacterPortraitType portraitType,
                                        TextureCallback callback) {
    auto found = s_ActivePortraitCreationDataMap.find(characterType);
    if (found != s_ActivePortraitCreationDataMap.end()) {
        found->second->OnCompleteCallbacks.push_back([characterType, portraitType, callback] {
            GetPortraitInternal(characterType, portraitType, callback);
        });
        return;
    }
    if (HasPortraits(characterType)) {
        velmo::UpdateHandle::CallNextFrame([characterType, portraitType, callback = std::move(callback)] {
            GetPortraitInternal(characterType, portraitType, callback);
        });
        return;
    }
    platform::log::error("Portraits for " + EnumMemberName(characterType) +
                         " not found, call `CreatePortraits` first");
    velmo::UpdateHandle::CallNextFrame([callback = std::move(callback)] {
        if (callback) callback(Texture::white());
    });
}

void CharacterPortraitUtil::GetPortraitInternal(CharacterType characterType,
                                                CharacterPortraitType portraitType,
                                                TextureCallback callback) {
    const std::string path = GetPortraitPath(characterType, portraitType);
    auto command = std::make_shared<velmo::LoadFromDiskCommand>(path);
    ExecuteOnComplete<velmo::LoadFromDiskCommand>(
        command, [path, callback = std::move(callback)](velmo::LoadFromDiskCommand& done) {
            velmo::AbstractFileSystemInteractionCommand::ByteArray bytes = done.GetFileData(path);
            // Only a target for decodeInto; it is replaced by the white texture when the bytes are
            // missing or cannot be decoded.
            auto texture = std::make_shared<Texture>(1, 1);
            if (!bytes || !texture->decodeInto(*bytes)) {
                platform::log::error("[CharacterPortraitUtil] - The portrait " + path + " could not be read");
                texture = Texture::white();
            }
            if (callback) callback(texture);
        });
}

void CharacterPortraitUtil::GetPortraitSprite(
    CharacterType characterType, CharacterPortraitType portraitType,
    std::function<void(std::shared_ptr<platform::render::Sprite>)> callback) {
    GetPortrait(characterType, portraitType,
                [callback = std::move(callback)](std::shared_ptr<Texture> texture) {
                    // The width serves for both sides and the height is not read, so portraits
                    // have to be square: a texture 256 wide gives a 256 by 256 area with its pivot
                    // in the middle.
                    const float side = float(texture->width());
                    auto sprite = platform::render::Sprite::create(
                        texture, platform::Rect(0.0f, 0.0f, side, side), platform::Vec2(0.5f, 0.5f), 100.0f);
                    if (callback) callback(std::move(sprite));
                });
}

// Disables the image while the portrait is fetched, so it does not show its old sprite meanwhile,
// and enables it on arrival even if it was disabled before the call.
void CharacterPortraitUtil::AssignPortraitSprite(platform::ui::Image* image, CharacterType characterType,
                                                 CharacterPortraitType portraitType) {
    if (!image || image->isDestroyed()) return;
    image->setEnabled(false);
    // The image may be destroyed during the wait; the reference is checked on arrival, and the
    // sprite is then dropped.
    platform::Ref<platform::ui::Image> ref(image);
    GetPortraitSprite(characterType, portraitType, [ref](std::shared_ptr<platform::render::Sprite> sprite) {
        platform::ui::Image* live = ref.get();
        if (!live) return;
        live->setEnabled(true);
        live->setSprite(std::move(sprite));
    });
}

}  // namespace kvo::zeph
