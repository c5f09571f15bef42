/*
 * Plain records for inspector decorations, told apart by a tag. Each derived struct passes its own
 * tag to the base constructor, so a holder of the base can read `m_inspectorType` to learn which
 * struct it has. The base has no virtual functions, so dynamic_cast cannot answer that.
 */
#pragma once
#include <string>
#include <vector>

namespace bulwark {

/// What an inspector decoration asks the editor for; plain data with no behaviour in play.
enum class TarkoInspectorType { NONE = 0, LABEL = 1, TAG = 2, BUTTON = 3, HIDE = 4, BOX_START = 5, BOX_END = 6, BAR = 7 };

struct TarkoInspector {
    explicit TarkoInspector(TarkoInspectorType type) : m_inspectorType(type) {}
    TarkoInspectorType m_inspectorType;
};

struct TarkoInspectorLabel : TarkoInspector {
    explicit TarkoInspectorLabel(std::string label) : TarkoInspector(TarkoInspectorType::LABEL), m_label(std::move(label)) {}
    std::string m_label;
    std::string toolTip;
    std::string keySet;
    std::string keyGet;
    float height = 0.0f;
};

struct TarkoInspectorButton : TarkoInspector {
    TarkoInspectorButton(std::string labelValue, std::string methodValue)
        : TarkoInspector(TarkoInspectorType::BUTTON), m_btns{std::move(labelValue), std::move(methodValue)} {}
    // Built as a pair: the label at index 0, the method at index 1.
    std::vector<std::string> m_btns;
    bool isRefresh = false;
};

struct TarkoInspectorBar : TarkoInspector {
    TarkoInspectorBar() : TarkoInspector(TarkoInspectorType::BAR) {}
    bool isPre = true;
};

}  // namespace bulwark
