/*
 * Owns heap copies of the fixed names and the single global table that holds them. The runtime
 * callbacks create and delete that table, and the pointer getter returns null outside this span,
 * which string assignment checks for.
 */
#include "Runtime/Containers/ConstantStringManager.h"

#include <cstring>

#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
ConstantStringManager* gManager = nullptr;

RegisterRuntimeInitializeAndCleanup s_ConstantStringManagerCallbacks(&ConstantStringManager::StaticInitialize,
                                                                     &ConstantStringManager::StaticCleanup, 0);
} // namespace

ConstantStringManager::ConstantStringManager() : m_Strings(kMemDynamicArray)
{
    // Must stay first: GetEmptyString returns entry 0.
    AddConstantString("");
    AddConstantString("TextMesh");
}

ConstantStringManager::~ConstantStringManager()
{
    for (char* text : m_Strings)
        KESTO_FREE(kMemStaticString, text);
}

void ConstantStringManager::StaticInitialize()
{
    // A repeated call keeps the existing table and the pointers handed out from it.
    if (gManager == nullptr)
        gManager = KESTO_NEW(ConstantStringManager, kMemString)();
}

void ConstantStringManager::StaticCleanup()
{
    KESTO_DELETE(gManager, kMemString);
    gManager = nullptr;
}

void ConstantStringManager::AddConstantString(const char* text)
{
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(KESTO_MALLOC(kMemStaticString, length + 1));
    if (copy == nullptr)
        return;
    std::memcpy(copy, text, length + 1);
    m_Strings.push_back(copy);
}

const char* ConstantStringManager::GetConstantString(const char* text) const
{
    // Compares contents but returns the table's own pointer, so the result does not depend on the
    // caller's text staying alive; the search is linear.
    for (const char* entry : m_Strings)
    {
        if (std::strcmp(entry, text) == 0)
            return entry;
    }
    return nullptr;
}

ConstantStringManager* GetConstantStringManagerPtr()
{
    return gManager;
}

ConstantStringManager& GetConstantStringManager()
{
    return *gManager;
}
