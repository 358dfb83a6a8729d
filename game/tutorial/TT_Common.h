#pragma once
// TT_Common: the base of the tutorial's task components. For each design row of a starting step
// the manager adds the component named by the row's TT_Type to "CurObjects", hands it the row and
// starts it; the member classes (TaskComponents.h) do one small task each with the row's values.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"

namespace game
{
class Tutorial;
class TutorialManager;

class TT_Common : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TT_Common, KestoEngine::ZedaDurerurod)
public:
    // The touch hole over a match command button.
    static constexpr float c_fCommandWidth = 120.0f;
    static constexpr float c_fCommandHeight = 120.0f;

    brask::Ref<Tutorial> m_TutorialData;
    float m_fDelayTime;
    brask::Ref<brask::String> m_strObjName;

    Tutorial* get_TutorialData() { return m_TutorialData.Get(); }
    // Stores the row; the delay column holds milliseconds.
    void SetTutorialData(Tutorial* row);
    // Runs StartScript now, or after the row's delay by name (a component destroyed meanwhile
    // never runs it).
    void StartComponent();
    virtual void StartScript() {}
    virtual void EndTutorial() {}
    // Moves the tutorial to the step after the row's.
    virtual void NextStep();

protected:
    static TutorialManager* Manager();
    // The piece named m_strObjName under "CurObjects", made from the prefab when missing at that
    // local position with scale 1 and named so; `made` tells whether it was made now. A missing
    // prefab is logged and gives null.
    KestoEngine::GameObject* FindOrMakePiece(const char* prefabPath, KestoEngine::Vector3 localPos,
                                             bool* made = nullptr);
    // A value column read as a number; a text that is not one is logged with the row and gives
    // false (the task is then skipped).
    bool ParseFloat(brask::String* column, const char* what, float& out);
    bool ParseInt(brask::String* column, const char* what, int32_t& out);
};
} // namespace game
