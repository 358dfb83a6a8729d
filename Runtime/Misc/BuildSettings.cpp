#include "Runtime/Misc/BuildSettings.h"

#include <cstdio>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

IMPLEMENT_CLASS(BuildSettings)
IMPLEMENT_OBJECT_SERIALIZE(BuildSettings)

BuildSettings::BuildSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_NumericVersion = ::GetNumericVersion(m_Version.c_str());
}

template <class TransferFunction> void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(levels, "levels");
    static const char* const kReservedNames[11] = {"m_Reserved0", "m_Reserved1", "m_Reserved2", "m_Reserved3",
                                                   "m_Reserved4", "m_Reserved5", "m_Reserved6", "m_Reserved7",
                                                   "m_Reserved8", "m_Reserved9", "m_Reserved10"};
    for (int i = 0; i < 11; ++i)
        transfer.Transfer(reservedFlags[i], kReservedNames[i]);
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
    transfer.Transfer(hasOculusPlugin, "hasOculusPlugin");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Transfer(m_SecondText, "m_ExtraText");
    transfer.Transfer(runtimeClassHashes, "runtimeClassHashes");
}

void BuildSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    levelFileNames = levels;
    if (levels.empty())
    {
        levelFileNames.assign(1, "mainData");
        levels.push_back(std::string());
    }
    else
    {
        levelFileNames[0] = "mainData";
        char name[32];
        for (size_t k = 1; k < levelFileNames.size(); ++k)
        {
            std::snprintf(name, sizeof(name), "level%d", static_cast<int>(k - 1));
            levelFileNames[k] = name;
        }
    }
    m_NumericVersion = ::GetNumericVersion(m_Version.c_str());
}

std::string BuildSettings::GetLevelPathName(int index) const
{
    if (index < 0 || index >= static_cast<int>(levelFileNames.size()))
        return std::string();
    return levelFileNames[index];
}

int BuildSettings::GetLevelIndex(const std::string& name) const
{
    const std::string wanted = ToLower(name);
    for (size_t i = 0; i < levels.size(); ++i)
    {
        if (ToLower(DeletePathNameExtension(GetLastPathNameComponent(levels[i]))) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

uint32_t BuildSettings::GetHashOfClass(int classID) const
{
    auto found = runtimeClassHashes.find(classID);
    return found == runtimeClassHashes.end() ? 0 : found->second;
}

BuildSettings& GetBuildSettings()
{
    return static_cast<BuildSettings&>(GetManagerFromContext(ManagerContext::kBuildSettings));
}

BuildSettings* GetBuildSettingsPtr()
{
    return static_cast<BuildSettings*>(GetManagerPtrFromContext(ManagerContext::kBuildSettings));
}
