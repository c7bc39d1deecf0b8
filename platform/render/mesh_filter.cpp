#include "platform/render/mesh_filter.hpp"

namespace platform::render {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!owned_) {
        if (shared_) {
            auto copy = std::make_shared<Mesh>(*shared_);
            copy->setName(shared_->name() + " Instance");
            shared_ = std::move(copy);
        } else {
            shared_ = std::make_shared<Mesh>();
        }
        owned_ = true;
    }
    return shared_;
}

}  // namespace platform::render
