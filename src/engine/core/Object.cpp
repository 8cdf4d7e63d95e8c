/*
 * Gives each object, copies included, a fresh id and life token; destruction marks the token dead
 * for remaining holders.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : token_(std::make_shared<LifeToken>()), id_(g_nextId++) {}
Object::Object(const Object&) : token_(std::make_shared<LifeToken>()), id_(g_nextId++) {}
Object::~Object() {
    token_->alive = false;
}

} // namespace engine
