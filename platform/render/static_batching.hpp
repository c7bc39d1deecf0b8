#pragma once
// Static batching requests: only a flag on each object of the subtree.
namespace platform {
class Object;
}

namespace platform::render {

void markStatic(Object& root);
bool isStatic(const Object& object);

}  // namespace platform::render
