#pragma once
// The steps around a scene change: completing a loaded scene or the main data on the main thread,
// adding a level to the current scene, and unloading a file's objects.
#include <string>

#include "Runtime/Utilities/dynamic_array.h"

class AwakeFromLoadQueue;

// Destroys the current scene: its game objects (roots first) and the level managers. Persistent
// objects, DontSave objects and the global managers survive.
void UnloadGameScene();
// Destroys every object at shut-down in a fixed order: scene game objects, the other game objects,
// then (under the object-creation lock) everything but the managers, the managers from the last
// context slot down, and whatever is left.
void CleanupAllObjects(bool reloadable);
// Completes a replacing level load: managers enter the context, objects awaken, the after-load
// pass runs.
void CompletePreloadManagerLoadLevel(const std::string& path, AwakeFromLoadQueue& queue);
// Completes the first start ("mainData").
void CompletePreloadMainData(AwakeFromLoadQueue& queue);
// Completes a level added to the current scene and merges its lightmap settings.
void PostLoadLevelAdditive(const std::string& path, AwakeFromLoadQueue& queue);
// Closes the file unless it is held in memory, then awakens the loaded objects.
void CompleteAwakeSequence(const std::string& path, AwakeFromLoadQueue& queue);
// The after-load pass of a replacing load.
void CleanupAfterLoad();
// An additive load's lightmaps join the current scene's: the loaded renderers' and terrains'
// indices move past the current lightmaps, then the loaded settings object is destroyed.
void MergeLightmapData(AwakeFromLoadQueue& queue);
void PatchRendererLightmapIndices(AwakeFromLoadQueue& queue);
// Appends the instance ids of all scene game objects (neither persistent nor DontSave).
void CollectSceneGameObjects(dynamic_array<int>& instanceIDs);
// Deletes every loaded object of the file (no high-level destroy) and forgets the file's objects.
void DestroyAllAtPath(const std::string& path);
