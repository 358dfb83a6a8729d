#pragma once
// The signed-in player's account state for as long as the app runs:
//   - PlayerAsset: the account record (currencies, stamina and BP, levels, capacities, tutorial);
//   - BasicBuffInfo, EventDate: an active buff and a scheduled event with their local times;
//   - PlayerAssetManager: the record, the buffs, team affections and events, and the three refill
//     timers (stamina, BP, Globes) that count the assets back up on the device between server
//     updates, with the stamina-full local notification; every change a screen shows is pushed
//     to the registered asset updaters;
//   - PlayerAssetManagerBehaviour: the component singleton "PlayerAssetManager" that runs the
//     timer step of the process's manager in every fixed step of the engine.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/messages/Messages.gen.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
enum class eSCHEDULE : int32_t
{
    NONE = 0,
    PENGUIN = 1,
    DAYOFWEEK = 2,
    RIVAL = 3,
    BOSS = 4,
    SPECIALMATERIAL = 5,
    EVENT = 6,
    GOLDSALE = 100,
};

// A character's team affection: love points per character number.
struct BasicTeamAffection
{
    static constexpr int32_t MAX_LEVEL = 30;
    int32_t card_tid = 0;
    int32_t nLove = 0;
    int32_t get_love() const { return nLove; }
    // Kept to 0..MAX_LEVEL.
    void set_love(int32_t value) { nLove = value < 0 ? 0 : (value > MAX_LEVEL ? MAX_LEVEL : value); }
};

// The account record. Plain stored values are public members; the starting card and the tutorial
// triggers tell their owners when they change.
class PlayerAsset
{
public:
    // The starting card (eDEFAULTCARD: NOTHING 0, MAN 1, WOMAN 2).
    uint8_t get_DefaultCard() const { return m_DefaultCard; }
    // A different starting card loads its story scenarios (DBManager.LoadScenarioXml) first.
    void set_DefaultCard(uint8_t value);
    // The tutorial triggers seen (eTUTORIAL_TRIGGER flags: STONE 1, MANAGER 2, CHAIN 4, SCOUT 8).
    int32_t get_Trigger() const { return m_Trigger; }
    // Stores the flags and hands them to the tutorial (TotalTriggerType).
    void set_Trigger(int32_t value);

    int64_t Gold = 0;
    int64_t Cash = 0;
    int32_t UserHandle = 0;
    std::string AccountID; // bytes as received
    std::string NickName;  // UTF-8 bytes, NUL-padded
    int32_t MaxStamina = 0;
    int32_t MaxVorn = 0;
    int32_t Stamina = 0;
    int32_t Vorn = 0;
    uint16_t HomeLv = 0;
    uint32_t HomeExp = 0;
    uint32_t HomeMaxExp = 0;
    uint16_t MaxInven = 0;
    uint16_t MaxFriend = 0;
    uint16_t Cost = 0;
    int64_t GP = 0;
    int64_t FP = 0;
    int32_t DailyLogin = 0;
    uint8_t DailyLoginXml = 0;
    int32_t RemainDailyTime = 0;
    int32_t QuietDailyLogin = 0;
    bool ShowDailyEvent = false;
    int32_t GachaTicket = 0;
    uint16_t Tutorial = 0; // 10000: the tutorial is complete
    uint32_t BestScore = 0;
    int32_t Globe = 0; // 0..4
    bool ShowBeginnerPack = false;
    int32_t BossPoint = 0;
    bool IsBossOpen = false;
    int32_t BossPointIcon = 0;
    double BossSeasonEnd = 0; // on the local clock (seconds)
    int32_t DimensionStone = 0;
    int32_t PVPScore = 0;
    bool IsGuest = false;
    bool IsManager = false;

private:
    uint8_t m_DefaultCard = 0;
    int32_t m_Trigger = 0;
};

class BasicBuffInfo
{
public:
    BasicBuff BuffInfo{};
    System::DateTime EndTime{}; // local
};

class EventDate
{
public:
    BasicEventDate EventDateInfo{};
    System::DateTime StartTime{}; // local
    System::DateTime EndTime{};   // local
};

// The component that shows the player's assets (game/player/PlayerAssetUpdater.h).
class PlayerAssetUpdater;

class PlayerAssetManager
{
public:
    static constexpr int32_t c_nSTRefillTime = 300000;     // ms per stamina point
    static constexpr int32_t c_nBPRefillTime = 180000;     // ms per BP point
    static constexpr int32_t c_nGlobeRefillTime = 1800000; // ms per Globe
    static constexpr int32_t c_nMaxGlobe = 4;
    // The local notification of full stamina.
    static constexpr int32_t kStaminaPushId = 1;

    // The process's manager (the one the reply handlers and screens use).
    static PlayerAssetManager& get_Instance();

    // ---- Updaters
    void RegisterUpdater(PlayerAssetUpdater* updater);
    void DeregisterUpdater(PlayerAssetUpdater* updater);
    // UpdateData on every registered updater, in registration order.
    void UpdateUpdater();

    // ---- The record and the properties over it (setters redraw the updaters)
    PlayerAsset& AssetInfo() { return m_Asset; }
    const PlayerAsset& AssetInfo() const { return m_Asset; }
    // The nickname bytes as text, cut at the first NUL.
    std::string get_NickName() const;

    int64_t get_Gold() const { return m_Asset.Gold; }
    void set_Gold(int64_t value);
    int64_t get_Cash() const { return m_Asset.Cash; }
    void set_Cash(int64_t value);
    int64_t get_GP() const { return m_Asset.GP; }
    void set_GP(int64_t value);
    int64_t get_FP() const { return m_Asset.FP; }
    void set_FP(int64_t value);
    int32_t get_GachaTicket() const { return m_Asset.GachaTicket; }
    void set_GachaTicket(int32_t value);
    bool get_IsBossOpen() const { return m_Asset.IsBossOpen; }
    void set_IsBossOpen(bool value);
    int32_t get_BossPointIcon() const { return m_Asset.BossPointIcon; }
    void set_BossPointIcon(int32_t value);
    int32_t get_BossPoint() const { return m_Asset.BossPoint; }
    void set_BossPoint(int32_t value);
    int32_t get_DimensionStone() const { return m_Asset.DimensionStone; }
    void set_DimensionStone(int32_t value);
    int32_t get_PVPScore() const { return m_Asset.PVPScore; }
    void set_PVPScore(int32_t value);
    int32_t get_ST() const { return m_Asset.Stamina; }
    // Full stamina cancels the stamina-full notification.
    void set_ST(int32_t value);
    int32_t get_BP() const { return m_Asset.Vorn; }
    // Stored at most MaxVorn.
    void set_BP(int32_t value);
    int32_t get_Globe() const { return m_Asset.Globe; }
    // Stored at most 4.
    void set_Globe(int32_t value);
    uint16_t get_Level() const { return m_Asset.HomeLv; }
    void set_Level(uint16_t value);
    uint32_t get_Exp() const { return m_Asset.HomeExp; }
    void set_Exp(uint32_t value);

    // ---- Refill timers (remainders in milliseconds from now)
    // Also plans the stamina-full notification, or cancels it.
    void set_ST_RemainRefill_Time(int32_t ms);
    void set_SP_RemainRefill_Time(int32_t ms);
    void set_Globe_RemainRefill_Time(int32_t ms);
    // The timer step of every fixed step: countdowns, due refills, the first expired buff.
    void FixedUpdate();
    void RefreshST();
    void RefreshLP();
    void RefreshGlobe();

    // ---- Buffs, team affections, events
    // The first buff with that id, or null.
    BasicBuffInfo* GetBasicBuffInfo(int32_t buffid);
    // Removes every expired buff, then refreshes the lobby's buff list (not during a match).
    void UpdateBuffItem();
    BasicTeamAffection* GetBasicTeamAffection(int32_t nKey);
    void InitTeamAffection() { TeamAffectionCard = 0; }
    // The first event of that kind, or null.
    EventDate* GetEventDateInfo(eSCHEDULE kind);
    // NONE empties the list; another kind removes every event of that kind.
    void RemoveEventDateInfo(eSCHEDULE kind);

    // ---- The shell's local notifications
    static void Call_RegistLocalPush(int32_t pushId, const std::string& title, const std::string& msg, int32_t sec);
    static void Call_UnRegistLocalPush(int32_t pushId);

    std::vector<BasicBuffInfo> BuffList;
    std::map<int32_t, BasicTeamAffection> m_TeamAffectionList;
    std::vector<std::string> EventBannerNoticeList;
    System::DateTime SP_RemainRefill_Time_Date{};
    int32_t nSP_RemainRefill_Time = 0;
    System::DateTime ST_RemainRefill_Time_Date{};
    int32_t nST_RemainRefill_Time = 0;
    System::DateTime Globe_RemainRefill_Time_Date{};
    int32_t nGlobe_RemainRefill_Time = 0;
    std::vector<EventDate> EventDateList;
    System::DateTime SeasonEndTime{};
    int32_t TeamAffectionCard = 0;
    int32_t TeamAffectionId = 0;
    float ShowRemainSPTime = 0.0f;
    float ShowRemainSTTime = 0.0f;
    float ShowRemainGlobeTime = 0.0f;
    System::DateTime EndDailyEvent{};
    int32_t EarnedExp = 0;
    int64_t EffectGold = 0;
    uint16_t EffectHomeLv = 0;
    uint32_t EffectHomeExp = 0;

private:
    std::vector<PlayerAssetUpdater*> m_Updaters;
    PlayerAsset m_Asset;
};

// The component singleton "PlayerAssetManager": lives across scenes and runs the timer step of
// the process's manager in the engine's fixed step. Made when the account data arrive.
class PlayerAssetManagerBehaviour : public SingletonBehaviour<PlayerAssetManagerBehaviour>
{
    BRASK_CLASS(PlayerAssetManagerBehaviour, SingletonBehaviour<PlayerAssetManagerBehaviour>)
public:
    void FixedUpdate();
};

} // namespace game
