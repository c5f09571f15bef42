#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace bulwark {

/// A component that is its own singleton: `Instance` is the registered one, else a live T
/// found in the loaded scenes, else a new object named `T::kTypeName` carrying a new T; the
/// first T created registers itself, later ones are neither registered nor destroyed. A
/// destroyed instance counts as none. `OnInstance` runs once, when one registers.
///
/// T derives from TarkoInstanceMono<T> and names itself in `static constexpr const char*
/// kTypeName`; a T that overrides Awake calls TarkoInstanceMono<T>::Awake first.
template <typename T>
class TarkoInstanceMono : public engine::Behaviour {
public:
    [[nodiscard]] static T* Instance() {
        if (T* t = mInstance.Get()) return t;
        engine::Engine& e = *engine::Engine::Current();
        T* found = e.FindObjectOfType<T>();
        if (!found) {
            engine::Scene* active = e.GetScenes().GetActiveScene();
            engine::Scene& scene = active ? *active : e.GetScenes().GetPersistentScene();
            engine::GameObject* go = scene.CreateGameObject(T::kTypeName);
            found = go->AddComponent<T>();
        }
        if (mInstance.Get() != found) Register(*found);  // a new T may have registered in Awake
        return found;
    }
    [[nodiscard]] static bool HasInstance() { return mInstance.Get() != nullptr; }

    void Awake() override {
        if (!mInstance.Get()) Register(static_cast<T&>(*this));
    }

protected:
    /// Runs when this component becomes the registered instance.
    virtual void OnInstance() {}

private:
    static void Register(T& t) {
        mInstance = engine::Handle<T>(&t);
        static_cast<TarkoInstanceMono<T>&>(t).OnInstance();
    }
    static inline engine::Handle<T> mInstance;
};

}  // namespace bulwark
