#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tarnwick::engine {

// The base of every engine object (scene objects, components, scenes). It carries the life
// token that `Ref` handles watch: the token dies with the object, and every handle then reads
// as null.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // A process-unique number, never reused.
    std::uint64_t GetInstanceID() const { return instanceId_; }
    std::weak_ptr<const int> LifeToken() const { return lifeToken_; }

    // Destroys `object` at the end of the current frame (scene objects take their subtree).
    static void Destroy(Object* object);
    // Destroys `object` now.
    static void DestroyImmediate(Object* object);

protected:
    Object();
    // Runs the destruction of this object now; called by Destroy's flush and DestroyImmediate.
    virtual void DestroyNow() = 0;
    // Marks a deferred destruction as requested; false when one already was.
    bool MarkDestroyRequested();
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    std::shared_ptr<const int> lifeToken_;
    std::uint64_t instanceId_;
    bool destroyRequested_ = false;
};

}  // namespace tarnwick::engine
