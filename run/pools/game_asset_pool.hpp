#pragma once
// The pool of one actor kind: a last-in-first-out store filled eagerly from the kind's object
// template, growing by a step when it runs dry. Acquired actors get their visual and session here.
// The store works on AbstractActor pointers (compiled once); GameAssetPool<T> only casts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "actors/abstract_actor.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "run/definitions/pool_data.hpp"
#include "run/pools/game_asset_visuals.hpp"
#include "run/sessions/abstract_actor_session.hpp"

namespace velmo::core::collection {
template <typename T>
class Pool;
template <typename T>
class LIFOStore;
}  // namespace velmo::core::collection

namespace kvo::zeph {

class ActorPool : public velmo::VAbstractDisposable {
public:
    // Makes one actor of the kind from its template.
    using Factory = std::function<AbstractActor*(const std::string& assetKey)>;

    ActorPool(platform::Transform* poolsRoot, ActorType type, std::string assetKey,
              IGameAssetVisuals* gameAssetManager, const PoolData& poolData, Factory factory);
    ~ActorPool() override;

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
    int StoredCount() const;
    // Instances this pool has made.
    int CreatedCount() const { return m_CreatedCount; }

protected:
    AbstractActor* AcquireActor(std::shared_ptr<AbstractActorSession> session);
    void ReleaseActor(AbstractActor* actor);
    void DisposeSelf() override;

private:
    AbstractActor* CreateNewElement();

    int32_t m_Capacity;
    int32_t m_InitialAmount;
    int32_t m_GrowthAmount;
    std::shared_ptr<velmo::core::collection::Pool<AbstractActor*>> m_Pool;
    std::shared_ptr<velmo::core::collection::LIFOStore<AbstractActor*>> m_Store;
    platform::Ref<platform::Transform> m_PoolRoot;
    std::string m_AssetKey;
    IGameAssetVisuals* m_GameAssetManager;
    ActorType m_Type;
    Factory m_Factory;
    int m_CreatedCount = 0;
};

template <typename T>
class GameAssetPool : public ActorPool {
public:
    GameAssetPool(platform::Transform* poolsRoot, ActorType type, std::string assetKey,
                  IGameAssetVisuals* gameAssetManager, const PoolData& poolData)
        : ActorPool(poolsRoot, type, std::move(assetKey), gameAssetManager, poolData, &Make) {}

    T* GetElement(std::shared_ptr<AbstractActorSession> session) {
        return static_cast<T*>(AcquireActor(std::move(session)));
    }
    void ReturnElement(T* actor) { ReleaseActor(actor); }

private:
    static AbstractActor* Make(const std::string& assetKey) {
        return velmo::AssetManager::Instance()->CreateUnmanagedComponent<T>(assetKey);
    }
};

}  // namespace kvo::zeph
