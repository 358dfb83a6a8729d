/*
 * Invokes the class implementation macro for Transform, which the header brings in.
 */
#include "Runtime/Graphics/Transform/PlaceholderClasses.h"

IMPLEMENT_CLASS(Transform)
