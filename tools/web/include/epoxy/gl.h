#pragma once
// The browser build's GL: WebGL 2 through emscripten's GLES 3.0 headers. The
// engine includes <epoxy/gl.h> natively; in the browser there is nothing to
// load, and the context is never desktop GL.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
