/*
 * Implements the registration of a manager class that has no behaviour.
 */
#include "Runtime/Network/PlaceholderClasses.h"

IMPLEMENT_CLASS(MasterServerInterface)
