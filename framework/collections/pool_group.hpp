#pragma once
// One pool per key, made through the factory on first use. The group owns and disposes its
// pools; the factory stays the caller's.
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "framework/collections/i_factory.hpp"
#include "framework/collections/pool.hpp"
#include "framework/core/v_abstract_disposable.hpp"

namespace velmo::core::collection {

template <typename TKey, typename U>
class PoolGroup : public VAbstractDisposable {
public:
    using PoolFactory = IFactory<TKey, std::shared_ptr<Pool<U>>>;

    explicit PoolGroup(std::shared_ptr<PoolFactory> poolFactory) : m_PoolFactory(std::move(poolFactory)) {
        if (!m_PoolFactory) throw std::invalid_argument("[Pool Group] - A pool group needs a pool factory");
    }

    U Acquire(const TKey& key) { return GetPoolFor(key).Acquire(); }
    void Release(const TKey& key, U item) { GetPoolFor(key).Release(std::move(item)); }
    void Warm(const TKey& key, int count) { GetPoolFor(key).Warm(count); }

protected:
    void DisposeSelf() override {
        std::map<TKey, std::shared_ptr<Pool<U>>> pools = std::move(m_Pools);
        m_Pools.clear();
        for (auto& [key, pool] : pools) pool->Dispose();
        VAbstractDisposable::DisposeSelf();
    }

private:
    Pool<U>& GetPoolFor(const TKey& key) {
        if (IsDisposed()) throw std::logic_error("[Pool Group] - The pool group has been disposed");
        auto it = m_Pools.find(key);
        if (it == m_Pools.end()) {
            std::shared_ptr<Pool<U>> pool = m_PoolFactory->Create(key);
            if (!pool) throw std::logic_error("[Pool Group] - The pool factory made no pool");
            it = m_Pools.emplace(key, std::move(pool)).first;
        }
        return *it->second;
    }

    const std::shared_ptr<PoolFactory> m_PoolFactory;
    std::map<TKey, std::shared_ptr<Pool<U>>> m_Pools;
};

}  // namespace velmo::core::collection
