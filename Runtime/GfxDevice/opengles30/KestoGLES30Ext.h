#pragma once
// The OpenGL ES 3.0 back end's entry points: the shared table with the core functions of OpenGL
// ES 3.0, then the capabilities that depend on them.
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"

extern ExtFuncGLES gExtFuncGLES3;

// Fills gExtFuncGLES3 and points gExtFuncGLES at it.
void ExtFuncGLES3_InitExt();
// The first step of GraphicsCaps::InitGLES30.
void InitCommonExtensionsGLES3(GraphicsCaps* caps);
