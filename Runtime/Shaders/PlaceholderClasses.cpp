#include "Runtime/Shaders/PlaceholderClasses.h"

IMPLEMENT_CLASS(Material)
IMPLEMENT_CLASS(ComputeShader)
IMPLEMENT_CLASS(Shader)
IMPLEMENT_CLASS(CGProgram)
