/*
 * Writes a label's text, width and panel point to JSON, the point as an x, y array.
 */
#include "game/board/FortLvLabel.h"

#include <nlohmann/json.hpp>

namespace bulwark {

void FortLvLabel::Describe(nlohmann::json& out) const {
    out["text"] = text;
    out["width"] = width;
    out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
}

}  // namespace bulwark
