#pragma once
// Level loads recorded as LevelLoads.h records them, each answered with a real script operation
// whose level the engine "reads" at once: its progress stands at 0.9 (read, activation held back)
// until the caller allows the activation, then it is done (progress 1). A test that wants the read
// to take a while sets SlowLevelReads(): that many progress reads of each load answer 0.5 first.
// ActivatedLevels() lists the levels whose activation was allowed, in order. Install instead of RecordLevelLoads,
// before the test program's first level load; the program links the engine's game code and behaviours.
#include <string>
#include <utility>
#include <vector>

#include "Runtime/GameCode/AsyncOperation.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/Support/LevelLoads.h"

namespace testsupport
{
inline std::vector<std::string>& ActivatedLevels()
{
    static std::vector<std::string> levels;
    return levels;
}

inline int& SlowLevelReads()
{
    static int reads = 0;
    return reads;
}

class ReadyLevelLoad : public ::AsyncOperation
{
public:
    explicit ReadyLevelLoad(std::string level) : m_Level(std::move(level)), m_SlowReads(SlowLevelReads()) {}
    bool IsDone() override { return m_Allowed; }
    float GetProgress() override
    {
        if (m_SlowReads > 0)
        {
            --m_SlowReads;
            return 0.5f;
        }
        return m_Allowed ? 1.0f : 0.9f;
    }
    bool GetAllowSceneActivation() override { return m_Allowed; }
    void SetAllowSceneActivation(bool allow) override
    {
        if (allow && !m_Allowed)
            ActivatedLevels().push_back(m_Level);
        m_Allowed = allow;
    }

private:
    std::string m_Level;
    int m_SlowReads;
    bool m_Allowed = false;
};

inline BraskObject* RecordReadyLevelLoad(BraskString* name, int32_t index, bool additive, bool nextFrame)
{
    if (RecordLevelLoad(name, index, additive, nextFrame) == nullptr)
        return nullptr;
    auto* operation = new ReadyLevelLoad(reinterpret_cast<brask::String*>(name)->ToUTF8());
    return reinterpret_cast<BraskObject*>(KestoEngine::WrapAsyncOperation(operation));
}

inline void RecordReadyLevelLoads()
{
    InternalCalls::Add("KestoEngine.Application::LoadLevelAsync", reinterpret_cast<const void*>(&RecordReadyLevelLoad));
}
} // namespace testsupport
