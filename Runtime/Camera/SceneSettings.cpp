/*
 * Keeps the loaded occlusion tome and converts it to and from the stored bytes. Replacing the data
 * and destroying the manager both go through FreeTome, which detaches a scene still using the tome
 * before the memory is released. Serialization calls SetPVSData when reading and GetPVSData
 * otherwise, while a reference remap visits only the two tables.
 */
#include "Runtime/Camera/SceneSettings.h"

#include "OcclusionKit.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Renderer.h" // the stored renderer references
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_INIT(SceneSettings)
IMPLEMENT_OBJECT_SERIALIZE(SceneSettings)

SceneSettings::SceneSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

SceneSettings::~SceneSettings()
{
    FreeTome();
}

void SceneSettings::InitializeClass()
{
    Kesto::Scene::InitializeClass();
}

void SceneSettings::CleanupClass()
{
    Kesto::Scene::CleanupClass();
}

void SceneSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (Kesto::Scene* scene = Kesto::GetScenePtr())
        scene->CleanupPVSAndRequestRebuild();
}

void SceneSettings::FreeTome()
{
    // The scene must drop its copy of the record before the tome goes away; it culls by frustum
    // until its next rebuild.
    if (Kesto::Scene* scene = Kesto::GetScenePtr();
        scene != nullptr && m_UmbraTome.HasTome() && scene->GetUmbraTome() == m_UmbraTome)
        scene->CleanupPVSAndRequestRebuild();
    if (m_UmbraTome.tome != nullptr)
        Umbra::TomeLoader::freeTome(const_cast<Umbra::Tome*>(m_UmbraTome.tome));
    // The cleared record makes a repeated call, such as the destructor's after a refused load,
    // find nothing to free.
    m_UmbraTome = UmbraTomeData();
}

void SceneSettings::SetPVSData(const uint8_t* bytes, size_t size)
{
    FreeTome();
    // The old tome is already gone here, so passing no bytes is the way to remove the data.
    if (size == 0)
        return;
    Umbra::Tome* tome = Umbra::TomeLoader::loadFromBuffer(bytes, size);
    if (tome->getStatus() != Umbra::Tome::STATUS_OK)
    {
        DebugStringToFile(
            "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.", 0,
            __FILE__, __LINE__, 512);
        // A refused tome is still an allocated object, and m_UmbraTome never took it, so it is
        // released here directly.
        Umbra::TomeLoader::freeTome(tome);
        return;
    }
    m_UmbraTome.tome = tome;
}

std::vector<uint8_t> SceneSettings::GetPVSData() const
{
    if (m_UmbraTome.tome == nullptr)
        return {};
    const uint8_t* bytes = m_UmbraTome.tome->getBuffer();
    return std::vector<uint8_t>(bytes, bytes + m_UmbraTome.tome->getSize());
}

template <class TransferFunction> void SceneSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The tome's bytes hold no object references, so a remap pass skips them and avoids copying
    // the whole tome.
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
        transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
        return;
    }
    std::vector<UInt8> bytes;
    if (!transfer.IsReading())
        bytes = GetPVSData();
    transfer.Transfer(bytes, "m_PVSData");
    // A byte array can end at any offset, so reader and writer both realign before the tables.
    transfer.Align();
    if (transfer.IsReading())
        SetPVSData(bytes.data(), bytes.size());
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}

SceneSettings* GetSceneSettingsPtr()
{
    return dynamic_pptr_cast<SceneSettings*>(GetManagerPtrFromContext(ManagerContext::kSceneSettings));
}
