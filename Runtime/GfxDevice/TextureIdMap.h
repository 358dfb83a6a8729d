#pragma once
// The map from the engine's texture ids to each back end's native handle (an OpenGL ES texture
// name or a Metal texture), so any code holding a TextureID reaches the native object. One map for
// the process, used by the thread that owns the device; it has no lock.
#include <cstdint> // intptr_t

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID

class TextureIdMap
{
public:
    // Once per process; a second device's call keeps what the map holds.
    static void Initialize();
    // The map persists for the process: nothing to do.
    static void Uninitialize() {}

    // The native handle of the id; 0 when the id is not in the map.
    static intptr_t QueryNativeTexture(TextureID id);
    static void UpdateTexture(TextureID id, intptr_t nativeTexture);
    static void RemoveTexture(TextureID id);

    // Robert Jenkins' 32-bit integer hash of the id's low 32 bits.
    static uint32_t Hash(TextureID id);

    // Tests: forgets every entry.
    static void ResetForTests();
};
