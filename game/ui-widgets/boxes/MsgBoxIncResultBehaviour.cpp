/*
 * Shows a value before and after an increase, with an icon, a title and two descriptions, and
 * offers one action on confirmation. Open fills the box and stores that action; the OK button runs
 * it and hides the box, while the close button only hides it.
 */
#include "game/ui-widgets/boxes/MsgBoxIncResultBehaviour.h"

#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
void MsgBoxIncResultBehaviour::Open(System::Action* OkClickFunc, brask::String* SprName, brask::String* strTitle,
                                    brask::String* strDesc, int32_t nPrev, int32_t nNext, brask::String* strSubDesc)
{
    boxes::SetShown(this, true);
    // Replaces the action of an earlier opening, also when the new one is null.
    ActionOkClick = OkClickFunc;
    // The icon is optional; without it the texts are still filled.
    if (SprIcon != nullptr)
        SprIcon->set_spriteName(SprName);
    boxes::SetLabel(LabelTitle.Get(), strTitle);
    boxes::SetLabel(LabelDesc.Get(), strDesc);
    boxes::SetLabel(LabelSubDesc.Get(), strSubDesc);
    boxes::SetLabel(LabelPrev.Get(), UIUtil::ConvertToNumStrWithComma(nPrev));
    boxes::SetLabel(LabelNext.Get(), UIUtil::ConvertToNumStrWithComma(nNext));
}

void MsgBoxIncResultBehaviour::OnClickOkBtn()
{
    // The action runs while the box is still shown, and the box is hidden afterwards. An action
    // that opens this same box again therefore ends with it hidden.
    boxes::Run(ActionOkClick.Get());
    boxes::SetShown(this, false);
}

void MsgBoxIncResultBehaviour::OnClickCloseBtn()
{
    // The stored action is neither run nor cleared here; it stays until the next Open replaces it.
    boxes::SetShown(this, false);
}

void MsgBoxIncResultBehaviour::Register(brask::ClassBuilder<MsgBoxIncResultBehaviour>& c)
{
    using Self = MsgBoxIncResultBehaviour;
    // Open is not registered by name, but both click handlers are. The action field is marked
    // private, in contrast to the labels and the icon.
    c.Name("", "MsgBoxIncResultBehaviour")
        .Field("SprIcon", &Self::SprIcon)
        .Field("LabelTitle", &Self::LabelTitle)
        .Field("LabelDesc", &Self::LabelDesc)
        .Field("LabelPrev", &Self::LabelPrev)
        .Field("LabelNext", &Self::LabelNext)
        .Field("LabelSubDesc", &Self::LabelSubDesc)
        .Field("ActionOkClick", &Self::ActionOkClick, BRASK_FIELD_PRIVATE)
        .Method("OnClickOkBtn", &Self::OnClickOkBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxIncResultBehaviourClasses()
{
    brask::ClassOf<MsgBoxIncResultBehaviour>();
}
} // namespace game
