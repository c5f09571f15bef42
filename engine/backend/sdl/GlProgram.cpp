/*
 * Builds a GL program from two source strings: Compile makes each stage, LinkProgram joins them
 * and hands the program to the caller, who must delete it. A failing step frees what was made
 * before it and returns 0.
 */
#include "engine/backend/sdl/GlProgram.h"

namespace engine {

namespace {

GLuint Compile(GlApi& gl, GLenum type, const char* source, std::string& error) {
    GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A driver log longer than this buffer is cut short.
        char log[2048] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint LinkProgram(GlApi& gl, const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(gl, GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(gl, GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        gl.DeleteShader(v);
        return 0;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, v);
    gl.AttachShader(p, f);
    gl.LinkProgram(p);
    // The linked program keeps working, since attached shaders are merely flagged for deletion.
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        gl.DeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine
