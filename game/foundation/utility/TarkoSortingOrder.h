#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// Gives the renderers on its own object the sorting order `sortingOrder`; with `autoPlay`,
/// once before its first frame, then switches off.
class TarkoSortingOrder : public engine::Behaviour {
public:
    int sortingOrder = 200;
    bool autoPlay = true;

    void SetSortingOrder();
    /// Logs "当前序列" and each renderer's sorting order.
    void GetOrder();
    void Start() override;
};

}  // namespace bulwark
