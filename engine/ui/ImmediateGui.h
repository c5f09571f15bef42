#pragma once
#include "engine/core/Subsystem.h"
#include "engine/render/GuiDrawData.h"
#include "engine/ui/Key.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ImGuiContext;

namespace engine {

/// A rectangle in screen pixels, origin top-left, y down.
struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    [[nodiscard]] bool Contains(glm::vec2 p) const noexcept {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    [[nodiscard]] glm::vec2 Center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
};

/// How a control looks: text size in pixels, text colour, fill, word wrap.
struct GuiStyle {
    float fontSize = 16.0f;
    glm::vec4 textColor{1.0f};
    glm::vec4 background{0.22f, 0.24f, 0.28f, 1.0f};  ///< buttons and fields; pressed is lighter
    bool wordWrap = false;
};

/// The immediate-mode pass: drawers that components add are called once a frame to lay out
/// buttons, labels, boxes, a text field and scroll views in screen pixels, drawn over the
/// whole UI (Dear ImGui builds the triangles; the window backend draws them, headless runs
/// only build them).
///
/// Its place in the frame (Engine::Frame, step 11): the end-of-frame phase, after the UI's
/// layout, before the preferences commit and the render. What a drawer
/// changes (the time scale, a destroyed component) therefore takes effect in the next
/// frame, and input pressed in frame N is answered by the pass of frame N.
///
/// Input: the pass sees every pointer and key event before the UI (EventSystem's overlay
/// filter). A press on one of its controls (as laid out in the previous pass) and the rest of
/// that gesture reach nothing else; so does typing while its text field is being edited.
/// Each pass applies at most one press or release, so a tap queued within one frame still
/// reads as a press and a later release.
class ImmediateGui : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::immediateGui;
    ImmediateGui();
    ~ImmediateGui() override;
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    using Drawer = std::function<void(ImmediateGui&)>;
    /// Calls `drawer` in every pass, by increasing `order` and then in the order added (so
    /// later ones draw on top); returns an id for RemoveDrawer. Components add theirs when
    /// enabled.
    int AddDrawer(Drawer drawer, int order = 0);
    void RemoveDrawer(int id);
    [[nodiscard]] std::size_t GetDrawerCount() const noexcept { return drawers_.size(); }

    /// The font file the pass draws with (the game's CJK font); unset or unreadable: the
    /// built-in Latin font. Takes effect at the next pass.
    void SetFontFile(std::string path);
    /// Characters beyond Latin the font must carry (the controls' own labels); the pass
    /// bakes them with the common Simplified Chinese set at its next pass.
    void AddGlyphs(std::string_view utf8);

    // ---- controls: only inside a drawer --------------------------------------------------
    /// A button; true in the pass that sees the release over it. Labels name the button in
    /// `FindButton`; equal labels in one drawer are told apart by "label##id".
    bool Button(std::string_view label, GuiRect rect, const GuiStyle& style);
    /// Text in the rectangle (wrapped at its width when the style says so).
    void Label(GuiRect rect, std::string_view text, const GuiStyle& style);
    /// A plain rectangle of one colour (the engine's plain texture tinted).
    void Box(GuiRect rect, glm::vec4 color);
    /// A one-line text field editing `text`; true when it changed in this pass.
    bool TextField(std::string_view id, GuiRect rect, std::string& text, const GuiStyle& style);
    /// A scrolling area; controls between Begin and End use rectangles relative to the top-left
    /// of its content. `scroll` is read back at End (dragging the content scrolls it).
    void BeginScrollView(std::string_view id, GuiRect rect);
    void EndScrollView(glm::vec2& scroll);

    // ---- reading the last pass (tests, the game driver, the frame counter) ---------------
    struct Control {
        std::string label;  ///< shown text ("返回"; the part before "##")
        GuiRect rect;       ///< on screen, clipped by nothing
    };
    /// The buttons of the last pass, in drawing order.
    [[nodiscard]] const std::vector<Control>& GetButtons() const noexcept { return buttons_; }
    /// The first button of the last pass showing `label`, or null.
    [[nodiscard]] const Control* FindButton(std::string_view label) const;
    /// The labels of the last pass, in drawing order.
    [[nodiscard]] const std::vector<Control>& GetLabels() const noexcept { return labels_; }
    /// Presses made this frame (screen pixels, y down), whether a control took them or not;
    /// cleared at the end of the pass.
    [[nodiscard]] const std::vector<glm::vec2>& GetPressesThisFrame() const noexcept { return presses_; }
    /// The triangles of the last pass.
    [[nodiscard]] const GuiDrawData& GetDrawData() const noexcept { return drawData_; }
    [[nodiscard]] std::uint64_t GetPassCount() const noexcept { return passes_; }
    [[nodiscard]] bool IsInPass() const noexcept { return inPass_; }

    void OnEndFrame() override;

private:
    struct QueuedInput {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text } kind;
        glm::vec2 position{0.0f};
        Key key = Key::Unknown;
        std::string text;
    };
    struct Entry {
        int id;
        int order;
        Drawer fn;
    };
    void HookUp();
    bool Filter(int kind, glm::vec2 position, Key key, std::string_view text);
    void ApplyInput();
    void BuildFont();
    void CopyDrawData();
    void UseFontSize(float size);
    [[nodiscard]] glm::vec2 ToScreen(GuiRect r) const;

    ImGuiContext* context_ = nullptr;
    std::vector<Entry> drawers_;
    std::vector<int> drawerIds_;
    int nextId_ = 1;
    std::string fontFile_;
    std::string extraGlyphs_;
    bool fontDirty_ = true;
    float bakedFontSize_ = 32.0f;
    std::vector<QueuedInput> input_;
    std::vector<glm::vec2> presses_;
    bool capturing_ = false;
    bool textActive_ = false;
    std::vector<Control> buttons_, labels_, nextButtons_, nextLabels_;
    std::vector<GuiRect> interactive_, nextInteractive_;
    std::vector<glm::vec2> scrollOrigins_;  // content origin of each open scroll view
    GuiDrawData drawData_;
    std::uint64_t atlasVersion_ = 0;
    std::uint64_t passes_ = 0;
    bool inPass_ = false;
    bool renderHooked_ = false;
    bool eventsHooked_ = false;
};

}  // namespace engine
