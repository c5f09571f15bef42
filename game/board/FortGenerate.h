#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace bulwark {

class Plantform;

/// The flat board's spawner: copies a fort template onto a slot, grows it from nothing and
/// frees the slot when it has grown. On a parking slot a fort is `spaceSize` canvas units
/// across, on a shooting slot `plantformSize`, lifted and turned by the slot's offset.
class FortGenerate : public engine::Behaviour {
public:
    static constexpr float kGrowSeconds = 0.25f;    ///< 0 to 1.3 of the size
    static constexpr float kSettleSeconds = 0.1f;   ///< 1.3 to the size
    /// Where a fort stands on a parking slot, from the slot's centre.
    static constexpr glm::vec3 kParkingOffset{0.0f, -15.0f, -1.0f};

    [[nodiscard]] static FortGenerate* Instance();

    engine::Handle<Plantform> plantform;
    engine::Handle<engine::GameObject> targetPlantform;  ///< the anchor of the last creation
    float spaceSize = 130.0f;
    float plantformSize = 150.0f;

    void Awake() override;
    void Start() override;

    /// Creates a fort from `fortTemplate` on slot `index`; the slot is busy until it has
    /// grown. Null when the slot or the template does not exist.
    engine::GameObject* GenerateFort(int index, const std::string& fortTemplate);
    /// The same on the lowest empty parking slot (0 to 9); nothing when all ten are taken.
    void GenerateFort(const std::string& fortTemplate);

    /// The offset of a fort on the shooting slot named `slotName`, in canvas units from the
    /// slot's centre: lifted on all five, pushed outwards on the two outer ones.
    [[nodiscard]] static glm::vec3 ShootingOffset(std::string_view slotName);
    /// The matching turn about z in degrees (0 when the slot has none).
    [[nodiscard]] static float ShootingRotation(std::string_view slotName);

private:
    [[nodiscard]] Plantform* Board() const;
    engine::GameObject* Place(int index, const std::string& fortTemplate, bool outBack);
};

}  // namespace bulwark
