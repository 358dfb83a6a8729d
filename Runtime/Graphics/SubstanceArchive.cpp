/*
 * Keeps a package's bytes and the linked data its clones share, and ties the procedural system's
 * lifetime to this class. Post-initialisation creates the system before publishing hooks that
 * dereference it, and clean-up withdraws the hooks before deleting it. A dying archive first has
 * the system drop its queued work, then frees the linked data.
 */
#include "Runtime/Graphics/SubstanceArchive.h"

#include <cstring>

#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/SubstanceSystem.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/SubstanceSystemHooks.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_POSTINIT(SubstanceArchive)
IMPLEMENT_OBJECT_SERIALIZE(SubstanceArchive)

SubstanceSystem* SubstanceArchive::g_SubstanceSystem = nullptr;

// The player loop, the preloads and the texture reload reach the system and the materials through
// these hooks: their libraries sit below this one.
void SubstanceArchive::PostInitializeClass()
{
    // A repeated call keeps the existing system and only installs the hooks again.
    if (g_SubstanceSystem == nullptr)
        g_SubstanceSystem = KESTO_NEW(SubstanceSystem, kMemSubstance)();
    gSubstanceSystemHooks.update = [](bool stop) { GetSubstanceSystem().Update(stop); };
    gSubstanceSystemHooks.waitFinished = [](LoadProgress* progress) { GetSubstanceSystem().WaitFinished(progress); };
    gSubstanceSystemHooks.areIntegratingQueuesEmpty = [] { return GetSubstanceSystem().AreIntegratingQueuesEmpty(); };
    gSubstanceSystemHooks.incrementLoadCounter = [] { GetSubstanceSystem().IncrementLoadCounter(); };
    Texture::SetProceduralReload(&ProceduralMaterial::ReloadAll);
}

void SubstanceArchive::CleanupClass()
{
    // The hooks go first, so nothing can call through them into a system that is being deleted.
    Texture::SetProceduralReload(nullptr);
    gSubstanceSystemHooks = SubstanceSystemHooks();
    KESTO_DELETE(g_SubstanceSystem, kMemSubstance);
}

SubstanceSystem* GetSubstanceSystemPtr()
{
    return SubstanceArchive::g_SubstanceSystem;
}

SubstanceSystem& GetSubstanceSystem()
{
    // Has no null check: valid only between PostInitializeClass and CleanupClass. Code that may
    // run outside that span uses GetSubstanceSystemPtr.
    return *SubstanceArchive::g_SubstanceSystem;
}

SubstanceArchive::SubstanceArchive(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

SubstanceArchive::~SubstanceArchive()
{
    if (SubstanceSystem* system = GetSubstanceSystemPtr())
    {
        // The notice can block until the worker finishes a generation from this package, so the
        // object-creation lock is not held during that wait. The destructor therefore expects to
        // be entered with the lock held, and takes it back afterwards.
        UnlockObjectCreation();
        system->NotifyPackageDestruction(this);
        LockObjectCreation();
    }
    for (auto& entry : m_CloneLinkedData)
        KESTO_FREE(kMemSubstance, entry.second);
    m_CloneLinkedData.clear();
}

template <class TransferFunction> void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A pass that remaps object references has nothing to find in raw package bytes.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_PackageData, "m_PackageData");
    transfer.Align();
}

bool SubstanceArchive::IsCloneDataAvailable(const std::string& prototype) const
{
    return m_CloneLinkedData.count(prototype) != 0;
}

UInt8* SubstanceArchive::GetLinkedBinaryData(const std::string& prototype) const
{
    // The archive keeps ownership: callers must not free the pointer, and it lasts only as long as
    // the archive.
    auto it = m_CloneLinkedData.find(prototype);
    return it == m_CloneLinkedData.end() ? nullptr : it->second;
}

bool SubstanceArchive::SaveLinkedBinaryData(const std::string& prototype, const UInt8* data, size_t size)
{
    // The first copy stays. Replacing it would leak the old block or invalidate pointers already
    // handed out by GetLinkedBinaryData.
    if (IsCloneDataAvailable(prototype))
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    UInt8* copy =
        static_cast<UInt8*>(malloc_internal(size, 32, kMemSubstance, kAllocateOptionReturnNull, __FILE__, __LINE__));
    if (copy == nullptr)
    {
        WarningString("Could not allocate memory for a Substance package linked data");
        return false;
    }
    std::memcpy(copy, data, size);
    // Recorded only once the allocation has succeeded, so a failed save leaves the prototype
    // unavailable. False covers both failure cases.
    m_CloneLinkedData[prototype] = copy;
    return true;
}
