// Plain-object singletons: created on first use, one per class, a second construction refused.

#include "foundation/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace tarnwick {
namespace {

class Registry : public SingletonOf<Registry> {
public:
    // The base part is built before this body runs, so a construction refused by the base never
    // reaches the counter.
    Registry() { ++constructions; }
    // Static, so the count survives the destruction of the instance.
    static inline int constructions = 0;
    int records = 0;
};

class Catalogue : public SingletonOf<Catalogue> {};

class SingletonTest : public ::testing::Test {
protected:
    // Instances outlive a single test, so leftovers are destroyed first and the counter is cleared
    // after that. It also runs when no instance exists, which DestroyInstance has to accept.
    void SetUp() override {
        Singleton::DestroyInstance<Registry>();
        Singleton::DestroyInstance<Catalogue>();
        Registry::constructions = 0;
    }
    void TearDown() override {
        Singleton::DestroyInstance<Registry>();
        Singleton::DestroyInstance<Catalogue>();
    }
};

TEST_F(SingletonTest, GetInstanceConstructsOnceAndReturnsTheSameObjectAfterwards) {
    Registry& first = Singleton::GetInstance<Registry>();
    first.records = 7;

    EXPECT_EQ(&Singleton::GetInstance<Registry>(), &first);
    EXPECT_EQ(&Registry::instance(), &first);
    EXPECT_EQ(Registry::constructions, 1);
    EXPECT_EQ(Registry::instance().records, 7);
}

TEST_F(SingletonTest, EachClassHasItsOwnInstance) {
    Registry& registry = Registry::instance();
    Catalogue& catalogue = Catalogue::instance();

    // The two classes are unrelated, so their addresses can only be compared as plain pointers.
    EXPECT_NE(static_cast<void*>(&registry), static_cast<void*>(&catalogue));
    EXPECT_EQ(&Catalogue::instance(), &catalogue);
    EXPECT_EQ(Registry::constructions, 1);
}

TEST_F(SingletonTest, SecondConstructionOfAClassThatHasAnInstanceIsRefused) {
    Registry& existing = Registry::instance();
    existing.records = 3;

    // The exception leaves the constructor, so no second object ever exists.
    EXPECT_THROW(Registry second, std::logic_error);

    EXPECT_EQ(&Registry::instance(), &existing) << "the refused object must not replace the first";
    EXPECT_EQ(Registry::instance().records, 3);
}

TEST_F(SingletonTest, ExplicitConstructionRegistersTheObjectForGetInstance) {
    // The test owns this object, unlike one made by GetInstance, and it is destroyed when the test
    // body ends, before TearDown runs.
    auto own = std::make_unique<Catalogue>();

    EXPECT_EQ(&Catalogue::instance(), own.get());
    EXPECT_THROW(Catalogue second, std::logic_error);
}

TEST_F(SingletonTest, DestroyInstanceMakesTheNextGetInstanceBuildAFreshObject) {
    Registry::instance().records = 5;

    Singleton::DestroyInstance<Registry>();

    EXPECT_EQ(Registry::instance().records, 0);
    // One construction before DestroyInstance and one after it; the lost records value confirms
    // that the object is new.
    EXPECT_EQ(Registry::constructions, 2);
}

}  // namespace
}  // namespace tarnwick
