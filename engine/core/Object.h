#pragma once
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

/// Identity of an engine object: a slot index plus the slot's generation when the object
/// took it. Index 0 is never used, so a default id is the null id.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    std::uint32_t registry = 0;  ///< serial of the registry that issued it (one per engine)

    [[nodiscard]] bool IsNull() const noexcept { return index == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object;

/// Maps ids to live objects. Unregistering bumps the slot's generation so every old id
/// reads as null; a slot whose generation would wrap is retired instead of reused, so an
/// old id can never come back to life.
class HandleRegistry {
public:
    HandleRegistry();
    [[nodiscard]] ObjectId Register(Object* object);
    void Unregister(ObjectId id);
    [[nodiscard]] Object* Resolve(ObjectId id) const noexcept {
        if (id.registry != serial_ || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    [[nodiscard]] std::size_t LiveCount() const noexcept { return live_; }

    /// The registry of the running engine (set by Engine); null outside one.
    [[nodiscard]] static HandleRegistry* Current() noexcept { return current_; }
    static void SetCurrent(HandleRegistry* r) noexcept { current_ = r; }

    /// Test hook: the generation the slot `index` will hand out next.
    void ForceGenerationForTest(std::uint32_t index, std::uint32_t generation);

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    std::uint32_t serial_;
    static inline HandleRegistry* current_ = nullptr;
};

/// Base of everything a handle can point at (game objects and components).
class Object {
public:
    Object();
    Object(const Object&);  ///< a copy is a new object with an id of its own
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    [[nodiscard]] ObjectId GetId() const noexcept { return id_; }

private:
    ObjectId id_;
};

/// A generational reference that reads as null once its object is destroyed. This is how
/// anything keeps a reference to a scene object or component across frames.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->GetId() : ObjectId{}) {}

    [[nodiscard]] T* Get() const noexcept {
        if (id_.IsNull()) return nullptr;
        auto* registry = HandleRegistry::Current();
        return registry ? static_cast<T*>(registry->Resolve(id_)) : nullptr;
    }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    [[nodiscard]] ObjectId GetId() const noexcept { return id_; }
    void Reset() noexcept { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) noexcept { return a.id_ == b.id_; }
    friend bool operator==(const Handle& a, const T* b) noexcept { return a.Get() == b; }

private:
    ObjectId id_;
};

}  // namespace engine
