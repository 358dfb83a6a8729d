/*
 * Holds the one copy of the installed callbacks in file-scope state, which starts with null
 * pointers and is overwritten whole.
 */
#include "Runtime/Camera/LightingServices.h"

namespace
{
LightingServices s_Services;
}

void SetLightingServices(const LightingServices& services)
{
    s_Services = services;
}

const LightingServices& GetLightingServices()
{
    return s_Services;
}

LightingQuality GetCurrentLightingQuality()
{
    return s_Services.currentQuality != nullptr ? s_Services.currentQuality() : LightingQuality();
}
