#pragma once

#include "platform/random/Random.h"
#include "platform/random/RandomEngine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tarnwick {

// Hands out its items in random order without repeating any until every copy of the cycle has
// been handed out, then refills from its master copy, reshuffles and starts over. An item added
// n times comes out n times per cycle. A bag filled with Add and never shuffled hands its first
// cycle out in order of adding.
//
// The bag holds each item once, in its master copy; a cycle is a list of positions into it with
// a cursor at the next one, so a draw and a refill cost the same whatever the bag's size and
// copy no item (items may be shared references whose copies are not free). A bag filled from a
// shared list (AddEach) takes the list itself as its master copy until something is added.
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
        cycle_.reserve(reserve);
        ownCopy_.reserve(reserve);
    }

    bool IsBagEmpty() const { return next_ == cycle_.size(); }
    // Items handed out by Next() since the bag was made or cleared.
    std::int64_t DrawCount() const { return draws_; }
    // Items left in the current cycle.
    int Count() const { return static_cast<int>(cycle_.size() - next_); }
    // Distinct items left in the current cycle.
    int DistinctTypesCount() const {
        std::vector<const T*> distinct;
        for (std::size_t i = next_; i < cycle_.size(); ++i) {
            const T& item = bagCopy()[cycle_[i]];
            if (std::find_if(distinct.begin(), distinct.end(),
                             [&item](const T* seen) { return *seen == item; }) == distinct.end()) {
                distinct.push_back(&item);
            }
        }
        return static_cast<int>(distinct.size());
    }

    void Add(const T& item, int amount = 1) {
        for (int i = 0; i < amount; ++i) {
            std::vector<T>& copy = OwnCopy();
            cycle_.push_back(copy.size());
            copy.push_back(item);
        }
    }

    // Adds each of `items` once, in their order. An empty bag keeps the list as its master copy
    // and copies no item; the list must not change while the bag holds it.
    void AddEach(std::shared_ptr<const std::vector<T>> items) {
        if (items == nullptr) {
            return;
        }
        if (!bagCopy().empty()) {
            for (const T& item : *items) {
                Add(item);
            }
            return;
        }
        sharedCopy_ = std::move(items);
        ownCopy_.clear();
        for (std::size_t at = 0; at < sharedCopy_->size(); ++at) {
            cycle_.push_back(at);
        }
    }

    // Tops `item` up to `amount` copies in the current cycle; the master copy grows by as many.
    void Refill(const T& item, int amount) {
        if (amount <= 0) {
            return;
        }
        const auto present = std::count_if(cycle_.begin() + Cursor(), cycle_.end(),
                                           [&](std::size_t at) { return bagCopy()[at] == item; });
        if (present < amount) {
            Add(item, amount - static_cast<int>(present));
        }
    }

    // The next item; T{} (none) when nothing was ever added.
    T Next() {
        if (IsBagEmpty()) {
            StartCycle();
            ShuffleCycle();
            if (IsBagEmpty()) {
                return T{};
            }
        }
        ++draws_;
        return bagCopy()[cycle_[next_++]];
    }

    // Puts the copy of `item` handed out last in this cycle back among the items left in it, at
    // a random place, so that it comes out again before the cycle ends; nothing when no copy of
    // it was handed out in this cycle (a refill since then already holds it again).
    void PutBack(const T& item) {
        for (std::size_t at = next_; at > 0; --at) {
            if (bagCopy()[cycle_[at - 1]] == item) {
                std::swap(cycle_[at - 1], cycle_[next_ - 1]);
                --next_;
                const auto left = static_cast<std::int32_t>(cycle_.size() - next_);
                std::swap(
                    cycle_[next_],
                    cycle_[next_ + static_cast<std::size_t>(randomGenerator_->NextInt(0, left))]);
                return;
            }
        }
    }

    // Shuffles what is left of the current cycle.
    void Shuffle() { ShuffleCycle(); }

    // Fisher–Yates from the back with the bag's own generator.
    void Shuffle(std::vector<T>& list) { ShuffleRange(list.begin(), list.end()); }

    void Clear() {
        cycle_.clear();
        ownCopy_.clear();
        sharedCopy_.reset();
        next_ = 0;
        draws_ = 0;
    }

    // The items left in the current cycle, in the order they come out.
    std::vector<T> bag() const {
        std::vector<T> left;
        left.reserve(cycle_.size() - next_);
        for (std::size_t i = next_; i < cycle_.size(); ++i) {
            left.push_back(bagCopy()[cycle_[i]]);
        }
        return left;
    }
    // The master copy: every item added, in order of adding.
    const std::vector<T>& bagCopy() const { return sharedCopy_ ? *sharedCopy_ : ownCopy_; }

private:
    using Position = std::size_t;

    std::ptrdiff_t Cursor() const { return static_cast<std::ptrdiff_t>(next_); }

    // The master copy made the bag's own, copying a shared list first.
    std::vector<T>& OwnCopy() {
        if (sharedCopy_) {
            ownCopy_ = *sharedCopy_;
            sharedCopy_.reset();
        }
        return ownCopy_;
    }

    // A whole cycle in order of adding.
    void StartCycle() {
        cycle_.resize(bagCopy().size());
        for (std::size_t at = 0; at < cycle_.size(); ++at) {
            cycle_[at] = at;
        }
        next_ = 0;
    }

    void ShuffleCycle() { ShuffleRange(cycle_.begin() + Cursor(), cycle_.end()); }

    template <typename Iterator>
    void ShuffleRange(Iterator first, Iterator last) {
        auto n = static_cast<std::int32_t>(last - first);
        while (n > 1) {
            const std::int32_t k = randomGenerator_->NextInt(0, n);
            --n;
            std::swap(first[k], first[n]);
        }
    }

    std::shared_ptr<engine::RandomEngine> randomGenerator_;
    // Positions into the master copy: those before `next_` were handed out in this cycle.
    std::vector<Position> cycle_;
    std::size_t next_ = 0;
    std::int64_t draws_ = 0;
    // The master copy is the shared list when there is one, else the bag's own.
    std::shared_ptr<const std::vector<T>> sharedCopy_;
    std::vector<T> ownCopy_;
};

}  // namespace tarnwick
