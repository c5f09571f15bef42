/*
 * Looks up each function listed in BULWARK_GL_FUNCTIONS by name through SDL and stores it in the
 * member of the same name, stopping with an error at the first lookup that returns null.
 */
#include "engine/backend/sdl/GlApi.h"

#include <SDL2/SDL_video.h>

namespace engine {

bool GlApi::Load(std::string& error) {
#define BULWARK_GL_LOAD(ret, name, args)                                                   \
    name = reinterpret_cast<ret(APIENTRY*) args>(SDL_GL_GetProcAddress("gl" #name));    \
    if (!name) {                                                                           \
        error = "the OpenGL driver has no gl" #name;                                       \
        return false;                                                                      \
    }
    BULWARK_GL_FUNCTIONS(BULWARK_GL_LOAD)
#undef BULWARK_GL_LOAD
    return true;
}

}  // namespace engine
