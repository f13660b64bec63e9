#pragma once

#include <algorithm>
#include <list>
#include <stdexcept>
#include <string>
#include <utility>

namespace tarnwick {

// A double-ended queue with removal by value and by predicate, front to back.
template <typename T>
class RemovableQueue {
public:
    using const_iterator = typename std::list<T>::const_iterator;

    int Count() const { return static_cast<int>(list_.size()); }
    void Clear() { list_.clear(); }
    void Enqueue(T item) { list_.push_back(std::move(item)); }
    void EnqueueFront(T item) { list_.push_front(std::move(item)); }

    // Dequeue, DequeueBack and Peek throw std::logic_error on an empty queue.
    T Dequeue() {
        RequireItems("Dequeue");
        T item = std::move(list_.front());
        list_.pop_front();
        return item;
    }
    T DequeueBack() {
        RequireItems("DequeueBack");
        T item = std::move(list_.back());
        list_.pop_back();
        return item;
    }
    const T& Peek() const {
        RequireItems("Peek");
        return list_.front();
    }

    // Removes the first element equal to `item`; true if one was removed.
    bool Remove(const T& item) {
        const auto it = std::find(list_.begin(), list_.end(), item);
        if (it == list_.end()) {
            return false;
        }
        list_.erase(it);
        return true;
    }

    // Calls the predicate once per element, front to back, removing each one it accepts.
    template <typename Predicate>
    void RemoveAll(Predicate predicate) {
        for (auto it = list_.begin(); it != list_.end();) {
            it = predicate(*it) ? list_.erase(it) : std::next(it);
        }
    }

    bool Contains(const T& item) const {
        return std::find(list_.begin(), list_.end(), item) != list_.end();
    }

    const_iterator begin() const { return list_.begin(); }
    const_iterator end() const { return list_.end(); }

private:
    void RequireItems(const char* operation) const {
        if (list_.empty()) {
            throw std::logic_error(std::string("RemovableQueue::") + operation +
                                   " on an empty queue");
        }
    }

    std::list<T> list_;
};

}  // namespace tarnwick
