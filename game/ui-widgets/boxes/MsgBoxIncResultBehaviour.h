#pragma once
// MsgBoxIncResultBehaviour: the box reporting that a value grew (the card-inventory capacity after a
// purchase, for one): an icon, a title, a description, the value before and after and a
// sub-description; its OK button runs the caller's action. No sound, no back key.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class MsgBoxIncResultBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxIncResultBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UISprite> SprIcon;
    brask::Ref<zunda::UILabel> LabelTitle;
    brask::Ref<zunda::UILabel> LabelDesc;
    brask::Ref<zunda::UILabel> LabelPrev;
    brask::Ref<zunda::UILabel> LabelNext;
    brask::Ref<zunda::UILabel> LabelSubDesc;

    void Open(System::Action* OkClickFunc, brask::String* SprName, brask::String* strTitle, brask::String* strDesc,
              int32_t nPrev, int32_t nNext, brask::String* strSubDesc);
    void OnClickOkBtn();
    void OnClickCloseBtn();

private:
    brask::Ref<System::Action> ActionOkClick;
};
} // namespace game
