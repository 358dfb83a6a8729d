/*
 * Fills a club information view from one club record. SetData writes the labels, emblem and join
 * type, and leaves the progress bar to SetExp and the country icon to SetCountry. The labels,
 * emblem, slider and country parent are checked before use, so a view that lacks some of them
 * still shows the rest. The level thresholds come from ClubManager, not from the record.
 */
#include "game/social/ClubInfoBehaviour.h"

#include <string>

#include "game/core/OptionManager.h"
#include "game/player/ClubManager.h"
#include "game/resources/ResourceManager.h"
#include "game/social/EmblemBehaviour.h"
#include "game/social/TypedText.h" // FormatText, TextOf
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// What the progress label reads when two levels begin at the same points (a data fault the
// label still shows something for).
constexpr int32_t kEqualThresholdSpan = 61;

template <size_t N> std::string Text(const FixedText<N>& field)
{
    return std::string(field.View());
}

// Skips a label that is unset or destroyed, so callers need no check of their own.
void SetLabel(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(brask::String::New(text));
}

KestoEngine::Transform* Child(KestoEngine::Component* of, const char* name)
{
    return of->get_transform()->Find(brask::String::New(name));
}
} // namespace

void ClubInfoBehaviour::Ctor()
{
    m_ClubJoinTypes = ObjectList::New();
}

// Can be called again for another club. Most parts are overwritten, but the notice and the join
// type can keep their earlier state, as noted below.
void ClubInfoBehaviour::SetData(const BasicClub& club)
{
    m_ClubInfo = club;
    SetLabel(m_ClubLevel.Get(), FormatText(TextOf("ui_ch_level"), {std::to_string(club.club_rank)}));
    SetLabel(m_ClubName.Get(), Text(club.club_name));
    SetExp(club);
    // Emptied so that no ranking text from before stays beside the new club.
    SetLabel(m_ClubRanking.Get(), "");
    SetCountry(club);
    SetLabel(m_ClubMemberTopName.Get(), Text(club.master_nickname));
    // The bracketed codes colour the slash and the maximum. 12 members of 30 give
    // "(12[BBAB9B]/30[-])".
    SetLabel(m_ClubMemberCount.Get(), FormatText("({0}[BBAB9B]/{1}[-])", {std::to_string(club.member_now_count),
                                                                          std::to_string(club.member_max_count)}));
    // Exactly the object at index join_type is shown: with three objects and join_type 1, object 1
    // is on and objects 0 and 2 are off. A join_type past the end leaves all of them unchanged.
    if (m_ClubJoinTypes != nullptr && club.join_type < m_ClubJoinTypes->get_Count())
        for (int32_t i = 0; i < m_ClubJoinTypes->get_Count(); ++i)
            if (KestoEngine::GameObject* type = m_ClubJoinTypes->get_Item(i); brask::IsAlive(type))
                type->SetActive(i == club.join_type);
    // The figure is the sum of all invested levels, so levels 3, 2 and 0 give 5. The sum is an
    // int32_t because the single levels are only 8 bits wide.
    int32_t levels = 0;
    for (uint8_t level : club.invest)
        levels += level;
    SetLabel(m_ClubSkillSum.Get(), std::to_string(levels));
    SetLabel(m_ClubIntroduce.Get(), Text(club.club_introduce));
    if (brask::IsAlive(m_Emblem.Get()))
        m_Emblem->SetData(club.emblem);
    // This is the club's whole total, whereas the progress label counts from the start of the
    // current level.
    if (brask::IsAlive(m_ClubPoint.Get()))
        m_ClubPoint->set_text(UIUtil::ConvertToNumStrWithComma(club.club_exp));
    // Records from the club lists carry no notice; the label keeps its text then.
    if (!Text(club.club_notice).empty())
        SetLabel(m_ClubNotice.Get(), Text(club.club_notice));
}

// Shows the progress within the current level. The parent of the slider is switched rather than
// the slider itself, so whatever surrounds the bar goes and returns with it.
void ClubInfoBehaviour::SetExp(const BasicClub& club)
{
    if (!brask::IsAlive(m_ClubExpSlider.Get()))
        return;
    KestoEngine::Transform* parent = m_ClubExpSlider->get_transform()->get_parent();
    const int32_t rank = club.club_rank;
    // At the top level there is no next threshold: the progress bar goes.
    if (ClubManager::ClubRankRow(rank + 1) == nullptr)
    {
        if (parent != nullptr)
            parent->get_gameObject()->SetActive(false);
        return;
    }
    // Needed when the view showed a top-level club before, which had switched the parent off.
    if (parent != nullptr)
        parent->get_gameObject()->SetActive(true);
    // Both thresholds are totals, so their difference is the span of the current level.
    const int32_t next = ClubManager::GetTotalReqExp(rank + 1);
    const int32_t cur = ClubManager::GetTotalReqExp(rank);
    // The value is the share still missing, so it falls from 1 towards 0 as points come in. With
    // cur 1000, next 1500 and 1200 points it is 1 - 200/500 = 0.6, and the label reads 200 of 500.
    // Equal thresholds give 1.0 and avoid a division by zero.
    const float value =
        next == cur ? 1.0f : 1.0f - static_cast<float>(club.club_exp - cur) / static_cast<float>(next - cur);
    m_ClubExpSlider->set_sliderValue(value);
    // The label is found by the child's name. If the child is absent, only the slider is updated.
    if (KestoEngine::Transform* point = Child(m_ClubExpSlider.Get(), "LabelPoint"))
        if (zunda::UILabel* label = point->get_gameObject()->GetComponent<zunda::UILabel>())
            label->set_text(brask::String::New(
                FormatText("{0}[BBAB9B]/{1}[-]", {std::to_string(club.club_exp - cur),
                                                  std::to_string(next == cur ? kEqualThresholdSpan : next - cur)})));
}

// Shows the country icon only on the global server and only when the record has a country code.
void ClubInfoBehaviour::SetCountry(const BasicClub& club)
{
    if (!brask::IsAlive(m_CountryParent.Get()))
        return;
    KestoEngine::Transform* iconAt = m_CountryParent->get_transform()->Find(brask::String::New("CountryIcon"));
    zunda::UISprite* icon = iconAt != nullptr ? iconAt->get_gameObject()->GetComponent<zunda::UISprite>() : nullptr;
    if (!brask::IsAlive(icon))
        return;
    const std::string code = Text(club.country);
    const bool shown = OptionManager::get_Instance()->get_IsGlobalServer() && !code.empty();
    // Set in both directions, so an icon hidden for one club returns for the next.
    icon->get_gameObject()->SetActive(shown);
    if (!shown)
        return;
    icon->set_spriteName(ResourceManager::get_Instance()->GetCountryIconSprName(brask::String::New(code)));
    // Must follow the sprite name, because the size is taken from the sprite now selected.
    icon->MakePixelPerfect();
}

void ClubInfoBehaviour::Register(brask::ClassBuilder<ClubInfoBehaviour>& c)
{
    using Self = ClubInfoBehaviour;
    c.Name("", "ClubInfoBehaviour")
        .Constructor(&Self::Ctor)
        .Field("m_ClubLevel", &Self::m_ClubLevel)
        .Field("m_ClubName", &Self::m_ClubName)
        .Field("m_ClubExpSlider", &Self::m_ClubExpSlider)
        .Field("m_ClubRanking", &Self::m_ClubRanking)
        .Field("m_CountryParent", &Self::m_CountryParent)
        .Field("m_ClubMemberTopName", &Self::m_ClubMemberTopName)
        .Field("m_ClubMemberCount", &Self::m_ClubMemberCount)
        .Field("m_ClubJoinTypes", &Self::m_ClubJoinTypes)
        .Field("m_ClubSkillSum", &Self::m_ClubSkillSum)
        .Field("m_ClubIntroduce", &Self::m_ClubIntroduce)
        .Field("m_Emblem", &Self::m_Emblem)
        .Field("m_ClubPoint", &Self::m_ClubPoint)
        .Field("m_ClubBoardSummary", &Self::m_ClubBoardSummary)
        .Field("m_ClubMyPoint", &Self::m_ClubMyPoint)
        .Field("m_ClubNotice", &Self::m_ClubNotice);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubInfoBehaviourClasses()
{
    brask::ClassOf<ClubInfoBehaviour>();
}
} // namespace game
