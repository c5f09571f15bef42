#pragma once

namespace bulwark {

class Zombie;

/// The damage of every fort shot and the instant kill that a buff adds to each hit.
class ShotDamage {
public:
    ShotDamage() = delete;

    /// The attack of one shot of a weapon with base attack `shootAtack` and challenge-stage
    /// factor `pointAdd`: (1 + buff 1 / 100) x pointAdd x (("rankAddition_ATK" + 100) / 100)
    /// x the attack upgrade of "upLevel" x shootAtack, all in single precision.
    [[nodiscard]] static float Attack(float shootAtack, float pointAdd);
    /// One hit of `atk` on `zombie`: a non-boss dies at once with the instant-kill buff's
    /// chance in percent, otherwise (and always for a boss) it takes the damage.
    static void Hit(Zombie& zombie, float atk);
};

}  // namespace bulwark
