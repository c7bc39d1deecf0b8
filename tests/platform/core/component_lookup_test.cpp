#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;

namespace {

// A small class tree: lookups of the final leaves take the exact-type path, the others search.
struct Part : Component {
    int index = 0;
};
struct Gear final : Part {};
struct Spring final : Part {};
struct Lever : Part {};
struct LongLever final : Lever {};
struct Loose final : Component {
    int index = 0;
};

enum class Kind { GEAR, SPRING, LEVER, LONG_LEVER, LOOSE, DEAD_GEAR };

struct LookupCase {
    const char* name;
    // Components per object; object 0 is the root, the others hang under the one before.
    std::vector<std::vector<Kind>> objects;
    // An object (by index) switched off, or -1.
    int inactive = -1;
};
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class ComponentLookupTest : public testkit::EngineTest, public testing::WithParamInterface<LookupCase> {
protected:
    std::vector<Object*> built;
    int made = 0;

    void SetUp() override {
        testkit::EngineTest::SetUp();
        Object* parent = nullptr;
        for (const std::vector<Kind>& kinds : GetParam().objects) {
            Object* o = createObject("O", parent ? &parent->transform() : nullptr);
            for (Kind kind : kinds) add(*o, kind);
            built.push_back(o);
            parent = o;
        }
        if (GetParam().inactive >= 0) built[size_t(GetParam().inactive)]->setActive(false);
    }

    void add(Object& o, Kind kind) {
        switch (kind) {
            case Kind::GEAR:
                o.add<Gear>()->index = made++;
                break;
            case Kind::SPRING:
                o.add<Spring>()->index = made++;
                break;
            case Kind::LEVER:
                o.add<Lever>()->index = made++;
                break;
            case Kind::LONG_LEVER:
                o.add<LongLever>()->index = made++;
                break;
            case Kind::LOOSE:
                o.add<Loose>()->index = made++;
                break;
            case Kind::DEAD_GEAR: {
                Gear* gear = o.add<Gear>();
                gear->index = made++;
                destroy(gear);
                break;
            }
        }
    }

    // What a hierarchy search finds, object by object in pre-order.
    template <typename T>
    std::vector<int> reference(bool includeInactive) const {
        std::vector<int> out;
        for (const Object* o : built) {
            if (!includeInactive && !o->activeInHierarchy()) break;
            for (const auto& c : o->components()) {
                if (c->isDestroyed()) continue;
                if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p->index);
            }
        }
        return out;
    }
    template <typename T>
    static std::vector<int> indices(const std::vector<T*>& found) {
        std::vector<int> out;
        for (T* p : found) out.push_back(p->index);
        return out;
    }

    template <typename T>
    void expectSameAsSearch() {
        Object& root = *built.front();
        for (bool includeInactive : {false, true}) {
            EXPECT_EQ(indices(root.getAllInChildren<T>(includeInactive)), reference<T>(includeInactive))
                << "includeInactive=" << includeInactive;
        }
        std::vector<int> own;
        for (const auto& c : root.components())
            if (!c->isDestroyed())
                if (auto* p = dynamic_cast<T*>(c.get())) own.push_back(p->index);
        EXPECT_EQ(indices(root.getAll<T>()), own);
        T* first = root.get<T>();
        EXPECT_EQ(first ? first->index : -1, own.empty() ? -1 : own.front());
        const std::vector<int> inChildren = reference<T>(false);
        T* hit = root.getInChildren<T>();
        EXPECT_EQ(hit ? hit->index : -1, inChildren.empty() ? -1 : inChildren.front());
    }
};

TEST_P(ComponentLookupTest, FindsWhatAHierarchySearchFinds) {
    {
        SCOPED_TRACE("Gear");
        expectSameAsSearch<Gear>();
    }
    {
        SCOPED_TRACE("Spring");
        expectSameAsSearch<Spring>();
    }
    {
        SCOPED_TRACE("LongLever");
        expectSameAsSearch<LongLever>();
    }
    {
        SCOPED_TRACE("Loose");
        expectSameAsSearch<Loose>();
    }
    {
        SCOPED_TRACE("Lever");
        expectSameAsSearch<Lever>();
    }
    {
        SCOPED_TRACE("Part");
        expectSameAsSearch<Part>();
    }
}

using K = Kind;
INSTANTIATE_TEST_SUITE_P(
    Object, ComponentLookupTest,
    testing::Values(LookupCase{"Empty", {{}}},
                    LookupCase{"OneOfEach", {{K::GEAR, K::SPRING, K::LEVER, K::LOOSE}}},
                    LookupCase{"SubclassOfANonFinalClass", {{K::LONG_LEVER, K::LEVER}, {K::LONG_LEVER}}},
                    LookupCase{"DestroyedBeforeALiveOne", {{K::DEAD_GEAR, K::GEAR}, {K::DEAD_GEAR}}},
                    LookupCase{"MixedChain",
                               {{K::LOOSE}, {K::SPRING, K::GEAR}, {K::GEAR, K::LONG_LEVER}, {K::GEAR}}},
                    LookupCase{"SwitchedOffChild", {{K::GEAR}, {K::SPRING}, {K::GEAR, K::LOOSE}}, 1},
                    LookupCase{"OnlyOtherKinds", {{K::LEVER, K::LOOSE}, {K::SPRING}}}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

}  // namespace
