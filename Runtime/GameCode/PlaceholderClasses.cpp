/*
 * Expands the class implementation macros for the abstract Behaviour and for DelayedCallManager.
 */
#include "Runtime/GameCode/PlaceholderClasses.h"

IMPLEMENT_ABSTRACT_CLASS(Behaviour)
IMPLEMENT_CLASS(DelayedCallManager)
