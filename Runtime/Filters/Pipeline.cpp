/*
 * Implements class registration for Pipeline, whose constructor is defined inline.
 */
#include "Runtime/Filters/Pipeline.h"

IMPLEMENT_CLASS(Pipeline)
