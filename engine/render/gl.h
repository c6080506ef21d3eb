/*
 * Selects the GL declarations for the platform and, on the desktop, turns one function list into
 * callable pointers. The list is a macro that takes another macro: here it expands to
 * declarations, and in gl_functions.cpp to definitions and then to lookups, so a new function
 * needs just one new entry. Control must pass through loadGlFunctions, with a context current,
 * before the first GL call, because the pointers start out null and calling one then is undefined.
 * The browser branch has neither the list nor the loader, so code that names either must sit under
 * the same platform condition.
 */
#pragma once
// The one GL header of the renderer: desktop OpenGL 3.3 core, or OpenGL ES 3.0 (WebGL2) in the browser,
// where the functions come with the page. On the desktop no GL library is linked: the functions the
// renderer calls are looked up from the driver once a window has made a context (loadGlFunctions), so
// a run without a window never loads GL.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>

#include <string>
#include <vector>

// Every GL function the renderer calls: its pointer type and its name.
#define LANESPLIT_GL_FUNCTIONS(X)                                                \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                   \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                         \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                               \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                             \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                       \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                           \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                               \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                 \
    X(PFNGLCLEARPROC, glClear)                                                   \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                         \
    X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync)                                 \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                   \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                   \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                     \
    X(PFNGLCULLFACEPROC, glCullFace)                                             \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                         \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                   \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                       \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                     \
    X(PFNGLDELETESYNCPROC, glDeleteSync)                                         \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                         \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                           \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                           \
    X(PFNGLDISABLEPROC, glDisable)                                               \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)             \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                     \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                   \
    X(PFNGLENABLEPROC, glEnable)                                                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)               \
    X(PFNGLFENCESYNCPROC, glFenceSync)                                           \
    X(PFNGLFINISHPROC, glFinish)                                                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)               \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                           \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                         \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                               \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                             \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                       \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                               \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                 \
    X(PFNGLGETERRORPROC, glGetError)                                             \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                           \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                     \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                             \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                       \
    X(PFNGLGETSTRINGPROC, glGetString)                                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                         \
    X(PFNGLISENABLEDPROC, glIsEnabled)                                           \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                       \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                       \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                         \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                       \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
    X(PFNGLSCISSORPROC, glScissor)                                               \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                     \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                         \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                   \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                           \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                         \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                             \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                         \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                 \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                       \
    X(PFNGLVIEWPORTPROC, glViewport)

// The functions as pointers of the same names, so a call reads as a GL call.
namespace engine::gl_functions {
#define LANESPLIT_GL_DECLARE(type, name) extern type name;
// The pointers live in a namespace so that their symbols differ from the plain C functions a GL
// library may export under the same names. The using directive after it then lets unqualified
// calls find them. This works as long as GL_GLEXT_PROTOTYPES is not defined before glcorearb.h is
// included: with it, that header also declares global functions of these names and calls become
// ambiguous. A GL function absent from the list has no declaration on the desktop and fails to
// compile there, even if the browser build, which gets its declarations from gl3.h, accepts it.
LANESPLIT_GL_FUNCTIONS(LANESPLIT_GL_DECLARE)
#undef LANESPLIT_GL_DECLARE
}  // namespace engine::gl_functions
using namespace engine::gl_functions;

namespace engine {

// Looks every function up through `lookup` (SDL_GL_GetProcAddress with the context current) and
// returns the names it could not find, none when all are there. A missing one is left null.
std::vector<std::string> loadGlFunctions(void* (*lookup)(const char* name));

}  // namespace engine
#endif
