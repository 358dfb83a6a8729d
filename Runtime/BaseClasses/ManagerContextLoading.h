#pragma once
// Loading the global managers from "mainData", entering loaded managers into the manager context,
// and destroying the level managers when their scene goes.
#include <map>
#include <string>

#include "Runtime/Utilities/dynamic_array.h"

class Object;
class AwakeFromLoadQueue;

// Class id -> instance id of the global managers a file holds, sorted by class id.
typedef std::map<int, int> InstanceIDMap;

// Loads slots 0, 1, 10, 6 and 11 (the managers needed before graphics exist); an error text, empty
// on success.
std::string PlayerLoadSettingsAndInput(const std::string& path);
// Loads every global manager (made from code when the file has none); an error text, empty on success.
std::string PlayerLoadGlobalManagers(const char* path);
// Collects class id -> instance id of the file's objects derived from GlobalGameManager.
void ExtractGlobalManagers(const std::string& path, InstanceIDMap& managers);
// The manager of that class from the map, loaded on demand; null when absent or not loadable.
Object* LoadManager(InstanceIDMap& managers, int classID);
// Produces, resets and awakes a manager with default settings.
Object* CreateGameManagerFromCode(int classID);
// Re-derives every slot from the live managers; an error text naming missing or duplicated
// global managers.
std::string ResetManagerContextFromLoaded();
// Awakes the queue's managers and enters the live managers into the context (made from code when
// missing).
void LoadManagers(AwakeFromLoadQueue& queue);
void CollectLevelGameManagers(dynamic_array<int>& instanceIDs);
void DestroyLevelManagers();
