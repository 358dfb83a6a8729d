#pragma once
// The procedural-texture system. It is an optional part of the engine: code reaches it through
// GetSubstanceSystemPtr and skips the work when there is none. This build has none.
struct LoadProgress;

class SubstanceSystem
{
public:
    bool AreIntegratingQueuesEmpty() const { return true; }
    void Update(bool) {}
    void WaitFinished(LoadProgress*) {}
    void IncrementLoadCounter() { m_LoadCounter++; }

private:
    int m_LoadCounter = 0;
};

inline SubstanceSystem* GetSubstanceSystemPtr()
{
    return nullptr;
}
