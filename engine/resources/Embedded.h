#pragma once
#include <cstddef>
#include <span>

namespace engine {

/// One built-in file compiled into the binary; `path` has no extension ("DataConfig/EnemyHp").
struct EmbeddedFile {
    const char* path;
    const unsigned char* data;  ///< NUL-terminated, `size` excludes the NUL
    std::size_t size;
};

/// The game's built-in files, generated from data/ at build time.
std::span<const EmbeddedFile> GameEmbeddedFiles();

}  // namespace engine
