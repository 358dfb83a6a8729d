#pragma once
// Lighting services whose quality level allows `Count` pixel lights per object, the rest default.
// Undo with SetLightingServices(LightingServices()).
#include "Runtime/Camera/LightingServices.h"

template <int Count> void InstallPixelLightQuality()
{
    LightingServices services;
    services.currentQuality = [] {
        LightingQuality quality;
        quality.pixelLightCount = Count;
        return quality;
    };
    SetLightingServices(services);
}
