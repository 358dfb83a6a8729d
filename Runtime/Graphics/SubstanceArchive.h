#pragma once
// The asset holding one package of procedural graphs, and the link state of one linking batch:
// whether its bytes were pushed into the batch's linker and which prototypes were taken from it.
// Clones of one prototype share linked data the archive keeps. Its class post-initialisation
// creates the procedural system; its clean-up destroys it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/SerializeTypes.h"

class SubstanceSystem;

class SubstanceArchive : public NamedObject
{
    REGISTER_DERIVED_CLASS(SubstanceArchive, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    SubstanceArchive(MemLabelId label, ObjectCreationMode mode);
    ~SubstanceArchive() override;

    static void InitializeClass() {}
    static void PostInitializeClass();
    static void CleanupClass();
    static SubstanceSystem* g_SubstanceSystem;

    const UInt8* GetBufferData() const { return m_PackageData.empty() ? nullptr : m_PackageData.data(); }
    unsigned GetBufferSize() const { return unsigned(m_PackageData.size()); }
    void SetPackageData(const std::vector<UInt8>& data) { m_PackageData = data; }

    bool IsCloneDataAvailable(const std::string& prototype) const;
    UInt8* GetLinkedBinaryData(const std::string& prototype) const;
    bool SaveLinkedBinaryData(const std::string& prototype, const UInt8* data, size_t size);

    // The batch link state (linking only).
    bool m_PushedInLink = false;
    std::set<std::string> m_LinkedPrototypes;

private:
    std::vector<UInt8> m_PackageData;
    std::map<std::string, UInt8*> m_CloneLinkedData;
};

void RegisterClass_SubstanceArchive();
