#pragma once

namespace tarnwick {

// Lets a component on a pooled instance's root hear when the instance is handed out and when it
// is taken back.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnInstantiatedFromPool() = 0;
    virtual void OnReleasedToPool() = 0;
};

}  // namespace tarnwick
