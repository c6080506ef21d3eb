#pragma once
// The one GL header of the renderer: desktop OpenGL 3.3 through GLEW, or OpenGL ES 3.0 (WebGL2) in the
// browser, where the functions come with the page and GLEW has nothing to load.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif
