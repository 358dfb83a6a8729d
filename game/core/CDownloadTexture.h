#pragma once
// CDownloadTexture: the component that downloads a high-resolution card picture onto the
// UITexture of its object and reports the end through one of two actions. Least form: it records
// the file and the two actions it was given; the download itself is not made yet, so the view
// that added it stays in its started state until something calls an action.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class CDownloadTexture : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CDownloadTexture, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> m_FileName;
    brask::Ref<System::Action> m_CompleteAction;
    brask::Ref<System::Action> m_FailAction;

    brask::String* get_FileName() { return m_FileName.Get(); }
    void SetDownLoad(brask::String* fileName, System::Action* complete, System::Action* fail);
};
} // namespace game
