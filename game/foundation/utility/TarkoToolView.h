#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ImmediateGui.h"
#include "game/foundation/utility/GuiDrawer.h"

#include <glm/vec2.hpp>

#include <string>

namespace bulwark {

class TarkoFPS;

enum class ToolViewType { TOOL = 0, LOG = 1, TIME_SCALE = 2, FPS = 3 };

/// The developer overlay (developer builds only): a tool bar and three pages drawn in the
/// immediate-mode pass. The log page shows the lines `TarkoLog` mirrors here (filtered by
/// `logFindStr` as they arrive, and halved at a line boundary past `logLenght` bytes); the
/// time-scale page sets the game's time scale; the FPS page adds or removes a `TarkoFPS`.
/// At most one exists (`Show` creates it on "TarkoLogView"; F1 opens and closes it).
class TarkoToolView : public engine::Behaviour {
public:
    /// The overlay, or null.
    [[nodiscard]] static TarkoToolView* GetInstance() { return instance.Get(); }
    /// Creates "TarkoLogView" carrying the overlay when none exists; returns the overlay.
    static TarkoToolView* Show();
    /// Adds the composed line to the overlay when one exists.
    static void Log(const std::string& builder);

    /// Adds one line: dropped when a filter is set and the line lacks it; the text is
    /// halved first when it has grown past `logLenght`.
    void LogSelf(const std::string& str);
    void OnGUI(engine::ImmediateGui& gui);

    int btnW = 0;
    int btnH = 0;
    ToolViewType type = ToolViewType::TOOL;
    int fontSize = 28;  ///< 16 in the editor
    bool isToolMini = false;
    std::string logStr;
    int logCount = 0;
    std::size_t logLenght = 8192;  ///< bytes of text above which the older half goes
    glm::vec2 scrollVec{0.0f};
    std::string logFindStr;
    engine::Handle<TarkoFPS> fpsObj;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] engine::GuiStyle ButtonStyle() const;
    [[nodiscard]] engine::GuiRect Cell(int column, int row, float widthFactor = 1.0f) const;
    void DrawTool(engine::ImmediateGui& gui);
    void DrawLog(engine::ImmediateGui& gui);
    void DrawTimeScale(engine::ImmediateGui& gui);
    void DrawFps(engine::ImmediateGui& gui);

    static inline engine::Handle<TarkoToolView> instance;
    GuiDrawer drawer_;
};

/// Cuts the older half of an overlay text: everything before the first line start at or after
/// `half` bytes (so no line and no UTF-8 character is split); without a later line start,
/// at the first character boundary from `half`.
[[nodiscard]] std::string HalveLogText(const std::string& text, std::size_t half);

}  // namespace bulwark
