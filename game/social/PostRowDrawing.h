#pragma once
// How a club board row and a forum row draw their post, or the list's closing row: the shading,
// the closing row's caption, the author's ace card, level and nickname, the text, the date in the
// device's local time, and the row's height from the text's line count (13 a line over 65; the
// closing row 50), which sizes the background and the row's collider. The forum's parts (best
// mark, hidden-post cover, counts) are drawn by the rows that have them.
#include <cmath> // std::lround
#include <string>

#include "game/social/BBSData.h"
#include "game/social/SocialRowViews.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game::rows
{
constexpr float c_ClosingRowHeight = 50.0f;
constexpr float c_PostLineHeight = 13.0f;
constexpr float c_PostBaseHeight = 65.0f;
// The most votes a count shows; more shows as "9999+".
constexpr uint16_t c_MaxShownVotes = 9999;

inline std::string VoteText(uint16_t count)
{
    return count > c_MaxShownVotes ? std::to_string(c_MaxShownVotes) + "+" : std::to_string(count);
}

inline void MoveY(KestoEngine::Transform* t, float y)
{
    if (t == nullptr)
        return;
    KestoEngine::Vector3 p = t->get_localPosition();
    p.y = y;
    t->set_localPosition(p);
}

// Draws r into the row; `canDelete` shows the delete button, `width` is the collider's width.
// Returns the screen component the row's body button targets.
template <class Screen, class Row> Screen* DrawPost(Row& row, BBSData* r, bool canDelete, float width)
{
    constexpr bool forum = requires
    {
        row.m_BestIconObj;
    };
    ShadeRow(row.m_Bg.Get(), r->get_ListType());
    float height = c_ClosingRowHeight;
    if (r->IsClosingRow())
    {
        Show(row.m_ContentP.Get(), false);
        Show(row.m_EndContentP.Get(), true);
        if (brask::IsAlive(row.m_MoreLabel.Get()))
            row.m_MoreLabel->set_text(r->Message.Get());
    }
    else
    {
        Show(row.m_ContentP.Get(), true);
        Show(row.m_EndContentP.Get(), false);
        if constexpr (forum)
        {
            Show(row.m_BestIconObj.Get(), r->get_DataType() == eBBSDataType::BEST);
            Show(row.m_BlindedObj.Get(), r->Blinded);
        }
        DrawAceThumbnail(row.m_CharIcon.Get(), r->AceCardID, r->BasicSkin, r->SpecialSkin);
        Show(row.m_DelBtnObj.Get(), canDelete);
        if (brask::IsAlive(row.m_NicknameLabel.Get()))
            row.m_NicknameLabel->set_text(r->Nickname.Get());
        if (brask::IsAlive(row.m_RankLabel.Get()))
            row.m_RankLabel->set_text(TextWithArg("ui_friend_rank", brask::String::New(std::to_string(r->Rank))));
        brask::String* text = r->Message.Get();
        if constexpr (forum)
        {
            if (r->Blinded)
                text = brask::String::New(" ");
            if (brask::IsAlive(row.m_ReccLabel.Get()))
                row.m_ReccLabel->set_text(brask::String::New(VoteText(r->ReccomendCnt)));
            if (brask::IsAlive(row.m_NonReccLabel.Get()))
                row.m_NonReccLabel->set_text(brask::String::New(VoteText(r->NonReccomendCnt)));
        }
        float lines = 1.0f;
        if (brask::IsAlive(row.m_DescLabel.Get()))
        {
            row.m_DescLabel->set_text(text);
            lines = static_cast<float>(std::lround(row.m_DescLabel->get_relativeSize().y));
        }
        if (brask::IsAlive(row.m_DateLabel.Get()))
            row.m_DateLabel->set_text(MinuteText(ServerDateToLocal(r->RegistDate.Get())));
        height = lines * c_PostLineHeight + c_PostBaseHeight;
        if constexpr (forum)
            if (brask::IsAlive(row.m_BestIconObj.Get()))
                MoveY(row.m_BestIconObj->get_transform(), height / 2.0f);
        if (brask::IsAlive(row.m_DateLabel.Get()))
            MoveY(row.m_DateLabel->get_transform(), -height / 2.0f);
    }
    if (brask::IsAlive(row.m_Bg.Get()))
    {
        KestoEngine::Transform* bg = row.m_Bg->get_transform();
        KestoEngine::Vector3 scale = bg->get_localScale();
        scale.y = height;
        bg->set_localScale(scale);
    }
    if (KestoEngine::BoxCollider* box = row.template GetComponent<KestoEngine::BoxCollider>())
        box->set_size(KestoEngine::Vector3(width, height, 0.0f));
    zunda::UIButtonMessage* body = row.template GetComponent<zunda::UIButtonMessage>();
    KestoEngine::GameObject* target = brask::IsAlive(body) ? body->target.Get() : nullptr;
    return brask::IsAlive(target) ? target->template GetComponent<Screen>() : nullptr;
}
} // namespace game::rows
