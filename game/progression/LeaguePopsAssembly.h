#pragma once

namespace engine {
class Templates;
}

namespace bulwark {

struct SceneContext;

/// The reward pops of a first promotion, made from templates under "Canvas": the boss reward
/// pop ("UI/BossChallengePop") and the promotion pop ("UI/RankPop").
void RegisterLeaguePopTemplates(engine::Templates& templates);

/// The buff choice's backdrop, panel, card row and card template under "Canvas", hidden.
void AssembleBuffChoice(SceneContext& context);

}  // namespace bulwark
