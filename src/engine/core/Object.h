#pragma once
// Base of everything a Ref<T> can point at: scene objects and components.
#include <cstdint>
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    // A copy is a new object with its own identity.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    bool IsAlive() const { return token_->alive; }
    uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

protected:
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
    uint64_t id_;
};

} // namespace engine
