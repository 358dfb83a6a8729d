#pragma once
// The procedural-texture system sits above the player code (its library uses the caching manager
// and the player's time), so the player loop and the preloads reach it through these hooks. Its
// library installs them when SubstanceArchive's class post-initialisation makes the system and
// clears them when the system goes; unset, the callers skip the work.
struct LoadProgress;

struct SubstanceSystemHooks
{
    // Uploads finished textures and wakes the worker; stop drops the waiting requests.
    void (*update)(bool stop) = nullptr;
    // Blocks until every queued material is generated, reporting progress.
    void (*waitFinished)(LoadProgress* progress) = nullptr;
    // True when no finished texture waits for upload.
    bool (*areIntegratingQueuesEmpty)() = nullptr;
    // Counts a level load that will wait for the system.
    void (*incrementLoadCounter)() = nullptr;
};
extern SubstanceSystemHooks gSubstanceSystemHooks;
