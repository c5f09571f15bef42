#pragma once
#include "engine/backend/sdl/GlApi.h"

#include <string>

namespace engine {

/// Compiles a vertex and a fragment shader and links them; 0 with `error` set (the driver's
/// log) when either does not compile or the two do not link.
GLuint LinkProgram(GlApi& gl, const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine
