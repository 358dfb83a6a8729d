/*
 * Fills the rows, champion line and hero picture that already exist in the popup's scene, and runs
 * the notice bar as a two-stage animation. Awake does the filling and hooks both tweens, while
 * OnEnable and OnDisable bracket each showing with the back key registration and the bar's
 * restart. The animation is a chain: the slide's end reaches OnNoticeBarMoved, which starts the
 * fade, and the fade's end reaches OnNoticeBarFaded, which hides the bar. Scene objects are found
 * by child name under m_transform, so those names are part of the contract with the scene.
 */
#include "game/modes/ColosseumRewardPopup.h"

#include <string>

#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/PVPManager.h" // ColosseumManager
#include "game/resources/ResourceManager.h"
#include "game/tables/ColosseumRows.gen.h" // CReward
#include "game/tables/MatchesRows.gen.h"   // CMatch
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::Transform;
using screens::Child;
using screens::On;
using screens::S;
using screens::SetActive;
using screens::SetLabelAt;

// Gives back a plain UTF-8 string so that a row's description can be joined from two texts before
// it becomes one label text. The Ref holds the formatted string while it is converted.
std::string TextFormatted(const char* key, int64_t value)
{
    return brask::Ref<brask::String>(boxes::TextWith(key, value))->ToUTF8();
}

// A null or destroyed object and a missing component both come back as null, so one test at the
// call is enough.
template <class T> T* OnObject(KestoEngine::GameObject* go)
{
    T* found = brask::IsAlive(go) ? go->GetComponent<T>() : nullptr;
    return brask::IsAlive(found) ? found : nullptr;
}
} // namespace

void ColosseumRewardPopup::Awake()
{
    // Stored before anything else, because the label paths here and the rows in SetRewardItems
    // start from it.
    m_transform = get_transform();
    SetLabelAt(m_transform.Get(), "Center/LabelRewardNorGP", S(""));
    SetLabelAt(m_transform.Get(), "Center/LabelRewardChampGP", boxes::TextWith("ui_arena_reward_gp", c_nChampGP));
    // The handlers are given by name; the same names have to appear in Register.
    if (auto* slide = OnObject<zunda::TweenPosition>(NoticeBar.Get()))
        slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnNoticeBarMoved");
    if (auto* fade = OnObject<zunda::TweenAlpha>(NoticeBar.Get()))
        fade->onFinished = zunda::UITweener::OnFinished::Create(this, "OnNoticeBarFaded");
    SetRewardItems();
    SetChampReward();
}

void ColosseumRewardPopup::OnEnable()
{
    // Paired with the release in OnDisable, so the popup holds the back key just while it is
    // showing.
    boxes::RegisterBackKey(this);
    if (!brask::IsAlive(NoticeBar.Get()))
        return;
    // The previous showing ended with the bar switched off, by the fade's end or by OnDisable, so
    // it is switched on again before its tweens restart.
    NoticeBar->SetActive(true);
    if (auto* slide = OnObject<zunda::TweenPosition>(NoticeBar.Get()))
    {
        slide->Play(true);
        slide->Reset();
    }
    if (auto* fade = OnObject<zunda::TweenAlpha>(NoticeBar.Get()))
    {
        // The fade is held still at full opacity while the bar slides. An earlier showing may have
        // left the bar faded out, and OnNoticeBarMoved enables the fade again.
        fade->set_enabled(false);
        fade->set_alpha(1.0f);
    }
}

void ColosseumRewardPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
    // Also covers a popup closed in the middle of the slide or the fade, when OnNoticeBarFaded has
    // not run.
    if (brask::IsAlive(NoticeBar.Get()))
        NoticeBar->SetActive(false);
}

void ColosseumRewardPopup::OnNoticeBarMoved(zunda::UITweener* tween)
{
    if (auto* fade = OnObject<zunda::TweenAlpha>(NoticeBar.Get()))
    {
        fade->set_enabled(true);
        fade->Play(true);
        fade->Reset();
    }
}

void ColosseumRewardPopup::OnNoticeBarFaded(zunda::UITweener* tween)
{
    if (brask::IsAlive(NoticeBar.Get()))
        NoticeBar->SetActive(false);
}

// Deactivates the popup without destroying it, so the filled rows are still there at the next
// opening. The back key ends here too, through AppBackButtonClick.
void ColosseumRewardPopup::CloseBtnClick()
{
    get_gameObject()->SetActive(false);
}

// The number of rows comes from the children of InfoItem, not from the table. Rows are found by
// name, Item0, Item1 and so on; SetRewardItem skips a row that was not found or has no table
// entry.
void ColosseumRewardPopup::SetRewardItems()
{
    Transform* items = Child(m_transform.Get(), "InfoItem");
    if (items == nullptr)
        return;
    for (int32_t i = 0; i < items->get_childCount(); ++i)
        SetRewardItem(Child(Child(items, "Item" + std::to_string(i)), "ColosseumRewardInfoItem"), i);
}

void ColosseumRewardPopup::SetRewardItem(Transform* ParentItem, int32_t index)
{
    DBManager* db = DBManager::get_Instance();
    // A row object past the end of the reward table stays as the scene has it.
    if (ParentItem == nullptr || !brask::IsAlive(db) || db->m_CRewardList == nullptr ||
        index >= db->m_CRewardList->get_Count())
        return;
    CReward* reward = db->GetCReward(index);
    if (reward == nullptr)
        return;
    const int32_t rewardIndex = reward->get_creward_index();
    const int32_t min = reward->get_creward_min();
    const int32_t max = reward->get_creward_max();
    // A minimum of -1 marks a row for a single rank, whose number is then in max: -1 and 2 show
    // rank 2 alone, while 4 and 10 show a range.
    const bool between = IsBetween(min, max);
    Transform* rank = Child(ParentItem, "Rank");
    SetActive(Child(rank, "Between"), between);
    SetActive(Child(rank, "UnBetween"), !between);

    Transform* label = Child(ParentItem, "Label");
    // Rows 0 to 2 show the label, and in it the sprite with the row's own number: row 1 keeps
    // SprLabel1 and switches the others off.
    SetActive(label, index <= c_nShowLabelIndex);
    if (index <= c_nShowLabelIndex)
        for (int32_t j = 0; label != nullptr && j < label->get_childCount(); ++j)
            SetActive(Child(label, "SprLabel" + std::to_string(j)), j == index);

    if (!between)
    {
        Transform* single = Child(rank, "UnBetween");
        Transform* high = Child(single, "High");
        SetActive(high, IsHighRank(index));
        SetActive(Child(single, "UnHigh"), !IsHighRank(index));
        if (IsHighRank(index))
        {
            // Rows 0 to 3 count as high, each with its own child, Rank0 to Rank3. All children go
            // off first so that a single one is left showing.
            for (int32_t j = 0; high != nullptr && j < high->get_childCount(); ++j)
                SetActive(high->GetChild(j), false);
            Transform* medal = Child(high, "Rank" + std::to_string(index));
            SetActive(medal, true);
            SetLabelAt(medal, "LabelRank", boxes::TextWith("ui_arena_ranking", max));
        }
        else
            SetLabelAt(single, "UnHigh/LabelRank", boxes::TextWith("ui_arena_ranking", max));
    }
    else if (rewardIndex < c_nRateRewardDBIndex)
    {
        SetLabelAt(rank, "Between/LabelRank0", boxes::TextWith("ui_arena_reward_ranking", min));
        SetLabelAt(rank, "Between/LabelRank1", boxes::TextWith("ui_arena_ranking", max));
    }
    else
    {
        // From reward index 4 on, the two numbers are percentages, not ranks: 10 and 30 read
        // "10%~" and "30%".
        SetLabelAt(rank, "Between/LabelRank0", S(std::to_string(min) + "%~"));
        SetLabelAt(rank, "Between/LabelRank1", S(std::to_string(max) + "%"));
    }

    const int32_t crystals = reward->get_creward_value();
    // The stone count takes an unsigned number, so a negative value is raised to 0 first; -5 would
    // otherwise wrap round to 4294967291.
    const uint32_t stones = UIUtil::GetDimensionStoneCnt(static_cast<uint32_t>(std::max(0, crystals)));
    SetLabelAt(
        ParentItem, "LabelDesc",
        S(TextFormatted(rewardIndex < c_nRateRewardDBIndex ? "ui_arena_crystal_reward1" : "ui_arena_crystal_reward2",
                        crystals) +
          "\n" + TextFormatted("ui_arena_crystal_reward_vipstone", stones)));
    Transform* rewards = Child(ParentItem, "Reward");
    SetActive(Child(rewards, "RewardBig"), IsHighRank(index));
    SetActive(Child(rewards, "RewardNor"), !IsHighRank(index));
}

// Shows the hero of the colosseum's current match. A missing manager, a dead sprite or a match row
// of another class leaves the picture as the scene has it.
void ColosseumRewardPopup::SetChampReward()
{
    DBManager* db = DBManager::get_Instance();
    ResourceManager* resources = ResourceManager::get_Instance();
    if (!brask::IsAlive(db) || !brask::IsAlive(resources) || !brask::IsAlive(SprChampRewardCard.Get()))
        return;
    CMatch* match = As<CMatch>(static_cast<brask::Object*>(db->GetGameMatch(ColosseumManager::Instance().Match)));
    if (match == nullptr)
        return;
    resources->SetCharThumbnailImgSpr(SprChampRewardCard.Get(), db->GetCharacter(match->get_match_hero()), 0, true,
                                      nullptr, 0, 0);
}

void ColosseumRewardPopup::Register(brask::ClassBuilder<ColosseumRewardPopup>& c)
{
    using Self = ColosseumRewardPopup;
    c.Name("", "ColosseumRewardPopup")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("SprChampRewardCard", &Self::SprChampRewardCard)
        .Field("NoticeBar", &Self::NoticeBar)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnNoticeBarMoved", &Self::OnNoticeBarMoved)
        .Method("OnNoticeBarFaded", &Self::OnNoticeBarFaded);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterColosseumRewardPopupClasses()
{
    brask::ClassOf<ColosseumRewardPopup>();
}
} // namespace game
