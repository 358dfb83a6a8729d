/*
 * Fills one entry of the action order. SetItem stores the card and its place, shows the frame of
 * the card's side and draws the place. For a later change of order, SetLabelIndex just stores the
 * new place, and nothing on screen changes until UpdateLabelIndex is called.
 */
#include "game/battle-ui/CBattleActionListItem.h"

#include <string>

#include "game/battle-ui/SequenceSteps.h"
#include "game/match/Card.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"

namespace game
{
void CBattleActionListItem::SetItem(Card* CardInfo, int32_t nIndex, bool bLinePush)
{
    m_CardInfo = CardInfo;
    m_nIndex = nIndex;
    m_bLinePush = bLinePush;
    // The attack marker hangs under the entry itself and serves both side frames. It must be found
    // before UpdateLabelIndex, because SetFrame switches it.
    SprAttackObject = steps::RequiredChild(get_transform(), "SprAttack")->get_gameObject();
    const bool user = brask::Ref<Card>(CardInfo)->IsUserPlayerCard();
    steps::SetActive(ParentUser.Get(), user);
    steps::SetActive(ParentRival.Get(), !user);
    UpdateLabelIndex();
}

void CBattleActionListItem::UpdateLabelIndex()
{
    // Both frames are offered, and SetFrame passes over the hidden one, so the side must have been
    // chosen first.
    SetFrame(ParentUser.Get(), m_nIndex);
    SetFrame(ParentRival.Get(), m_nIndex);
}

void CBattleActionListItem::SetFrame(KestoEngine::Transform* frame, int32_t nIndex)
{
    // This reads the frame's own flag and not that of its parents, so an entry can be filled while
    // the list around it is still hidden.
    if (!brask::Ref<KestoEngine::Transform>(frame)->get_gameObject()->get_activeSelf())
        return;
    m_nIndex = nIndex;
    CircleObject = steps::RequiredChild(frame, "BackCircle")->get_gameObject();
    brask::Ref<zunda::UILabel> label =
        steps::RequiredChild(frame, "LabelIndex")->get_gameObject()->GetComponent<zunda::UILabel>();
    // The card acting next shows the attack marker instead of its number.
    const bool next = nIndex == 0;
    CircleObject->SetActive(next);
    brask::Ref<KestoEngine::GameObject>(SprAttackObject)->SetActive(next);
    // Places count from 0 but are shown from 1: index 2 reads "3", and index 0 leaves the text
    // empty. The temporary string lives to the end of the statement, so its characters are still
    // valid when String::New reads them.
    label->set_text(brask::String::New(next ? "" : std::to_string(nIndex + 1).c_str()));
}

void CBattleActionListItem::Register(brask::ClassBuilder<CBattleActionListItem>& c)
{
    using Self = CBattleActionListItem;
    c.Name("", "CBattleActionListItem")
        .Field("TexCard", &Self::TexCard)
        .Field("ParentUser", &Self::ParentUser)
        .Field("ParentRival", &Self::ParentRival)
        .Field("CircleObject", &Self::CircleObject)
        .Field("SprAttackObject", &Self::SprAttackObject)
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Field("m_nIndex", &Self::m_nIndex)
        .Field("m_bLinePush", &Self::m_bLinePush)
        .Method("SetItem", &Self::SetItem)
        .Method("SetLabelIndex", &Self::SetLabelIndex)
        .Method("UpdateLabelIndex", &Self::UpdateLabelIndex);
}
} // namespace game
