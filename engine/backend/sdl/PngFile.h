#pragma once
#include "engine/render/Bitmap.h"

#include <filesystem>
#include <string>

namespace engine {

/// Writes `image` as an 8-bit RGB PNG (alpha dropped: screenshots are opaque); false with
/// a log line when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Bitmap& image);
/// Reads an 8-bit RGB or RGBA, non-interlaced PNG (what WritePng and common tools write)
/// into RGBA; false with the reason in `error` for anything else or a damaged file.
bool ReadPng(const std::filesystem::path& file, Bitmap& image, std::string& error);

}  // namespace engine
