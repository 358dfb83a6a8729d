#pragma once
// What the build holds: its scenes and their file names in the data folder, the engine version
// that wrote the data, a few switches and the hashes of the run-time classes. A global game
// manager (manager-context slot 10) read from "mainData".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class BuildSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(BuildSettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    BuildSettings(MemLabelId label, ObjectCreationMode mode);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The file name of a level; empty outside 0 .. level count - 1.
    std::string GetLevelPathName(int index) const;
    // The first level whose scene name (last path component without extension) equals `name`
    // ignoring case; -1 when none does.
    int GetLevelIndex(const std::string& name) const;
    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    uint32_t GetHashOfClass(int classID) const;
    uint32_t GetNumericVersion() const { return m_NumericVersion; }

    std::vector<std::string> levels;
    std::vector<std::string> levelFileNames;
    bool reservedFlags[11] = {};
    bool enableDynamicBatching = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    bool hasOculusPlugin = false;
    std::string m_Version = "1.6.0";
    std::string m_SecondText;
    std::map<int32_t, uint32_t> runtimeClassHashes;

private:
    uint32_t m_NumericVersion = 0;
};

BuildSettings& GetBuildSettings();
BuildSettings* GetBuildSettingsPtr();

void RegisterClass_BuildSettings();
