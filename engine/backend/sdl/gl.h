// The OpenGL 3.3 core entry points. libGL exports them directly on Linux, so no loader is
// needed; every GL user of the backend includes this instead of the system headers.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
