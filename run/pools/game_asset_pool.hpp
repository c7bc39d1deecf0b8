#pragma once
// The pool of one actor kind: a last-in-first-out store filled eagerly from the kind's object
// template, growing by a step when it runs dry. Acquired actors get their visual and session here.
#include <cstdint>
#include <memory>
#include <string>

#include "actors/abstract_actor.hpp"
#include "actors/actor_visual.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/collections/eager_loading_strategy.hpp"
#include "framework/collections/lifo_store.hpp"
#include "framework/collections/pool.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "run/definitions/pool_data.hpp"
#include "run/pools/game_asset_visuals.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace kvo::zeph {

template <typename T>
class GameAssetPool : public velmo::VAbstractDisposable {
public:
    static inline const platform::Vec3 ZERO{0.0f};

    GameAssetPool(platform::Transform* poolsRoot, ActorType type, std::string assetKey,
                  IGameAssetVisuals* gameAssetManager, const PoolData& poolData)
        : m_Capacity(poolData.Capacity),
          m_InitialAmount(poolData.Initial),
          m_GrowthAmount(poolData.Growth),
          m_AssetKey(std::move(assetKey)),
          m_GameAssetManager(gameAssetManager),
          m_Type(type) {
        platform::Object* root = platform::createObject(
            "[Inactive Pool - " + platform::templateRootName(m_AssetKey) + "]", poolsRoot);
        m_PoolRoot = &root->transform();
        m_Store = std::make_shared<velmo::core::collection::LIFOStore<T*>>(m_Capacity);
        auto strategy = std::make_shared<velmo::core::collection::EagerLoadingStrategy<T*>>(
            [this] { return CreateNewElement(); }, m_Store, m_InitialAmount, m_GrowthAmount);
        m_Pool = std::make_shared<velmo::core::collection::Pool<T*>>(m_Store, strategy);
    }

    virtual int32_t Capacity() const { return m_Capacity; }
    virtual int32_t InitialAmount() const { return m_InitialAmount; }
    virtual int32_t GrowthAmount() const { return m_GrowthAmount; }
    void SetCapacity(int32_t value) { m_Capacity = value; }
    void SetInitialAmount(int32_t value) { m_InitialAmount = value; }
    void SetGrowthAmount(int32_t value) { m_GrowthAmount = value; }

    const std::string& AssetKey() const { return m_AssetKey; }
    ActorType Type() const { return m_Type; }
    platform::Transform* PoolRoot() const { return m_PoolRoot.get(); }
    // Instances waiting in the store.
    int StoredCount() const { return m_Store ? m_Store->Count() : 0; }
    // Instances this pool has made.
    int CreatedCount() const { return m_CreatedCount; }

    T* GetElement(std::shared_ptr<AbstractActorSession> session) {
        T* actor = m_Pool->Acquire();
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
            ReturnElement(actor);
            throw;
        }
        return actor;
    }

    void ReturnElement(T* actor) {
        actor->sceneObject().setActive(false);
        actor->transform().setParent(m_PoolRoot.get(), false);
        actor->transform().setLocalPosition(ZERO);
        ActorVisual* visual = actor->ObjectVisual();
        actor->ResetToPool();
        if (actor->Session()) {
            const std::string& visualKey = VisualKeyOf(*actor->Session());
            if (!visualKey.empty() && visual) m_GameAssetManager->ReturnVisualTemplate(visualKey, visual);
        }
        m_Pool->Release(actor);
    }

protected:
    void DisposeSelf() override {
        if (m_Pool) m_Pool->Dispose();
        m_Pool.reset();
        m_Store.reset();
        velmo::VAbstractDisposable::DisposeSelf();
    }

private:
    static const std::string& VisualKeyOf(const AbstractActorSession& session) {
        static const std::string none;
        const auto& definition = session.AbstractActorSession::Definition();
        return definition ? definition->VisualTemplateID : none;
    }

    T* CreateNewElement() {
        T* actor = velmo::AssetManager::Instance()->CreateUnmanagedComponent<T>(m_AssetKey);
        actor->sceneObject().setActive(false);
        actor->transform().setParent(m_PoolRoot.get(), false);
        actor->transform().setLocalPosition(ZERO);
        ++m_CreatedCount;
        return actor;
    }

    int32_t m_Capacity;
    int32_t m_InitialAmount;
    int32_t m_GrowthAmount;
    std::shared_ptr<velmo::core::collection::Pool<T*>> m_Pool;
    std::shared_ptr<velmo::core::collection::LIFOStore<T*>> m_Store;
    platform::Ref<platform::Transform> m_PoolRoot;
    std::string m_AssetKey;
    IGameAssetVisuals* m_GameAssetManager;
    ActorType m_Type;
    int m_CreatedCount = 0;
};

}  // namespace kvo::zeph
