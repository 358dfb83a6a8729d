#include "game/player/PlayerAssetUpdater.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/UIValues.h"
#include "game/player/CUpdateGlobe.h"
#include "game/player/MatchTables.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

std::string Grouped(int64_t value)
{
    return FormatValues("{0:n0}", value);
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (label != nullptr)
        label->set_text(Str(text));
}

float Clamp01(float value)
{
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

// The sliced-bar value of count over max on the slider's bar; 0 for a maximum of 0 or less.
void SetBar(zunda::UISlider* slider, float fullSize, int32_t count, int32_t max)
{
    if (slider == nullptr)
        return;
    if (max <= 0)
    {
        slider->set_sliderValue(0.0f);
        return;
    }
    brask::Ref<KestoEngine::Transform> bar = slider->get_transform();
    slider->set_sliderValue(Clamp01(
        uivalues::SlicedProgressBarValue(bar.Get(), fullSize, static_cast<float>(count), static_cast<float>(max))));
}

} // namespace

// The countdown of a timer: the cool-time text of the whole seconds left; while the asset is not
// full an empty text becomes "00:00", and a full asset shows nothing. The text depends on those
// alone: the one made for the same seconds (or fullness) in an earlier step is given again.
void PlayerAssetUpdater::SetCountdown(zunda::UILabel* label, float remainMs, bool full, CountdownText& shown)
{
    if (label == nullptr)
        return;
    const int32_t seconds = static_cast<int32_t>(std::max(0.0f, remainMs * 0.001f));
    const int64_t key = full ? -1 : seconds;
    if (shown.text == nullptr || shown.key != key)
    {
        std::string text =
            uivalues::CoolTimeText(System::TimeSpan::FromTicks(seconds * System::DateTime::kTicksPerSecond))->ToUTF8();
        if (full)
            text.clear();
        else if (text.empty())
            text = "00:00";
        shown.text = Str(text);
        shown.key = key;
    }
    label->set_text(shown.text.Get());
}

namespace
{
// The buff row's message, sent in every fixed step while a buff is held: its name is made once
// and kept as a root.
brask::String* BuffRemainTimeMessage()
{
    static brask::GCHandle s_Name(brask::String::New("UpdateBuffItemRemainTime"));
    return static_cast<brask::String*>(s_Name.Target());
}
} // namespace

void PlayerAssetUpdater::Awake()
{
    if (m_fProgressBarSTFullSize == 0.0f)
        m_fProgressBarSTFullSize = c_fDefaultBarSize;
    if (m_fProgressBarBPFullSize == 0.0f)
        m_fProgressBarBPFullSize = c_fDefaultBarSize;
}

void PlayerAssetUpdater::OnEnable()
{
    PlayerAssetManager::get_Instance().RegisterUpdater(this);
    UpdateData();
}

void PlayerAssetUpdater::OnDisable()
{
    PlayerAssetManager::get_Instance().DeregisterUpdater(this);
}

void PlayerAssetUpdater::UpdateData()
{
    PlayerAssetManager& m = PlayerAssetManager::get_Instance();
    const PlayerAsset& a = m.AssetInfo();
    if (m_LabelNameRank != nullptr)
    {
        const std::string rank =
            FormatValues(TableHolders::GetText(Str("ui_friend_rank"))->ToUTF8(), int32_t{a.HomeLv});
        SetText(m_LabelNameRank.Get(), "[" + rank + "]" + m.get_NickName());
    }
    SetText(m_GoldLabel.Get(), Grouped(m.get_Gold()));
    SetText(m_CashLabel.Get(), Grouped(m.get_Cash()));
    SetText(m_GpLabel.Get(), Grouped(m.get_GP()));
    SetText(m_FpLabel.Get(), Grouped(m.get_FP()));
    SetText(m_GachaTicketLabel.Get(), std::to_string(m.get_GachaTicket()));
    SetText(m_STLabel.Get(), std::to_string(a.Stamina) + "/" + std::to_string(a.MaxStamina));
    SetBar(m_STSlider.Get(), m_fProgressBarSTFullSize, std::min(a.Stamina, a.MaxStamina), a.MaxStamina);
    SetText(m_BPLabel.Get(), std::to_string(a.Vorn) + "/" + std::to_string(a.MaxVorn));
    SetText(m_OnlyLPLabel.Get(), std::to_string(a.Vorn));
    SetBar(m_BPSlider.Get(), m_fProgressBarBPFullSize, a.Vorn, a.MaxVorn);
    SetText(m_LevelLabel.Get(), std::to_string(a.HomeLv));
    if (m_ExpSlider != nullptr)
    {
        if (a.HomeLv == MatchTables::GetMaxRankKey())
            m_ExpSlider->set_sliderValue(1.0f);
        else
        {
            const double lo = MatchTables::GetTotalReqExp(a.HomeLv);
            const double hi = MatchTables::GetTotalReqExp(a.HomeLv + 1);
            const double share = hi > lo ? (static_cast<double>(a.HomeExp) - lo) / (hi - lo) : 0.0;
            m_ExpSlider->set_sliderValue(Clamp01(static_cast<float>(share)));
        }
    }
    if (m_UpdateGlobe != nullptr)
        m_UpdateGlobe->UpdateEnableGlobe(a.Globe - 1);
    if (m_BossPointObj != nullptr)
        m_BossPointObj->SetActive(a.IsBossOpen);
    SetText(m_BossPointLabel.Get(), Grouped(a.BossPoint));
    SetText(m_DimensionStoneLabel.Get(), Grouped(a.DimensionStone));
    if (m_SprBossIcon != nullptr)
        uivalues::SetBossPointIconSprite(m_SprBossIcon.Get(), a.BossPointIcon);
    if (m_SprPVPLeague != nullptr)
        m_SprPVPLeague->set_spriteName(PVPManager::GetLeagueSpriteName(PVPManager::GetLeague(a.PVPScore)));
}

void PlayerAssetUpdater::FixedUpdate()
{
    PlayerAssetManager& m = PlayerAssetManager::get_Instance();
    const PlayerAsset& a = m.AssetInfo();
    SetCountdown(m_RemainST.Get(), m.ShowRemainSTTime, a.Stamina >= a.MaxStamina, m_Shown[0]);
    SetCountdown(m_RemainBP.Get(), m.ShowRemainSPTime, a.Vorn == a.MaxVorn, m_Shown[1]);
    SetCountdown(m_RemainGlobe.Get(), m.ShowRemainGlobeTime, a.Globe == PlayerAssetManager::c_nMaxGlobe, m_Shown[2]);
    // The lobby's buff row (CMainBuffItemList) lives above this library: it is reached by name. It
    // counts down the player's buffs, reading them and the clock itself, so while none is held it
    // has nothing to do and is not told.
    if (!m.BuffList.empty() && brask::IsAlive(m_BuffObjectList.Get()))
        m_BuffObjectList->SendMessage(BuffRemainTimeMessage(), KestoEngine::SendMessageOptions::DontRequireReceiver);
    if (m_BossRemain == nullptr)
        return;
    brask::Ref<KestoEngine::GameObject> group = m_BossRemain->get_gameObject();
    if (!a.IsBossOpen)
    {
        group->SetActive(false);
        return;
    }
    const System::TimeSpan span = m.SeasonEndTime - System::DateTime::get_Now();
    // A day or more away, or (almost) over: no countdown.
    const bool shown = span.m_Ticks < System::DateTime::kTicksPerDay && span.get_TotalSeconds() >= 1.0;
    group->SetActive(shown);
    if (shown && m_BossRemainTime != nullptr)
    {
        // Hours, minutes and seconds of a span under a day: its whole seconds say the text.
        const int64_t key = span.m_Ticks / System::DateTime::kTicksPerSecond;
        if (m_Shown[3].text == nullptr || m_Shown[3].key != key)
        {
            m_Shown[3].text = uivalues::CoolTimeText2(span);
            m_Shown[3].key = key;
        }
        m_BossRemainTime->set_text(m_Shown[3].text.Get());
    }
}

void PlayerAssetUpdater::Register(brask::ClassBuilder<PlayerAssetUpdater>& c)
{
    c.Name("", "PlayerAssetUpdater")
        .Field("m_LabelNameRank", &PlayerAssetUpdater::m_LabelNameRank)
        .Field("m_GoldLabel", &PlayerAssetUpdater::m_GoldLabel)
        .Field("m_CashLabel", &PlayerAssetUpdater::m_CashLabel)
        .Field("m_GpLabel", &PlayerAssetUpdater::m_GpLabel)
        .Field("m_FpLabel", &PlayerAssetUpdater::m_FpLabel)
        .Field("m_GachaTicketLabel", &PlayerAssetUpdater::m_GachaTicketLabel)
        .Field("m_STLabel", &PlayerAssetUpdater::m_STLabel)
        .Field("m_BPLabel", &PlayerAssetUpdater::m_BPLabel)
        .Field("m_OnlyLPLabel", &PlayerAssetUpdater::m_OnlyLPLabel)
        .Field("m_LevelLabel", &PlayerAssetUpdater::m_LevelLabel)
        .Field("m_RemainST", &PlayerAssetUpdater::m_RemainST)
        .Field("m_RemainBP", &PlayerAssetUpdater::m_RemainBP)
        .Field("m_RemainGlobe", &PlayerAssetUpdater::m_RemainGlobe)
        .Field("m_BossPointObj", &PlayerAssetUpdater::m_BossPointObj)
        .Field("m_BossPointLabel", &PlayerAssetUpdater::m_BossPointLabel)
        .Field("m_BossRemain", &PlayerAssetUpdater::m_BossRemain)
        .Field("m_BossRemainTime", &PlayerAssetUpdater::m_BossRemainTime)
        .Field("m_DimensionStoneLabel", &PlayerAssetUpdater::m_DimensionStoneLabel)
        .Field("m_STSlider", &PlayerAssetUpdater::m_STSlider)
        .Field("m_BPSlider", &PlayerAssetUpdater::m_BPSlider)
        .Field("m_ExpSlider", &PlayerAssetUpdater::m_ExpSlider)
        .Field("m_UpdateGlobe", &PlayerAssetUpdater::m_UpdateGlobe)
        .Field("m_BuffObjectList", &PlayerAssetUpdater::m_BuffObjectList)
        .Field("m_fProgressBarSTFullSize", &PlayerAssetUpdater::m_fProgressBarSTFullSize)
        .Field("m_fProgressBarBPFullSize", &PlayerAssetUpdater::m_fProgressBarBPFullSize)
        .Field("m_SprBossIcon", &PlayerAssetUpdater::m_SprBossIcon)
        .Field("m_SprPVPLeague", &PlayerAssetUpdater::m_SprPVPLeague)
        .Method("Awake", &PlayerAssetUpdater::Awake)
        .Method("OnEnable", &PlayerAssetUpdater::OnEnable)
        .Method("OnDisable", &PlayerAssetUpdater::OnDisable)
        .Method("UpdateData", &PlayerAssetUpdater::UpdateData)
        .Method("FixedUpdate", &PlayerAssetUpdater::FixedUpdate);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPlayerAssetUpdaterClasses()
{
    brask::ClassOf<PlayerAssetUpdater>();
}
} // namespace game
