#pragma once
#include <string>

namespace engine {

/// A font as the texture-rebuilt notice names it: a name and a pixel size. Listeners tell
/// fonts apart by identity (the object), not by name.
class Font {
public:
    Font(std::string name, int size) : name_(std::move(name)), size_(size) {}
    virtual ~Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const std::string& GetName() const noexcept { return name_; }
    [[nodiscard]] int GetSize() const noexcept { return size_; }

private:
    std::string name_;
    int size_;
};

}  // namespace engine
