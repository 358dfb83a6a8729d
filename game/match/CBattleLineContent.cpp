/*
 * Sums the cards' maximum HP into three line groups and keeps each group's current HP within its
 * bounds. InitContent stores the side and calls InitHP, which reads the formation and replaces all
 * three HPInfo objects.
 */
#include "game/match/CBattleLineContent.h"

#include "game/match/Card.h"
#include "game/match/User.h"

namespace game
{
void HPInfo::set_HP(float value)
{
    // With MaxHP 300, a value of -20 gives 0 and 350 gives 300.
    if (value < 0.0f)
        m_fHP = 0.0f;
    else if (value > MaxHP)
        m_fHP = MaxHP;
    else
        m_fHP = value;
}

void HPInfo::Register(brask::ClassBuilder<HPInfo>& c)
{
    c.Name("", "HPInfo")
        .Field("m_fHP", &HPInfo::m_fHP)
        .Field("MaxHP", &HPInfo::MaxHP)
        .Method("get_HP", &HPInfo::get_HP)
        .Method("set_HP", &HPInfo::set_HP);
}

CBattleLineContent* CBattleLineContent::New()
{
    CBattleLineContent* content = brask::NewObject<CBattleLineContent>();
    content->Ctor();
    return content;
}

void CBattleLineContent::Ctor()
{
    // Only the slots are made here; InitHP fills them.
    arHPInfo = Groups::New(3);
}

void CBattleLineContent::InitContent(User* player)
{
    // Set first, because InitHP reads the cards through Owner.
    Owner = player;
    InitHP();
}

void CBattleLineContent::InitHP()
{
    using P = eBATTLEPLAY_POSITION;
    // If the total counts are 3 and 7, MF starts at card 3 and DF at 7; three DF and one GK then
    // cover cards 7 to 10.
    const int32_t fw = Owner->GetFormationCardCont(P::POS_FW);
    const int32_t mfStart = Owner->GetFormationTotalCount(P::POS_FW);
    const int32_t dfStart = Owner->GetFormationTotalCount(P::POS_MF);
    // Group: first card index and card count.
    const int32_t groups[3][2] = {
        {0, fw},
        {mfStart, Owner->GetFormationCardCont(P::POS_MF)},
        {dfStart, Owner->GetFormationCardCont(P::POS_DF) + Owner->GetFormationCardCont(P::POS_GK)},
    };
    for (uintptr_t g = 0; g < 3; ++g)
    {
        HPInfo* info = HPInfo::New();
        for (int32_t i = groups[g][0]; i < groups[g][0] + groups[g][1]; ++i)
            info->MaxHP += static_cast<float>(Owner->GetCard(i)->get_MaxHP());
        // Comes after the sum, since set_HP cuts off at MaxHP.
        info->set_HP(info->MaxHP);
        (*arHPInfo)[g] = info;
    }
}

void CBattleLineContent::Register(brask::ClassBuilder<CBattleLineContent>& c)
{
    c.Name("", "CBattleLineContent")
        .Field("Owner", &CBattleLineContent::Owner)
        .Field("arHPInfo", &CBattleLineContent::arHPInfo)
        .Constructor(&CBattleLineContent::Ctor)
        .Method("InitContent", &CBattleLineContent::InitContent)
        .Method("InitHP", &CBattleLineContent::InitHP);
}
} // namespace game
