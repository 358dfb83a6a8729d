/*
 * Gives the start-up hook an empty body, so calling it changes nothing.
 */
#include "Runtime/Utilities/OculusPluginUtilities.h"

void PreloadOculusPluginIfNecessary() {}
