#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/testing/GameDriver.h"
#include "game/Game.h"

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
// tests/game/scenes/MainSceneOrder.txt:
//   - the behaviours in the order they start, update and late-update;
//   - every object of the scene, depth first in sibling order, with its components.
// Adding a component on purpose changes the list: run the test with
// BULWARK_WRITE_SCENE_ORDER=1 to write the new list, and read its diff before committing it.

namespace {

const std::filesystem::path kExpectedFile =
    std::filesystem::path(BULWARK_SOURCE_DIR) / "tests/game/scenes/MainSceneOrder.txt";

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

}  // namespace

TEST(MainSceneOrder, ANewPlayersMainSceneIsBuiltInTheCheckedInOrder) {
    engine::Engine engine;
    engine::GameDriver driver(engine);
    engine.Get<engine::Application>().systemLanguage = engine::SystemLanguage::English;
    engine.GetRandom().Seed(7);
    bulwark::RegisterGame(engine);
    ASSERT_TRUE(bulwark::BootHeadless(engine, driver));
    const std::vector<std::string> actual = RecordOrder(engine);

    if (std::getenv("BULWARK_WRITE_SCENE_ORDER")) {
        std::ofstream out(kExpectedFile);
        for (const std::string& line : actual) out << line << '\n';
        GTEST_SKIP() << "wrote " << kExpectedFile;
    }
    const std::vector<std::string> expected = ReadLines(kExpectedFile);
    ASSERT_FALSE(expected.empty()) << "missing " << kExpectedFile;
    // The first difference says more than two long lists.
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1 << " of " << kExpectedFile;
    EXPECT_EQ(actual.size(), expected.size());
}
