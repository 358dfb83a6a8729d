#pragma once
// The process-wide table of constant names. Common names of engine-made objects point into it, so
// they cost no allocation. Built at start-up and only read afterwards.
#include "Runtime/Utilities/dynamic_array.h"

class ConstantStringManager
{
public:
    ConstantStringManager();
    ~ConstantStringManager();

    static void StaticInitialize();
    static void StaticCleanup();

    // Appends a copy of the text (label kMemStaticString).
    void AddConstantString(const char* text);
    // The table's string equal to the text, or null.
    const char* GetConstantString(const char* text) const;
    const char* GetEmptyString() const { return m_Strings[0]; }
    size_t GetCount() const { return m_Strings.size(); }

private:
    dynamic_array<char*> m_Strings;
};

ConstantStringManager& GetConstantStringManager();
