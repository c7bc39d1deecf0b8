/*
 * Keeps the idle actors of one kind under a root of their own and lends them out bound to a
 * session. Acquiring takes an actor from the store, fetches the visual its session's definition
 * names from the shared visual pools, then initialises the actor; releasing undoes this and gives
 * the visual back under the same key. A failure while acquiring puts the actor back before the
 * exception goes on.
 */
#include "run/pools/game_asset_pool.hpp"

#include "actors/actor_visual.hpp"
#include "framework/collections/eager_loading_strategy.hpp"
#include "framework/collections/lifo_store.hpp"
#include "framework/collections/pool.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"

namespace kvo::zeph {

namespace {
const platform::Vec3 ZERO{0.0f};

// The qualified call picks the base class's Definition() whatever the session's real type. Without
// a definition the key is empty, which both callers take to mean no visual.
const std::string& VisualKeyOf(const AbstractActorSession& session) {
    static const std::string none;
    const auto& definition = session.AbstractActorSession::Definition();
    return definition ? definition->VisualTemplateID : none;
}
}  // namespace

ActorPool::ActorPool(platform::Transform* poolsRoot, ActorType type, std::string assetKey,
                     IGameAssetVisuals* gameAssetManager, const PoolData& poolData, Factory factory)
    : m_Capacity(poolData.Capacity),
      m_InitialAmount(poolData.Initial),
      m_GrowthAmount(poolData.Growth),
      m_AssetKey(std::move(assetKey)),
      m_GameAssetManager(gameAssetManager),
      m_Type(type),
      m_Factory(std::move(factory)) {
    platform::Object* root =
        platform::createObject("[Inactive Pool - " + platform::templateRootName(m_AssetKey) + "]", poolsRoot);
    m_PoolRoot = &root->transform();
    m_Store = std::make_shared<velmo::core::collection::LIFOStore<AbstractActor*>>(m_Capacity);
    // The factory captures this and reads m_PoolRoot, so the root must be set before the strategy
    // can make an actor.
    auto strategy = std::make_shared<velmo::core::collection::EagerLoadingStrategy<AbstractActor*>>(
        [this] { return CreateNewElement(); }, m_Store, m_InitialAmount, m_GrowthAmount);
    m_Pool = std::make_shared<velmo::core::collection::Pool<AbstractActor*>>(m_Store, strategy);
}

ActorPool::~ActorPool() = default;

int ActorPool::StoredCount() const {
    return m_Store ? m_Store->Count() : 0;
}

AbstractActor* ActorPool::AcquireActor(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor* actor = m_Pool->Acquire();
    actor->sceneObject().setActive(true);
    const std::string& visualKey = VisualKeyOf(*session);
    try {
        if (!visualKey.empty())
            actor->SetObjectVisual(m_GameAssetManager->GetVisualTemplate(m_Type, visualKey));
    } catch (...) {
        // A visual that cannot be made leaves the actor stored, not half out in the world.
        actor->sceneObject().setActive(false);
        m_Pool->Release(actor);
        throw;
    }
    try {
        actor->InitFromPool(std::move(session));
    } catch (...) {
        // Initialisation may have got partway, so the full return path is used here, not the bare
        // Release above.
        ReleaseActor(actor);
        throw;
    }
    return actor;
}

void ActorPool::ReleaseActor(AbstractActor* actor) {
    actor->sceneObject().setActive(false);
    actor->transform().setParent(m_PoolRoot.get(), false);
    actor->transform().setLocalPosition(ZERO);
    // Read before the reset, which may detach it. The session is read after the reset, so the
    // visual goes back only if ResetToPool leaves the session set.
    ActorVisual* visual = actor->ObjectVisual();
    actor->ResetToPool();
    if (actor->Session()) {
        const std::string& visualKey = VisualKeyOf(*actor->Session());
        if (!visualKey.empty() && visual) m_GameAssetManager->ReturnVisualTemplate(visualKey, visual);
    }
    m_Pool->Release(actor);
}

// The null check and resets make a repeated call harmless, and StoredCount reports 0 afterwards.
void ActorPool::DisposeSelf() {
    if (m_Pool) m_Pool->Dispose();
    m_Pool.reset();
    m_Store.reset();
    velmo::VAbstractDisposable::DisposeSelf();
}

AbstractActor* ActorPool::CreateNewElement() {
    AbstractActor* actor = m_Factory(m_AssetKey);
    actor->sceneObject().setActive(false);
    actor->transform().setParent(m_PoolRoot.get(), false);
    actor->transform().setLocalPosition(ZERO);
    ++m_CreatedCount;
    return actor;
}

}  // namespace kvo::zeph
