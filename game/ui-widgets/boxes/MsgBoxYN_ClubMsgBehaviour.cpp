/*
 * Opens the yes/no box for a club message, with the club's emblem, two ready-made description
 * texts and either one or two buttons. OpenClubMsg lets the base Open do the common work and then
 * adjusts the result, so its changes last until the next opening or drawing.
 */
#include "game/ui-widgets/boxes/MsgBoxYN_ClubMsgBehaviour.h"

#include "game/social/EmblemBehaviour.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// The button group of a caption: the caption label's parent object.
KestoEngine::Transform* GroupOf(zunda::UILabel* caption)
{
    if (brask::Ref<zunda::UILabel>(caption) == nullptr)
        return nullptr;
    return caption->get_transform()->get_parent();
}

void PlaceGroup(KestoEngine::Transform* group, float x)
{
    // The group is null when its caption label is not in the layout, and there is then nothing to
    // move.
    if (brask::Ref<KestoEngine::Transform>(group) == nullptr)
        return;
    KestoEngine::Vector3 at = group->get_localPosition();
    at.x = x;
    group->set_localPosition(at);
}
} // namespace

void MsgBoxYN_ClubMsgBehaviour::OpenClubMsg(System::Action* onClickYes, const BasicClub& club, brask::String* titleId,
                                            brask::String* desc1, brask::String* desc2, bool btn_n,
                                            brask::String* y_text_id)
{
    // Has to come first: it resets m_IsCallFuncWhenClose to false and its Render writes the
    // description label, so both are set afterwards.
    Open(onClickYes, titleId, nullptr, y_text_id);
    if (m_Emblem != nullptr)
        m_Emblem->SetData(club.emblem);
    boxes::SetLabel(m_DescLabel.Get(), desc1);
    boxes::SetLabel(m_SubDesc.Get(), desc2 != nullptr ? desc2 : brask::String::Empty());
    brask::Ref<KestoEngine::Transform> yesGroup = GroupOf(m_YBtnLabel.Get());
    brask::Ref<KestoEngine::Transform> noGroup = GroupOf(m_NBtnLabel.Get());
    // One button alone: closing the box confirms as its button does.
    m_IsCallFuncWhenClose = !btn_n;
    // Set in both directions, so a box last used with one button gets its "no" group back.
    if (noGroup != nullptr)
        brask::Ref<KestoEngine::GameObject>(noGroup->get_gameObject())->SetActive(btn_n);
    // Alone, the "yes" group sits at x = 0; beside "no" it returns to c_YesGroupX.
    PlaceGroup(yesGroup.Get(), btn_n ? c_YesGroupX : 0.0f);
}

void MsgBoxYN_ClubMsgBehaviour::Register(brask::ClassBuilder<MsgBoxYN_ClubMsgBehaviour>& c)
{
    using Self = MsgBoxYN_ClubMsgBehaviour;
    c.Name("", "MsgBoxYN_ClubMsgBehaviour").Field("m_Emblem", &Self::m_Emblem).Field("m_SubDesc", &Self::m_SubDesc);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNClubMsgBehaviourClasses()
{
    brask::ClassOf<MsgBoxYN_ClubMsgBehaviour>();
}
} // namespace game
