/*
 * Holds only the class's registration; constructor and accessor are inline.
 */
#include "Runtime/Shaders/CGProgram.h"

IMPLEMENT_CLASS(CGProgram)
