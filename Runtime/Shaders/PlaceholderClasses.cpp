/*
 * Expands the class implementation macro for ComputeShader and nothing more.
 */
#include "Runtime/Shaders/PlaceholderClasses.h"

IMPLEMENT_CLASS(ComputeShader)
