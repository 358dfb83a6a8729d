/*
 * Draws one row of the club's member or request list and passes its confirm and reject clicks to
 * the panel. Setting the ClubMember stores it and redraws the row through RefreshInfo, which fills
 * the common slots first and adds rank, title, points and login only for real members. The same
 * refresh finds the panel through the row's button message, so the clicks work only after a member
 * has been set.
 */
#include "game/social/ClubMemberListItem.h"

#include <algorithm> // std::max
#include <string>

#include "game/core/OptionManager.h"
#include "game/player/ClubManager.h"
#include "game/resources/ResourceManager.h"
#include "game/social/ClubMember.h"
#include "game/social/ClubMemeberHisPanel.h"
#include "game/social/SocialRowViews.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The rank text of the first three is drawn in this colour.
constexpr const char* kTopRankFormat = "[DAFF2F]{0}[-]";
// Today's points: at the daily maximum, and below it.
constexpr const char* kPointFullFormat = "[FF7C6A]{0}[-]/{1}";
constexpr const char* kPointFormat = "[FFE25C]{0}[-]/{1}";

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// A label left out of the row is skipped, so callers need no checks of their own.
void SetText(zunda::UILabel* label, brask::String* text)
{
    if (brask::IsAlive(label))
        label->set_text(text);
}

// Lets rows::Show be called on a slot that may be empty: a missing component gives a null object.
KestoEngine::GameObject* ObjectOf(KestoEngine::Component* c)
{
    return brask::IsAlive(c) ? c->get_gameObject() : nullptr;
}
} // namespace

// The colours are given as fractions of 255 because the parts run from 0 to 1. They are used by
// DrawRankAndTitle, so they must be set before the first refresh.
void ClubMemberListItem::Ctor()
{
    bronze = KestoEngine::Color(164.0f / 255.0f, 125.0f / 255.0f, 83.0f / 255.0f, 1.0f);
    member = KestoEngine::Color(183.0f / 255.0f, 163.0f / 255.0f, 145.0f / 255.0f, 1.0f);
    leader = KestoEngine::Color(1.0f, 102.0f / 255.0f, 0.0f, 1.0f);
}

void ClubMemberListItem::set_ClubMember(ClubMember* value)
{
    // Stored first because the refresh reads the field. Setting null leaves the row drawn as it
    // was.
    m_ClubMember = value;
    RefreshInfo();
}

// Shows only the largest whole unit: an age of 26 hours reads as 1 day, 3 hours 20 minutes as 3
// hours, and 40 seconds as 0 minutes. Both times must be in the same zone, since their ticks are
// subtracted directly.
brask::String* ClubMemberListItem::LoginAgeText(System::DateTime loginLocal, System::DateTime nowLocal)
{
    const int64_t age = nowLocal.get_Ticks() - loginLocal.get_Ticks();
    // Whole units cut toward zero, as the age's parts are.
    const int64_t days = age / System::DateTime::kTicksPerDay;
    const int64_t hours = age / System::DateTime::kTicksPerHour % 24;
    const int64_t minutes = age / System::DateTime::kTicksPerMinute % 60;
    if (days >= 1)
        return S(FormatText(TextOf("ui_time_day"), {std::to_string(days)}));
    if (hours >= 1)
        return S(FormatText(TextOf("ui_time_hour"), {std::to_string(hours)}));
    // A login slightly ahead of the local clock gives negative minutes, which are shown as 0.
    return S(FormatText(TextOf("ui_time_min"), {std::to_string(std::max<int64_t>(minutes, 0))}));
}

void ClubMemberListItem::DrawFlag()
{
    if (!brask::IsAlive(m_CountryParent.Get()))
        return;
    // The icon is found by its child name, so renaming "CountryIcon" in the prefab makes the flag
    // disappear without an error.
    brask::Ref<KestoEngine::Transform> iconAt =
        brask::Ref<KestoEngine::Transform>(m_CountryParent->get_transform())->Find(S("CountryIcon"));
    zunda::UISprite* icon = iconAt != nullptr ? iconAt->GetComponent<zunda::UISprite>() : nullptr;
    if (!brask::IsAlive(icon))
        return;
    OptionManager* options = OptionManager::get_Instance();
    brask::String* country = m_ClubMember->Country.Get();
    // The flag appears only on the global server and only for a member with a country set.
    const bool shown =
        options != nullptr && options->get_IsGlobalServer() && country != nullptr && country->Length() > 0;
    // Hidden explicitly as well as shown, so a row given another member does not keep the former
    // flag.
    rows::Show(icon->get_gameObject(), shown);
    ResourceManager* resources = ResourceManager::get_Instance();
    if (!shown || !brask::IsAlive(resources))
        return;
    icon->set_spriteName(resources->GetCountryIconSprName(country));
    icon->MakePixelPerfect();
}

void ClubMemberListItem::DrawRankAndTitle()
{
    ClubMember* r = m_ClubMember.Get();
    std::string rank = FormatText(TextOf("ui_arena_ranking"), {std::to_string(r->Ranking)});
    // The colour is wrapped around the finished rank text, so the words around the number are
    // coloured too.
    if (r->Ranking <= 3)
        rank = FormatText(kTopRankFormat, {rank});
    SetText(m_Rank.Get(), S(rank));

    // The enum's number is part of the text key: HIGRADE2 reads "ui_club_higrade2", while NONE
    // falls back to "ui_club_grade" plus the member's grade. Renumbering the enum would select
    // other texts.
    const bool untitled = r->get_MemberHigrade() == eClubMemberHigrade::NONE;
    const std::string key = untitled ? "ui_club_grade" + std::to_string(r->MemberGrade)
                                     : "ui_club_higrade" + std::to_string(r->MemberHigrade);
    SetText(m_Auth.Get(), S(TextOf(key)));
    if (brask::IsAlive(m_Auth.Get()))
        m_Auth->set_color(r->get_MemberHigrade() == eClubMemberHigrade::HIGRADE0 ? leader : member);

    zunda::UISprite* decos[] = {m_RankDeco1.Get(), m_RankDeco2.Get()};
    for (zunda::UISprite* deco : decos)
    {
        // Both ornaments are shown first and hidden again for ranks outside 1 to 3, so a redrawn
        // row recovers them. Rank 1 gets the laurel and rank 2 the silver one, both in white; rank
        // 3 uses the silver sprite tinted bronze.
        rows::Show(ObjectOf(deco), true);
        if (!brask::IsAlive(deco))
            continue;
        if (r->Ranking == 1 || r->Ranking == 2 || r->Ranking == 3)
        {
            deco->set_spriteName(S(r->Ranking == 1 ? "deco_laurel" : "deco_laurel_silver"));
            deco->set_color(r->Ranking == 3 ? bronze : KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
        else
            rows::Show(ObjectOf(deco), false);
    }
    SetText(m_Intro.Get(), r->Introduce.Get());
}

void ClubMemberListItem::DrawPoints()
{
    ClubMember* r = m_ClubMember.Get();
    const int32_t max = ClubManager::GetDailyMaxPoint();
    // With 30 of 120 points the text is "[FFE25C]30[-]/120"; at exactly 120 the other colour is
    // used.
    SetText(m_Point.Get(), S(FormatText(r->PointDay == max ? kPointFullFormat : kPointFormat,
                                        {std::to_string(r->PointDay), std::to_string(max)})));
    // The slider runs backwards, showing what is still open: 30 of 120 gives 0.75 and a full day
    // gives 0. The casts keep the division from being cut to whole numbers.
    if (brask::IsAlive(m_PointSlider.Get()))
        m_PointSlider->set_sliderValue(1.0f - static_cast<float>(r->PointDay) / static_cast<float>(max));
    SetText(m_TotalPoint.Get(), UIUtil::ConvertToNumStrWithComma(r->PointTotal));
    // The server's date is converted to local time first, because it is compared with the local
    // clock.
    SetText(m_LoginDate.Get(), LoginAgeText(rows::ServerDateToLocal(r->LoginDate.Get()), System::DateTime::get_Now()));
}

void ClubMemberListItem::RefreshInfo()
{
    ClubMember* r = m_ClubMember.Get();
    if (r == nullptr)
        return;
    rows::ShadeRow(m_Bg.Get(), r->get_ListType());
    SetText(m_Level.Get(), rows::TextWithArg("ui_friend_rank", S(std::to_string(r->Level))));
    SetText(m_Nickname.Get(), r->Nickname.Get());
    rows::DrawAceThumbnail(m_CharIcon.Get(), r->AceCharId, r->BasicSkin, r->SpecialSkin);
    rows::Show(m_Mine.Get(), rows::IsMine(r->AccoutSid));
    DrawFlag();
    rows::Show(m_EndLine.Get(), r->IsLast);
    // Checked for a member and unchecked for a join request.
    if (brask::IsAlive(m_MemberJoin.Get()))
        m_MemberJoin->set_isChecked(!r->IsJoin);
    // A request's record brings no points, introduction or login, so these slots are not touched
    // for it.
    if (!r->IsJoin)
    {
        DrawRankAndTitle();
        DrawPoints();
    }
    // The panel is taken from the target of the row's own button message and looked up anew at
    // each refresh. If there is no button, target or panel, the result is null and the confirm and
    // reject clicks do nothing.
    zunda::UIButtonMessage* body = GetComponent<zunda::UIButtonMessage>();
    KestoEngine::GameObject* target = brask::IsAlive(body) ? body->target.Get() : nullptr;
    m_PanelTarget = brask::IsAlive(target) ? target->GetComponent<ClubMemeberHisPanel>() : nullptr;
}

// The clicked object is ignored; the panel receives the member this row currently holds.
void ClubMemberListItem::OnClickConfirmBtn(KestoEngine::GameObject*)
{
    if (brask::IsAlive(m_PanelTarget.Get()))
        m_PanelTarget->OnClickConfirmBtn(m_ClubMember.Get());
}

void ClubMemberListItem::OnClickRejectBtn(KestoEngine::GameObject*)
{
    if (brask::IsAlive(m_PanelTarget.Get()))
        m_PanelTarget->OnClickRejectBtn(m_ClubMember.Get());
}

void ClubMemberListItem::Register(brask::ClassBuilder<ClubMemberListItem>& c)
{
    using Self = ClubMemberListItem;
    // Ctor is registered as the constructor, which is how the three colours get their values. The
    // click methods are listed by name, so renaming one means changing its string here.
    c.Name("", "ClubMemberListItem")
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_RankDeco1", &Self::m_RankDeco1)
        .Field("m_RankDeco2", &Self::m_RankDeco2)
        .Field("m_Level", &Self::m_Level)
        .Field("m_Nickname", &Self::m_Nickname)
        .Field("m_CharIcon", &Self::m_CharIcon)
        .Field("m_CountryParent", &Self::m_CountryParent)
        .Field("m_MemberJoin", &Self::m_MemberJoin)
        .Field("m_Rank", &Self::m_Rank)
        .Field("m_Auth", &Self::m_Auth)
        .Field("m_Point", &Self::m_Point)
        .Field("m_PointSlider", &Self::m_PointSlider)
        .Field("m_TotalPoint", &Self::m_TotalPoint)
        .Field("m_Intro", &Self::m_Intro)
        .Field("m_LoginDate", &Self::m_LoginDate)
        .Field("m_EndLine", &Self::m_EndLine)
        .Field("m_Mine", &Self::m_Mine)
        .Field("bronze", &Self::bronze, BRASK_FIELD_PRIVATE)
        .Field("member", &Self::member, BRASK_FIELD_PRIVATE)
        .Field("leader", &Self::leader, BRASK_FIELD_PRIVATE)
        .Field("m_PanelTarget", &Self::m_PanelTarget, BRASK_FIELD_PRIVATE)
        .Field("m_ClubMember", &Self::m_ClubMember, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("RefreshInfo", &Self::RefreshInfo)
        .Method("OnClickConfirmBtn", &Self::OnClickConfirmBtn)
        .Method("OnClickRejectBtn", &Self::OnClickRejectBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubMemberListItemClasses()
{
    brask::ClassOf<ClubMemberListItem>();
}
} // namespace game
