#include "game/foundation/CustomFontMeshGenerator.h"

#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/TtfGlyphRasterizer.h"
#include "engine/core/Engine.h"
#include "engine/render/FontService.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/GameDriver.h"
#include "engine/ui/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bulwark::CustomFontMeshGenerator;

class MeshTextTest : public ::testing::Test {
protected:
    MeshTextTest() : driver(engine) {
        engine.GetScenes().Register("S", [](engine::Scene&) {});
        engine.GetScenes().LoadScene("S");
    }
    void SetUp() override {
        if (!font.Open(engine::LocateFont())) GTEST_SKIP() << "no CJK font installed";
        engine.Get<engine::FontService>().SetRasterizer(&font);
    }
    CustomFontMeshGenerator& Make(const std::string& text) {
        engine::BuildScope build(engine);  // as a scene is built: the text is set before it wakes
        engine::GameObject* go = engine.GetScenes().GetActiveScene()->CreateGameObject("text");
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        auto* g = go->AddComponent<CustomFontMeshGenerator>();
        g->str = text;
        return *g;
    }

    engine::TtfGlyphRasterizer font;
    engine::Engine engine;
    engine::GameDriver driver;
};

TEST_F(MeshTextTest, OneQuadPerCharacterOnOneLine) {
    const struct {
        const char* text;
        std::size_t quads;
    } cases[] = {{"", 0}, {"炮A", 2}, {"a\nb", 2}, {"Boss 来了", 7}};
    for (const auto& c : cases) {
        CustomFontMeshGenerator& g = Make(c.text);
        const engine::Mesh& mesh = *g.mesh;
        EXPECT_EQ(mesh.VertexCount(), 4 * c.quads) << c.text;
        EXPECT_EQ(mesh.IndexCount(), 6 * c.quads) << c.text;
        EXPECT_EQ(g.GetGameObject()->GetComponent<engine::MeshFilter>()->mesh, g.mesh);
    }
    CustomFontMeshGenerator& two = Make("炮A");
    engine::CharacterInfo first, second;
    ASSERT_TRUE(two.font->GetCharacterInfo(U'炮', first));
    ASSERT_TRUE(two.font->GetCharacterInfo(U'A', second));
    const auto& p = two.mesh->Positions();
    const auto& i = two.mesh->Data().indices;
    EXPECT_EQ(p[0], glm::vec3(first.minX, first.maxY, 0.0f));
    EXPECT_EQ(p[2], glm::vec3(first.maxX, first.minY, 0.0f));
    // The second quad starts one advance of the first along x.
    EXPECT_FLOAT_EQ(p[4].x, first.advance + second.minX);
    EXPECT_EQ(std::vector<std::uint32_t>(i.begin() + 6, i.end()), (std::vector<std::uint32_t>{4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(two.mesh->Data().uvs[5], second.uvTopRight);
}

TEST_F(MeshTextTest, RebuildsShortlyAfterItsOwnFontIsRepackedOnly) {
    CustomFontMeshGenerator& g = Make("合成炮塔");
    driver.RunFrames(2);
    const std::uint64_t version = g.mesh->Version();

    // Another font repacked, even one of the same name and size, or the UI's: nothing changes.
    auto& fonts = engine.Get<engine::FontService>();
    auto other = fonts.CreateDynamicFontFromOSFont("font2", 16);
    fonts.textureRebuilt.Emit(*other);
    fonts.textureRebuilt.Emit(fonts.GetUiFont());
    driver.RunFrames(3);
    EXPECT_EQ(g.mesh->Version(), version);

    // Its own font fills up with other characters and starts over: the glyphs move, and the
    // mesh follows 0.02 s later (real time), from the characters it asks for every frame.
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c) engine::Utf8Text::Append(many, c);
    const std::uint64_t rebuilds = g.font->GetRebuildCount();
    g.font->RequestCharactersInTexture(many);
    ASSERT_GT(g.font->GetRebuildCount(), rebuilds);
    EXPECT_EQ(g.mesh->Version(), version);
    driver.RunFrames(3);
    EXPECT_NE(g.mesh->Version(), version);
    EXPECT_EQ(g.mesh->VertexCount(), 16u);
    engine::CharacterInfo info;
    EXPECT_TRUE(g.font->GetCharacterInfo(U'塔', info));
}

}  // namespace
