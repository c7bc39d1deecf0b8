#pragma once
// An asynchronous asset loader: Load starts it, a per-frame poll on the asset manager's update
// handle finishes it.
namespace velmo {

class IAsyncAssetLoader {
public:
    virtual ~IAsyncAssetLoader() = default;
    virtual void Load() = 0;
};

}  // namespace velmo
