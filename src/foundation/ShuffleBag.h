#pragma once

#include "platform/random/Random.h"
#include "platform/random/RandomEngine.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tarnwick {

// Hands out its items in random order without repeating any until every copy of the cycle has
// been handed out, then refills from its master copy, reshuffles and starts over. An item added
// n times comes out n times per cycle. A bag filled with Add and never shuffled hands its first
// cycle out in order of adding.
template <typename T>
class ShuffleBag {
public:
    static constexpr int DEFAULT_CAPACITY = 10;

    // `capacity` (DEFAULT_CAPACITY when 0 or less) is only an initial reservation. Without a
    // generator the bag makes its own, seeded from the process seed.
    explicit ShuffleBag(int capacity = 0,
                        std::shared_ptr<engine::RandomEngine> foreignRandomGenerator = nullptr)
        : randomGenerator_(foreignRandomGenerator ? std::move(foreignRandomGenerator)
                                                  : std::make_shared<engine::RandomEngine>(
                                                        engine::Random::NextSeed())) {
        const auto reserve = static_cast<std::size_t>(capacity > 0 ? capacity : DEFAULT_CAPACITY);
        bag_.reserve(reserve);
        bagCopy_.reserve(reserve);
    }

    bool IsBagEmpty() const { return bag_.empty(); }
    // Items left in the current cycle.
    int Count() const { return static_cast<int>(bag_.size()); }
    // Distinct items left in the current cycle.
    int DistinctTypesCount() const {
        std::vector<T> distinct;
        for (const T& item : bag_) {
            if (std::find(distinct.begin(), distinct.end(), item) == distinct.end()) {
                distinct.push_back(item);
            }
        }
        return static_cast<int>(distinct.size());
    }

    void Add(const T& item, int amount = 1) {
        for (int i = 0; i < amount; ++i) {
            bag_.push_back(item);
            bagCopy_.push_back(item);
        }
    }

    // Tops `item` up to `amount` copies in the current cycle; the master copy grows by as many.
    void Refill(const T& item, int amount) {
        if (amount <= 0) {
            return;
        }
        const auto present = static_cast<int>(std::count(bag_.begin(), bag_.end(), item));
        if (present < amount) {
            Add(item, amount - present);
        }
    }

    // The next item; T{} (none) when nothing was ever added.
    T Next() {
        if (bag_.empty()) {
            bag_ = bagCopy_;
            Shuffle(bag_);
            if (bag_.empty()) {
                return T{};
            }
        }
        T item = std::move(bag_.front());
        bag_.erase(bag_.begin());
        return item;
    }

    void Shuffle() { Shuffle(bag_); }

    // Fisher–Yates from the back with the bag's own generator.
    void Shuffle(std::vector<T>& list) {
        auto n = static_cast<std::int32_t>(list.size());
        while (n > 1) {
            const std::int32_t k = randomGenerator_->NextInt(0, n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    void Clear() {
        bag_.clear();
        bagCopy_.clear();
    }

    const std::vector<T>& bag() const { return bag_; }
    const std::vector<T>& bagCopy() const { return bagCopy_; }

private:
    std::shared_ptr<engine::RandomEngine> randomGenerator_;
    std::vector<T> bag_;
    std::vector<T> bagCopy_;
};

}  // namespace tarnwick
