/*
 * Gives objects an id on construction and withdraws it on destruction, through the current
 * HandleRegistry. Freed slots are reused under a new generation, which keeps old ids from
 * resolving.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<std::uint32_t> nextRegistrySerial{1};
}

HandleRegistry::HandleRegistry() : serial_(nextRegistrySerial++) {
    slots_.emplace_back();  // index 0 is the null id
}

ObjectId HandleRegistry::Register(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    ++live_;
    return ObjectId{index, slots_[index].generation, serial_};
}

void HandleRegistry::Unregister(ObjectId id) {
    // Stale, foreign and null ids stop here, so a second Unregister can't free the slot twice.
    if (Resolve(id) == nullptr) return;
    Slot& s = slots_[id.index];
    s.object = nullptr;
    --live_;
    if (s.generation == std::numeric_limits<std::uint32_t>::max()) return;  // retired
    // An id issued at generation 1 no longer matches once the slot holds 2.
    ++s.generation;
    free_.push_back(id.index);
}

void HandleRegistry::ForceGenerationForTest(std::uint32_t index, std::uint32_t generation) {
    if (index < slots_.size() && slots_[index].object == nullptr) slots_[index].generation = generation;
}

Object::Object() {
    auto* registry = HandleRegistry::Current();
    assert(registry && "engine objects need a running Engine");
    if (registry) id_ = registry->Register(this);
}

// Delegating registers the copy under its own id; sharing id_ would let either destructor
// invalidate both.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    if (auto* registry = HandleRegistry::Current()) registry->Unregister(id_);
}

}  // namespace engine
