/*
 * Holds the rules for changing the player's currencies and refilling counters. Setters write the
 * shared asset record and then have the registered updaters redraw. Three countdowns (stamina,
 * Vorn, globes) are kept as absolute due dates, and the component's FixedUpdate turns them into
 * remaining milliseconds and runs the matching refresh once one is due. A refresh sets the count
 * first and the countdown second, because the new countdown depends on whether the count is now
 * full. Expired buffs are pruned in the same pass, and the stamina countdown also decides the
 * "stamina full" notification.
 */
#include "game/player/PlayerAssetManager.h"

#include "game/player/PlayerAssetUpdater.h"

#include <algorithm> // std::find, std::min
#include <cmath>     // std::fabs
#include <cstring>   // memchr
#include <limits>

#include "Classes/KestoExports.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
System::DateTime Now()
{
    return System::DateTime::get_Now();
}

System::DateTime AddMilliseconds(System::DateTime at, int64_t ms)
{
    return System::DateTime::FromTicks(at.get_Ticks() + ms * System::DateTime::kTicksPerMillisecond);
}

// Milliseconds from now to `at` (negative once it has passed), as the countdowns keep them.
float MillisecondsUntil(System::DateTime at, System::DateTime now)
{
    // Divided as double and narrowed only at the end. A float holds whole milliseconds exactly up
    // to 16,777,216 (about 4.6 hours); longer countdowns are rounded.
    const double ms = static_cast<double>(at.get_Ticks() - now.get_Ticks()) /
                      static_cast<double>(System::DateTime::kTicksPerMillisecond);
    return static_cast<float>(ms);
}

// The overdue milliseconds of a countdown: its remaining time truncated to 32 bits, made positive.
int32_t Overdue(float remain)
{
    // A countdown no account reply has set runs from the calendar's start: far beyond an int of
    // milliseconds. It counts as the longest overdue, which fills the count, instead of wrapping.
    const double overdue = std::fabs(static_cast<double>(remain));
    constexpr double kMost = static_cast<double>(std::numeric_limits<int32_t>::max());
    return overdue >= kMost ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(overdue);
}

std::string Text(const char* key)
{
    brask::String* text = services::GetText(brask::String::New(key));
    return text != nullptr ? text->ToUTF8() : std::string();
}

void Log(const char* line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}
} // namespace

// ---- PlayerAsset --------------------------------------------------------------------------------
void PlayerAsset::set_DefaultCard(uint8_t value)
{
    // The load runs only on a change, and while m_DefaultCard still holds the old value.
    if (value != m_DefaultCard)
        services::LoadScenarioXml(value);
    m_DefaultCard = value;
}

void PlayerAsset::set_Trigger(int32_t value)
{
    m_Trigger = value;
    TutorialService::Current().set_TotalTriggerType(value);
}

// ---- PlayerAssetManager -------------------------------------------------------------------------
PlayerAssetManager& PlayerAssetManager::get_Instance()
{
    return PlayerState::Instance().assets;
}

// The list holds plain pointers and owns nothing, so an updater must deregister before it is
// destroyed. Null and repeated registrations are ignored, which keeps it to one redraw per change.
void PlayerAssetManager::RegisterUpdater(PlayerAssetUpdater* updater)
{
    if (updater != nullptr && std::find(m_Updaters.begin(), m_Updaters.end(), updater) == m_Updaters.end())
        m_Updaters.push_back(updater);
}

void PlayerAssetManager::DeregisterUpdater(PlayerAssetUpdater* updater)
{
    auto it = std::find(m_Updaters.begin(), m_Updaters.end(), updater);
    if (it != m_Updaters.end())
        m_Updaters.erase(it);
}

void PlayerAssetManager::UpdateUpdater()
{
    // A copy: an updater may register or deregister while it redraws.
    const std::vector<PlayerAssetUpdater*> updaters = m_Updaters;
    // An updater removed by an earlier one in this pass is still called, so it must stay alive
    // until the pass ends. One added during the pass is first called at the next change.
    for (PlayerAssetUpdater* updater : updaters)
        updater->UpdateData();
}

std::string PlayerAssetManager::get_NickName() const
{
    // The stored name may carry zero bytes after the text; it is cut at the first one, so the five
    // bytes "Ann" plus two zeros give "Ann". Without a zero the whole string is returned.
    const std::string& bytes = m_Asset.NickName;
    const void* zero = std::memchr(bytes.data(), 0, bytes.size());
    return zero ? bytes.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - bytes.data())) : bytes;
}

// These setters store the value unclamped and redraw even when it is unchanged.
#define PLAYER_ASSET_SETTER(Name, Type, Member) \
    void PlayerAssetManager::set_##Name(Type value) \
    { \
        m_Asset.Member = value; \
        UpdateUpdater(); \
    }
// The PVPScore setter does not touch PVPManager's copy; change the score through
// PVPManager::set_PVPScore to keep the two equal.
PLAYER_ASSET_SETTER(Gold, int64_t, Gold)
PLAYER_ASSET_SETTER(Cash, int64_t, Cash)
PLAYER_ASSET_SETTER(GP, int64_t, GP)
PLAYER_ASSET_SETTER(FP, int64_t, FP)
PLAYER_ASSET_SETTER(GachaTicket, int32_t, GachaTicket)
PLAYER_ASSET_SETTER(IsBossOpen, bool, IsBossOpen)
PLAYER_ASSET_SETTER(BossPointIcon, int32_t, BossPointIcon)
PLAYER_ASSET_SETTER(BossPoint, int32_t, BossPoint)
PLAYER_ASSET_SETTER(DimensionStone, int32_t, DimensionStone)
PLAYER_ASSET_SETTER(PVPScore, int32_t, PVPScore)
PLAYER_ASSET_SETTER(Level, uint16_t, HomeLv)
PLAYER_ASSET_SETTER(Exp, uint32_t, HomeExp)
#undef PLAYER_ASSET_SETTER

void PlayerAssetManager::set_ST(int32_t value)
{
    m_Asset.Stamina = value;
    // Stamina may exceed its maximum, unlike Vorn and globes, which are capped on writing. Once
    // full, the pending notification has nothing left to announce.
    if (value >= m_Asset.MaxStamina)
        Call_UnRegistLocalPush(kStaminaPushId);
    UpdateUpdater();
}

void PlayerAssetManager::set_BP(int32_t value)
{
    m_Asset.Vorn = value >= m_Asset.MaxVorn ? m_Asset.MaxVorn : value;
    UpdateUpdater();
}

void PlayerAssetManager::set_Globe(int32_t value)
{
    m_Asset.Globe = std::min(value, c_nMaxGlobe);
    UpdateUpdater();
}

// ---- Refill timers ------------------------------------------------------------------------------
void PlayerAssetManager::set_ST_RemainRefill_Time(int32_t ms)
{
    // Set the stamina first: the missing points are read here to find the full moment. With three
    // points missing, that is this countdown plus two whole periods.
    const System::DateTime now = Now();
    ShowRemainSTTime = static_cast<float>(ms);
    nST_RemainRefill_Time = ms;
    ST_RemainRefill_Time_Date = AddMilliseconds(now, ms);
    if (m_Asset.Stamina < m_Asset.MaxStamina && OptionManager::get_Instance()->PushOn)
    {
        // The milliseconds until stamina is full: the running point plus one period per missing
        // point after it (32-bit, as the device computes it).
        const int32_t d = static_cast<int32_t>(static_cast<uint32_t>(nST_RemainRefill_Time) +
                                               static_cast<uint32_t>(m_Asset.MaxStamina - m_Asset.Stamina) *
                                                   static_cast<uint32_t>(c_nSTRefillTime) -
                                               static_cast<uint32_t>(c_nSTRefillTime));
        // The notification takes whole seconds: 1,800,999 ms gives 1800, while 1,801,000 ms gives
        // 1801, the shortest delay that passes the test below.
        const int32_t s = d / 1000;
        const System::DateTime full = AddMilliseconds(now, static_cast<int64_t>(s) * 1000);
        // Only a full moment more than half an hour away, between 08:00 and midnight, is announced.
        if (d > 1800999 && full.get_Hour() >= 8)
        {
            Call_RegistLocalPush(kStaminaPushId, Text("ui_pushmessage_title"), Text("ui_pushmessage_stamina"), s);
            return;
        }
    }
    // Reached when stamina is full, notifications are off, or the moment is too near or before
    // 08:00; it cancels a notification registered for an earlier countdown.
    Call_UnRegistLocalPush(kStaminaPushId);
}

// The SP countdown is the one that refills Vorn, the count written by set_BP.
void PlayerAssetManager::set_SP_RemainRefill_Time(int32_t ms)
{
    ShowRemainSPTime = static_cast<float>(ms);
    nSP_RemainRefill_Time = ms;
    SP_RemainRefill_Time_Date = AddMilliseconds(Now(), ms);
}

void PlayerAssetManager::set_Globe_RemainRefill_Time(int32_t ms)
{
    ShowRemainGlobeTime = static_cast<float>(ms);
    nGlobe_RemainRefill_Time = ms;
    Globe_RemainRefill_Time_Date = AddMilliseconds(Now(), ms);
}

void PlayerAssetManager::FixedUpdate()
{
    const System::DateTime now = Now();
    // Recomputed from the due dates instead of counted down per step, so time spent suspended is
    // caught up at the next call.
    ShowRemainSTTime = MillisecondsUntil(ST_RemainRefill_Time_Date, now);
    ShowRemainSPTime = MillisecondsUntil(SP_RemainRefill_Time_Date, now);
    ShowRemainGlobeTime = MillisecondsUntil(Globe_RemainRefill_Time_Date, now);
    if (m_Asset.Stamina < m_Asset.MaxStamina && ShowRemainSTTime <= 0.0f)
        RefreshST();
    // Unlike the stamina test, this also catches a count above the maximum, which the refresh
    // brings back to it.
    if (m_Asset.Vorn != m_Asset.MaxVorn && ShowRemainSPTime <= 0.0f)
        RefreshLP();
    if (m_Asset.Globe != c_nMaxGlobe && ShowRemainGlobeTime <= 0.0f)
        RefreshGlobe();
    for (const BasicBuffInfo& buff : BuffList)
        if (buff.EndTime < now)
        {
            // One expired buff is enough, since the call removes them all. It erases from the list
            // being walked, so the loop must stop here.
            UpdateBuffItem();
            break;
        }
}

void PlayerAssetManager::RefreshST()
{
    Log("Call RefreshST");
    // Read before the countdown setter below overwrites it. Overdue drops the sign, so a refresh
    // must run only once the countdown has reached zero; time still remaining would count as
    // overdue.
    const int32_t o = Overdue(ShowRemainSTTime);
    // One point for the period that ended plus one per further whole period: 2.5 periods overdue
    // gives 3 points, and the next is due in half a period. The guard keeps min from lowering
    // stamina already above the maximum.
    if (m_Asset.Stamina < m_Asset.MaxStamina)
        set_ST(std::min(m_Asset.Stamina + o / c_nSTRefillTime + 1, m_Asset.MaxStamina));
    set_ST_RemainRefill_Time(m_Asset.Stamina < m_Asset.MaxStamina ? c_nSTRefillTime - o % c_nSTRefillTime : 0);
}

void PlayerAssetManager::RefreshLP()
{
    Log("Call RefreshLP");
    const int32_t o = Overdue(ShowRemainSPTime);
    // No min is needed, as set_BP caps the sum; the next line then reads the capped count.
    set_BP(m_Asset.Vorn + o / c_nBPRefillTime + 1);
    set_SP_RemainRefill_Time(m_Asset.Vorn < m_Asset.MaxVorn ? c_nBPRefillTime - o % c_nBPRefillTime : 0);
}

void PlayerAssetManager::RefreshGlobe()
{
    Log("Call RefreshGlobe");
    const int32_t o = Overdue(ShowRemainGlobeTime);
    set_Globe(m_Asset.Globe + o / c_nGlobeRefillTime + 1);
    set_Globe_RemainRefill_Time(m_Asset.Globe < c_nMaxGlobe ? c_nGlobeRefillTime - o % c_nGlobeRefillTime : 0);
}

// ---- Buffs, team affections, events -------------------------------------------------------------
BasicBuffInfo* PlayerAssetManager::GetBasicBuffInfo(int32_t buffid)
{
    for (BasicBuffInfo& buff : BuffList)
        if (buff.BuffInfo.buff_id == buffid)
            return &buff;
    return nullptr;
}

void PlayerAssetManager::UpdateBuffItem()
{
    const System::DateTime now = Now();
    for (size_t i = 0; i < BuffList.size();)
    {
        // The index advances only past a kept buff, because erasing moves the next one into this
        // position. A buff ending exactly now is kept.
        if (BuffList[i].EndTime < now)
            BuffList.erase(BuffList.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // During a match the list is still pruned, but the lobby is not redrawn.
    if (IsMatchSceneLoaded())
        return;
    LobbyScreen* menu = LobbyScreen::get_Instance();
    if (menu != nullptr)
        menu->UpdateMainBuffItemList();
}

BasicTeamAffection* PlayerAssetManager::GetBasicTeamAffection(int32_t nKey)
{
    auto it = m_TeamAffectionList.find(nKey);
    return it == m_TeamAffectionList.end() ? nullptr : &it->second;
}

EventDate* PlayerAssetManager::GetEventDateInfo(eSCHEDULE kind)
{
    for (EventDate& event : EventDateList)
        if (event.EventDateInfo.list_num == static_cast<int32_t>(kind))
            return &event;
    return nullptr;
}

void PlayerAssetManager::RemoveEventDateInfo(eSCHEDULE kind)
{
    // NONE stands for the whole list here, not for entries of that kind.
    if (kind == eSCHEDULE::NONE)
    {
        EventDateList.clear();
        return;
    }
    // Removes each entry of the kind, while GetEventDateInfo returns just the first. Pointers
    // obtained from it must not be used afterwards.
    std::erase_if(EventDateList, [kind](const EventDate& event) {
        return event.EventDateInfo.list_num == static_cast<int32_t>(kind);
    });
}

// ---- Local notifications ------------------------------------------------------------------------
void PlayerAssetManager::Call_RegistLocalPush(int32_t pushId, const std::string& title, const std::string& msg,
                                              int32_t sec)
{
    ::Call_RegistLocalPush(pushId, title.c_str(), msg.c_str(), sec);
}

// The leading :: in the body selects the global function; without it the method would call itself.
void PlayerAssetManager::Call_UnRegistLocalPush(int32_t pushId)
{
    ::Call_UnRegistLocalPush(pushId);
}

// ---- The component --------------------------------------------------------------------------------
void PlayerAssetManagerBehaviour::FixedUpdate()
{
    PlayerAssetManager::get_Instance().FixedUpdate();
}

void PlayerAssetManagerBehaviour::Register(brask::ClassBuilder<PlayerAssetManagerBehaviour>& c)
{
    // The registered names are separate strings, so renaming the C++ method does not change them.
    c.Name("", "PlayerAssetManager").Method("FixedUpdate", &PlayerAssetManagerBehaviour::FixedUpdate);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPlayerAssetManagerClasses()
{
    brask::ClassOf<PlayerAssetManagerBehaviour>();
}
} // namespace game
