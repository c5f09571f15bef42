/*
 * Describes the needed OpenGL functions once, as a macro list, and generates both the pointer
 * members of GlApi and the code that fills them from that list. Each row gives a return type, a
 * name without prefix and a parenthesised parameter list, so supporting another function takes one
 * new row and nothing else. A GL context has to be current before Load is called, and Load has to
 * succeed before the members are used. Until then they are null, and calling through one is
 * undefined behaviour.
 */
#pragma once
#include <SDL2/SDL_opengl.h>

#include <string>

namespace engine {

// The OpenGL 3.3 core entry points the renderer uses, loaded through SDL once a context
// exists (no loader library needed; names are the GL names without the "gl" prefix).
#define BULWARK_GL_FUNCTIONS(X)                                                                              \
    X(const GLubyte*, GetString, (GLenum name))                                                             \
    X(GLenum, GetError, (void))                                                                              \
    X(void, GetIntegerv, (GLenum pname, GLint * data))                                                       \
    X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h))                                              \
    X(void, Scissor, (GLint x, GLint y, GLsizei w, GLsizei h))                                               \
    X(void, Enable, (GLenum cap))                                                                            \
    X(void, Disable, (GLenum cap))                                                                           \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                                        \
    X(void, ClearDepth, (GLdouble d))                                                                        \
    X(void, Clear, (GLbitfield mask))                                                                        \
    X(void, DepthMask, (GLboolean flag))                                                                     \
    X(void, DepthFunc, (GLenum func))                                                                        \
    X(void, BlendFunc, (GLenum s, GLenum d))                                                                 \
    X(void, BlendFuncSeparate, (GLenum sc, GLenum dc, GLenum sa, GLenum da))                                 \
    X(void, CullFace, (GLenum mode))                                                                         \
    X(void, FrontFace, (GLenum mode))                                                                        \
    X(void, PixelStorei, (GLenum pname, GLint param))                                                        \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, void* p))               \
    X(void, ReadBuffer, (GLenum mode))                                                                       \
    X(void, Finish, (void))                                                                                  \
    X(void, GenTextures, (GLsizei n, GLuint * t))                                                            \
    X(void, DeleteTextures, (GLsizei n, const GLuint* t))                                                    \
    X(void, BindTexture, (GLenum target, GLuint t))                                                          \
    X(void, ActiveTexture, (GLenum unit))                                                                    \
    X(void, TexImage2D, (GLenum t, GLint l, GLint fi, GLsizei w, GLsizei h, GLint b, GLenum f, GLenum ty,    \
                         const void* p))                                                                     \
    X(void, TexSubImage2D, (GLenum t, GLint l, GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum ty,  \
                            const void* p))                                                                  \
    X(void, TexParameteri, (GLenum t, GLenum pname, GLint param))                                            \
    X(void, GenBuffers, (GLsizei n, GLuint * b))                                                             \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* b))                                                     \
    X(void, BindBuffer, (GLenum target, GLuint b))                                                           \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))                     \
    X(void, GenVertexArrays, (GLsizei n, GLuint * a))                                                        \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* a))                                                \
    X(void, BindVertexArray, (GLuint a))                                                                     \
    X(void, EnableVertexAttribArray, (GLuint i))                                                             \
    X(void, VertexAttribPointer, (GLuint i, GLint n, GLenum t, GLboolean norm, GLsizei stride, const void* p)) \
    X(GLuint, CreateShader, (GLenum type))                                                                   \
    X(void, ShaderSource, (GLuint s, GLsizei n, const GLchar* const* src, const GLint* len))                 \
    X(void, CompileShader, (GLuint s))                                                                       \
    X(void, GetShaderiv, (GLuint s, GLenum pname, GLint * v))                                                \
    X(void, GetShaderInfoLog, (GLuint s, GLsizei max, GLsizei * len, GLchar * log))                          \
    X(void, DeleteShader, (GLuint s))                                                                        \
    X(GLuint, CreateProgram, (void))                                                                         \
    X(void, AttachShader, (GLuint p, GLuint s))                                                              \
    X(void, BindAttribLocation, (GLuint p, GLuint i, const GLchar* name))                                    \
    X(void, LinkProgram, (GLuint p))                                                                         \
    X(void, GetProgramiv, (GLuint p, GLenum pname, GLint * v))                                               \
    X(void, GetProgramInfoLog, (GLuint p, GLsizei max, GLsizei * len, GLchar * log))                         \
    X(void, UseProgram, (GLuint p))                                                                          \
    X(void, DeleteProgram, (GLuint p))                                                                       \
    X(GLint, GetUniformLocation, (GLuint p, const GLchar* name))                                             \
    X(void, Uniform1i, (GLint l, GLint v))                                                                   \
    X(void, Uniform1f, (GLint l, GLfloat v))                                                                 \
    X(void, Uniform2f, (GLint l, GLfloat a, GLfloat b))                                                      \
    X(void, Uniform3f, (GLint l, GLfloat a, GLfloat b, GLfloat c))                                           \
    X(void, Uniform4f, (GLint l, GLfloat a, GLfloat b, GLfloat c, GLfloat d))                                \
    X(void, UniformMatrix3fv, (GLint l, GLsizei n, GLboolean t, const GLfloat* v))                           \
    X(void, UniformMatrix4fv, (GLint l, GLsizei n, GLboolean t, const GLfloat* v))                           \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                           \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))

/// The loaded entry points; one per renderer (and so per GL context).
struct GlApi {
// Turns a row into a function pointer member: the row for Clear becomes void(APIENTRY*
// Clear)(GLbitfield mask) = nullptr. The parameter list carries its own parentheses, which keeps
// its commas from splitting it into several macro arguments. APIENTRY sets the calling convention
// and has to match the cast in Load, since a mismatch can corrupt the stack on platforms where the
// conventions differ. A row's types must also agree with the real GL signature, because the cast
// in Load hides any difference from the compiler.
#define BULWARK_GL_DECLARE(ret, name, args) ret(APIENTRY* name) args = nullptr;
    // Members appear in list order, and Load fills them in the same order. If it fails, those
    // before the missing function are already set, the missing one is null and the later ones keep
    // their former value, so the object should not be used after a failed Load. The struct holds
    // plain pointers and owns nothing, so copying or destroying it does not affect the context.
    // The helper macro is undefined right afterwards, while the list itself stays defined because
    // Load expands it again.
    BULWARK_GL_FUNCTIONS(BULWARK_GL_DECLARE)
#undef BULWARK_GL_DECLARE

    /// Loads every entry point from the current context; false (naming the first missing
    /// one in `error`) when the driver lacks any.
    bool Load(std::string& error);
};

}  // namespace engine
