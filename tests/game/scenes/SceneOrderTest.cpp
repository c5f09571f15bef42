#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/testing/GameDriver.h"
#include "game/Game.h"
#include "game/foundation/utility/DeveloperBuild.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// The main scene's objects are created in a fixed order, and the order in which its managers
// and behaviours update follows from it: Gold before the board, the board before the quick
// buy, the field before the tutorial. This test boots the game as a new player does and
// compares what the scene holds the moment it comes up (nothing of it has updated yet) with
// tests/game/scenes/MainSceneOrder.txt (the loading scene's with LoadingSceneOrder.txt):
//   - the behaviours in the order they start, update and late-update;
//   - every object of the scene, depth first in sibling order, with its components.
// Adding a component on purpose changes the list: run the test with
// BULWARK_WRITE_SCENE_ORDER=1 to write the new list, and read its diff before committing it.

namespace {

std::filesystem::path ExpectedFile(const char* name) {
    return std::filesystem::path(BULWARK_SOURCE_DIR) / "tests/game/scenes" / name;
}

std::string TypeName(const engine::Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.GetName();
    for (const engine::Transform* t = go.GetTransform()->GetParent(); t; t = t->GetParent())
        path = t->GetGameObject()->GetName() + "/" + path;
    return path;
}

void ListObject(const engine::GameObject& go, std::vector<std::string>& out) {
    std::string line = PathOf(go) + (go.IsActiveSelf() ? "" : " (inactive)") + ":";
    for (const auto& c : go.GetAllComponents()) line += " " + TypeName(*c);
    out.push_back(line);
    for (const engine::Transform* child : go.GetTransform()->GetChildren()) ListObject(*child->GetGameObject(), out);
}

std::vector<std::string> RecordOrder(engine::Engine& engine) {
    using Pass = engine::Engine::Pass;
    std::vector<std::string> out;
    for (auto [pass, title] : {std::pair{Pass::Start, "# start"}, std::pair{Pass::Update, "# update"},
                               std::pair{Pass::LateUpdate, "# late update"}}) {
        out.push_back(title);
        for (const engine::Behaviour* b : engine.GetRunOrder(pass))
            out.push_back(TypeName(*b) + " " + PathOf(*b->GetGameObject()));
    }
    out.push_back("# objects");
    for (const engine::GameObject* root : engine.GetScenes().GetActiveScene()->GetRoots()) ListObject(*root, out);
    return out;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A line of the developer panels (their objects and components), which only developer builds have.
[[maybe_unused]] bool IsDeveloperPanelLine(const std::string& line) {
    for (const char* mark : {"Canvas/CheatBtn", "Canvas/Cheat", "Canvas/TestOnly", "Canvas/MainTop/testBtn",
                             "bulwark::CheatBtn", "bulwark::Cheat ", "bulwark::TestOnly", "bulwark::DStest",
                             "bulwark::WipeKey "})
        if (line.find(mark) != std::string::npos) return true;
    return false;
}

// Compares `actual` with the checked-in list `name`, or writes it there when asked to.
void ExpectOrder(const std::vector<std::string>& actual, const char* name) {
    const std::filesystem::path file = ExpectedFile(name);
    if (std::getenv("BULWARK_WRITE_SCENE_ORDER")) {
        std::ofstream out(file);
        for (const std::string& line : actual) out << line << '\n';
        GTEST_SKIP() << "wrote " << file;
    }
    std::vector<std::string> expected = ReadLines(file);
    ASSERT_FALSE(expected.empty()) << "missing " << file;
#if !BULWARK_DEVELOPER
    // The list is written by a developer build; a player build has none of the developer panels.
    std::erase_if(expected, [](const std::string& line) { return IsDeveloperPanelLine(line); });
    // Developer shortcuts that ride on the game's own objects leave their objects in place.
    for (std::string& line : expected)
        if (const auto at = line.find(" bulwark::WipeKey"); at != std::string::npos) line.erase(at, 17);
#endif
    // The first difference says more than two long lists.
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1 << " of " << file;
    EXPECT_EQ(actual.size(), expected.size());
}

struct Game {
    engine::Engine engine;
    engine::GameDriver driver{engine};
    Game() {
        engine.Get<engine::Application>().systemLanguage = engine::SystemLanguage::English;
        engine.GetRandom().Seed(7);
        bulwark::RegisterGame(engine);
    }
};

}  // namespace

TEST(SceneOrder, ANewPlayersMainSceneIsBuiltInTheCheckedInOrder) {
    Game game;
    ASSERT_TRUE(bulwark::BootHeadless(game.engine, game.driver));
    ExpectOrder(RecordOrder(game.engine), "MainSceneOrder.txt");
}

TEST(SceneOrder, TheLoadingSceneIsBuiltInTheCheckedInOrder) {
    Game game;
    bulwark::StartGame(game.engine);  // outside a frame the scene is built at once
    ASSERT_EQ(game.engine.GetScenes().GetActiveScene()->GetName(), bulwark::kLoadingScene);
    ExpectOrder(RecordOrder(game.engine), "LoadingSceneOrder.txt");
}
