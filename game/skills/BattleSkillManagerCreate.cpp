// BattleSkillManager: the creation chances, every path that creates the match's standing skills,
// the active skills of a command and the weather skills, and the display values.
#include <cmath>
#include <cstdio>

#include "game/battle-ui/BattleInfo.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/player/VornStone.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillCardWalk.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/bindings/ScriptingFormat.h"

namespace game
{
namespace
{
// Asked afresh by the job, team-affection (both sides) and arena-buff paths, which make nothing
// while the normal tutorial is in progress. The ace, passive, stone, club and weather paths do not
// ask it.
bool NormalTutorialRuns()
{
    return TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
}
// Treats a null row as being of no type, so one call covers both an unknown skill id and a row of
// the wrong kind. Callers dereference the row straight after it passes, so the null test has to
// stay.
bool IsType(Skill* row, eSkType type)
{
    return row != nullptr && row->get_Sk_Type() == type;
}
// Turns a fraction into the whole percent that SkillChanceRoll compares with its draw. The cast
// drops the remainder instead of rounding: 0.125 becomes 12.5 and then 12, so a chance below one
// percent becomes 0 and cannot succeed.
int32_t Percent(float rate)
{
    return static_cast<int32_t>(rate * 100.0f);
}
} // namespace

// ---- Creation chances

bool BattleSkillManager::IsValidCreatePassiveProbability(int32_t nSkillIndex, int32_t nSkillLevel)
{
    Skill* row = TableHolders::GetSkill(nSkillIndex);
    if (row == nullptr)
        return false;
    // Level 1 gets the base chance and each further level adds one growth step. With a base of
    // 0.25 and a growth of 0.125, level 3 gives 0.25 + 2 * 0.125 = 0.5, so a draw of 0 to 49
    // succeeds. Level 0 would fall one step below the base; the passive and stone paths reject
    // that level before they call.
    const float rate =
        row->get_Sk_Success_Per() + static_cast<float>(nSkillLevel - 1) * row->get_Sk_Success_Per_Growth();
    return SkillChanceRoll(100, Percent(rate));
}

// Same formula as IsValidCreatePassiveProbability, but the level is the card's main skill level
// rather than one passed in. The result is a fraction, not a percent, and is not clamped. The
// card, its data and the row must all be non-null.
float BattleSkillManager::GetSkillProbability(Card* CardInfo, Skill* SkillData)
{
    const int32_t level = RawOf(CardInfo->data)->get_MainSkLv();
    return SkillData->get_Sk_Success_Per() + SkillData->get_Sk_Success_Per_Growth() * static_cast<float>(level - 1);
}

// Makes one draw from the engine stream per call, so asking twice for the same card can give two
// different answers. Call it once per decision and keep the result.
bool BattleSkillManager::CalcProbabilitySkillCreate(Card* CardInfo, Skill* SkillData)
{
    return SkillChanceRoll(100, Percent(GetSkillProbability(CardInfo, SkillData)));
}

// Splits the passives into two groups: CreateBattlePassiveSkill compares this answer with its
// AbilitySkill flag. One matching effect slot is enough to put the whole row in the ability group,
// whatever its other slots hold.
bool BattleSkillManager::IsAbilitySkill(Skill* SkillData)
{
    return RowHasEffect(SkillData, eSKEFFECT::SK_Eff_IncRateALLAbility) ||
           RowHasEffect(SkillData, eSKEFFECT::SK_Eff_DecRateALLAbility) ||
           RowHasEffect(SkillData, eSKEFFECT::SK_Eff_IncALLAbility) ||
           RowHasEffect(SkillData, eSKEFFECT::SK_Eff_DecALLAbility);
}

// ---- Ace skills

void BattleSkillManager::CreateAceSkill(Card* CardInfo, Skill* SkillData, User* OwnUser)
{
    // The shared end of the ace paths. The skill is filled before it is fired, because FireSkill
    // runs the effect objects of an already filled skill. Ace skills have no level of their own
    // here, so level 1 is passed every time. Neither the card nor the row is tested, so callers do
    // that first.
    CardSkill* skill = CardSkill::New();
    skill->CreateAceSkill(CardInfo, SkillData, OwnUser);
    FireSkill(skill, 1);
}

void BattleSkillManager::CreateBattleAceSkill(User* player)
{
    // Each step yields null when the one before it did, and IsType turns a null row away. A
    // missing player, a side without an ace card and an ace card without a skill therefore all end
    // quietly with nothing made.
    Card* ace = player != nullptr ? player->GetAceCard() : nullptr;
    Skill* row = ace != nullptr ? RawOf(ace->data)->get_AceSkill() : nullptr;
    if (IsType(row, eSkType::ace))
        CreateAceSkill(ace, row, player);
}

// Uses the player's own ace card as the owner but takes the row from the match's id instead of
// from the card. The card's own ace skill plays no part, and a player without an ace card gets
// nothing.
void BattleSkillManager::CreateBattleAceSkillByMatch(User* player, int32_t MatchAceSkillId)
{
    Skill* row = TableHolders::GetSkill(MatchAceSkillId);
    if (!IsType(row, eSkType::ace) || player == nullptr)
        return;
    if (Card* ace = player->GetAceCard())
        CreateAceSkill(ace, row, player);
}

void BattleSkillManager::CreateBattleFriendAceSkill(User* player)
{
    // The help card of a friend (not an adventurer); the match holds no friend record yet.
    if (BattleInfo::get_Instance()->get_Friend() == nullptr || player == nullptr)
        return;
    // The skill belongs to the help card but is created for this player's side, so the player, not
    // the friend record, is handed on as the owner.
    Card* help = player->GetFriendCard();
    Skill* row = help != nullptr ? RawOf(help->data)->get_AceSkill() : nullptr;
    if (IsType(row, eSkType::ace))
        CreateAceSkill(help, row, player);
}

// The row is the fixed c_nPVPSkill rather than the card's own ace skill. Its type is not tested,
// unlike in the other ace paths; finding the row is enough.
void BattleSkillManager::CreatePVPAceSkill(User* player, Card* AceCardInfo)
{
    Skill* row = TableHolders::GetSkill(c_nPVPSkill);
    if (row != nullptr && AceCardInfo != nullptr)
        CreateAceSkill(AceCardInfo, row, player);
}

// ---- Active skills

namespace
{
// The active skill of a card view used now, at the level of the card's slot 0: a count-executed
// skill runs nothing now and its card keeps one record of the use; any other fires, on its own
// targets or on `targets` when given.
void UseActiveSkill(BattleSkillManager* manager, BattleCard* view, Skill* row, User* side,
                    BattleSkillManager::CardList* targets)
{
    Card* card = view->get_m_CardInfo();
    if (card == nullptr)
        return;
    // Filled before the branch because both outcomes need it: firing runs its effects, while the
    // record below copies its skill id and LivedATB.
    CardSkill* skill = CardSkill::New();
    skill->CreateActiveSkill(card, row, side);
    const int32_t level = card->GetSpecializeSkillLv(0);
    // The question is put to the card, not to the row being used, so the card's own skills decide
    // between firing now and recording the use.
    if (!manager->IsHaveActiveEffectCountExecuteSkill(card))
    {
        BattleSkillManager::FireSkill(skill, level, targets);
        return;
    }
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    ActiveCountExeSkill* record = ActiveCountExeSkill::New();
    record->set_SkillId(skill->get_SkillId());
    record->set_SkillCount(row->get_Sk_Count());
    record->set_SkillLevel(level);
    // The use is stamped with the match clock's current tick, or with 0 when no play manager
    // exists, so a record can still be made without a running engine.
    record->set_CreateTime(engine != nullptr ? engine->m_nRoundTick : 0);
    record->set_LiveATB(skill->LivedATB);
    // Clearing first means a new use replaces the previous record, along with whatever count it
    // had left. Without it, repeated uses would pile up on the card.
    card->ListActCountExeSkill->Clear();
    card->ListActCountExeSkill->Add(record);
}
} // namespace

void BattleSkillManager::CreateBattleActiveSkill(BattleCard* BattleCardInfo, Skill* SkillData, User* OwnUser)
{
    if (IsType(SkillData, eSkType::active) && BattleCardInfo != nullptr)
        UseActiveSkill(this, BattleCardInfo, SkillData, OwnUser, nullptr);
}

// Differs from CreateBattleActiveSkill in handing on the chosen targets. A null TargetList lets
// the effects use their own targets. When the use is recorded instead of fired, the list is not
// stored in the record.
void BattleSkillManager::CreateBattleActiveSkillTarget(BattleCard* BattleCardInfo, Skill* SkillData, User* OwnUser,
                                                       CardList* TargetList)
{
    // The row's type is not tested here.
    if (SkillData != nullptr && BattleCardInfo != nullptr)
        UseActiveSkill(this, BattleCardInfo, SkillData, OwnUser, TargetList);
}

// ---- Standing skills of the cards

void BattleSkillManager::CreateBattlePassiveSkill(User* OwnUser, int32_t /*nMatchDBSkillLevel*/, bool AbilitySkill)
{
    skillwalk::Cards(OwnUser, [&](Card* card) {
        // The return statements inside this lambda leave just the current skill slot; the walk
        // then goes on with the next one. The same holds for the card and stone walks below.
        skillwalk::CharacterSkills(card, [&](int32_t slot, int32_t id) {
            Skill* row = TableHolders::GetSkill(id);
            if (!IsType(row, eSkType::passive))
                return;
            const int32_t level = card->GetSpecializeSkillLv(slot);
            // The order of these tests matters. The chance draw comes last, so the random stream
            // advances only for rows that could really be made; moving it forward would shift
            // every later draw. Timing and clock-tick rows are passed over because this path
            // applies standing skills. A given row matches just one value of AbilitySkill, so one
            // call with each value covers both groups without making a skill twice.
            if (level == 0 || IsAbilitySkill(row) != AbilitySkill || IsTimingCheckConditionSkill(row) ||
                IsIncreaseByTickPassiveSkill(row) || !IsValidCreatePassiveProbability(row->get_Sk_ID(), level))
                return;
            CardSkill* skill = CardSkill::New();
            skill->CreatePassiveSkill(card, row, OwnUser);
            FireSkill(skill, level);
        });
    });
}

void BattleSkillManager::CreateBattleVornStonesSkill(User* OwnUser)
{
    skillwalk::Cards(OwnUser, [&](Card* card) {
        skillwalk::StonePairs(card, [&](VornStone* stone, SkillLevel* pair) {
            Skill* row = pair->get_SkillData();
            // The level belongs to the skill pair, not to the card, and sets both the chance and
            // the strength. As with the passives, the draw is left until the cheaper tests have
            // passed.
            if (!IsType(row, eSkType::item) || pair->get_Level() == 0 || IsTimingCheckConditionSkill(row) ||
                !IsValidCreatePassiveProbability(row->get_Sk_ID(), pair->get_Level()))
                return;
            CardSkill* skill = CardSkill::New();
            // The stone's id goes along because a card can carry several stones, and the card and
            // row alone would not tell which of them the skill came from.
            skill->CreateVornStoneSkill(card, row, OwnUser, stone->get_ID());
            FireSkill(skill, pair->get_Level());
        });
    });
}

void BattleSkillManager::CreateBattleJobSkill(User* player)
{
    if (NormalTutorialRuns())
        return;
    skillwalk::Cards(player, [&](Card* card) {
        if (card->ListJobSkillList == nullptr)
            return;
        // Each job skill that passes is made without a chance draw and at level 1. A row that
        // fails is skipped with continue, so the card's remaining job skills still get their turn.
        for (int32_t id : *card->ListJobSkillList)
        {
            Skill* row = TableHolders::GetSkill(id);
            if (!IsType(row, eSkType::job) || IsTimingCheckConditionSkill(row))
                continue;
            CardSkill* skill = CardSkill::New();
            skill->CreateJobSkill(card, row, player);
            FireSkill(skill, 1);
        }
    });
}

void BattleSkillManager::CreateBattleTeamAffectionSkill(User* player)
{
    if (NormalTutorialRuns())
        return;
    skillwalk::Cards(player, [&](Card* card) {
        Character* character = CharInfoOf(card->data);
        // The affection record is looked up by character number, so cards of the same character
        // share it. A card without a character, without a record or with a love value of 0 is
        // skipped.
        BasicTeamAffection* affection =
            character != nullptr ? PlayerAssetManager::get_Instance().GetBasicTeamAffection(character->get_Ch_Number())
                                 : nullptr;
        if (affection == nullptr || affection->get_love() == 0)
            return;
        Skill* row = TableHolders::GetSkill(c_nTeamAffectionSkill);
        if (!IsType(row, eSkType::love))
            return;
        CardSkill* skill = CardSkill::New();
        skill->CreateTeamAffectionSkill(card, row, player);
        // All cards use the same row, c_nTeamAffectionSkill; what differs is the level, which is
        // the love value itself. A love of 3 fires the skill at level 3.
        FireSkill(skill, affection->get_love());
    });
}

void BattleSkillManager::CreateRivalBattleTeamAffectionSkill(User* RivalPlayer)
{
    if (NormalTutorialRuns())
        return;
    skillwalk::Cards(RivalPlayer, [&](Card* card) {
        // The rival's love value comes from the card's own data, not from PlayerAssetManager,
        // which the player's side reads. Row, type test and use of love as the level are otherwise
        // the same, so a change to one path usually belongs in the other.
        const int32_t love = card->data != nullptr ? RawOf(card->data)->RivalLove() : 0;
        if (love <= 0)
            return;
        Skill* row = TableHolders::GetSkill(c_nTeamAffectionSkill);
        if (!IsType(row, eSkType::love))
            return;
        CardSkill* skill = CardSkill::New();
        skill->CreateTeamAffectionSkill(card, row, RivalPlayer);
        FireSkill(skill, love);
    });
}

void BattleSkillManager::CreateArenaBuffSkill(User* player)
{
    // Without a victory there is no streak to reward, so the method stops before it looks up a
    // bonus row.
    const PVPArenaManager& arena = PVPArenaManager::Instance();
    if (NormalTutorialRuns() || arena.Victories == 0 || player == nullptr)
        return;
    Card* ace = player->GetAceCard();
    if (ace == nullptr)
        return;
    // The streak's bonus as the arena panels show it (capped at the last bonus row).
    ArenaBonus* bonus = arena.GetCurrentStreakBonus();
    // The streak picks which skill row is used, not its level: the skill is fired at level 1 on
    // the ace card, and a longer streak counts by leading to another bonus row.
    Skill* row = bonus != nullptr ? TableHolders::GetSkill(bonus->get_AB_Bonus_Buff()) : nullptr;
    if (row == nullptr)
        return;
    CardSkill* skill = CardSkill::New();
    skill->CreateArenaBuffSkill(ace, row, player);
    FireSkill(skill, 1);
}

void BattleSkillManager::CreateRevisionMatchSkill(Match* MatchData, User* player)
{
    if (MatchData == nullptr)
        return;
    Skill* row = MatchManager::GetRevisionMatchSkill(MatchData);
    const BasicSpecialMatch* record = PlayerState::Instance().matches.GetSpecialMatchInfo(MatchData->get_match_id());
    if (row == nullptr || record == nullptr)
        return;
    // The level follows from the number of losses recorded for this match. A result below 1 means
    // no help is due yet, and nothing is made.
    const int32_t level = MatchManager::GetRevisionMatchSkillLevel(MatchData, record->iLose_Cnt);
    if (level < 1)
        return;
    skillwalk::Cards(player, [&](Card* card) {
        // Row and level are the same for the whole side, but the chance is drawn separately for
        // each card, so one match can give the skill to some cards and not to others.
        if (IsTimingCheckConditionSkill(row) || !IsValidCreatePassiveProbability(row->get_Sk_ID(), level))
            return;
        CardSkill* skill = CardSkill::New();
        skill->CreatePassiveSkill(card, row, player);
        FireSkill(skill, level);
    });
}

void BattleSkillManager::CreateClubSkill(User* player, int32_t nBuildLevel)
{
    if (nBuildLevel == 0)
        return;
    DBManager* db = DBManager::get_Instance();
    if (db == nullptr)
        return;
    ClubSkill* club = db->GetClubSkill(2);
    Skill* row = club != nullptr ? TableHolders::GetSkill(club->get_Club_skill_id()) : nullptr;
    if (row == nullptr)
        return;
    // The list is indexed by build level, counted from 1: build level 3 reads element 2. The
    // bounds test must stay ahead of the read, and the test for values below 1 must come before
    // the cast to an unsigned type.
    brask::Array<float>* levels = club->get_Club_Skill_List();
    // A build level past the row's list has no value there: nothing is made.
    if (nBuildLevel < 1 || levels == nullptr || static_cast<uintptr_t>(nBuildLevel) > levels->Length())
        return;
    // The list holds floats, but the entry is used as a skill level, so any fraction is dropped:
    // 4.0 gives level 4. The build level itself is never passed to the skill.
    const int32_t level = static_cast<int32_t>((*levels)[static_cast<uintptr_t>(nBuildLevel - 1)]);
    // Every card of the side gets the skill with no chance draw and no test of the row's type or
    // timing.
    skillwalk::Cards(player, [&](Card* card) {
        CardSkill* skill = CardSkill::New();
        skill->CreatePassiveSkill(card, row, player);
        FireSkill(skill, level);
    });
}

// ---- Weather

void BattleSkillManager::CreateWeatherImmunitySkill(User* player)
{
    skillwalk::Cards(player, [&](Card* card) {
        Character* character = CharInfoOf(card->data);
        if (character == nullptr || character->get_Ch_Weather_immunes() == nullptr)
            return;
        // A character may list several weathers, and each one yields its own immunity skill. A 0
        // entry is an empty place in the list and is skipped.
        for (int32_t weather : *character->get_Ch_Weather_immunes())
        {
            if (weather == 0)
                continue;
            Skill* row =
                TableHolders::GetSkill(MatchManager::GetWeatherImmunitySkillId(static_cast<eWEATHER>(weather)));
            if (!IsType(row, eSkType::weather))
                continue;
            CardSkill* skill = CardSkill::New();
            skill->CreateWeatherImmunitySkill(card, row, player);
            FireSkill(skill, 1);
        }
    });
}

void BattleSkillManager::SetWeatherSkillTargetList(User* player, Skill* SkillData, int32_t /*nWeather*/,
                                                   CardList* TargetList)
{
    skillwalk::Cards(player, [&](Card* card) {
        // An immunity entry stores the id of the weather skill it blocks as its float value, hence
        // the cast before comparing; a float holds whole numbers exactly up to 16777216. Immunity
        // is read at this moment, so it has to be on the card before the weather skill fires. The
        // return drops only this card from the targets.
        for (SKCardEffect* e : *card->ListSKEffect)
            if (e->eSkillEffect == eSKEFFECT::SK_Eff_WeatherImmunity &&
                static_cast<int32_t>(e->EffectValue) == SkillData->get_Sk_ID())
                return;
        TargetList->Add(card);
    });
}

namespace
{
void FireWeather(BattleSkillManager* manager, Skill* row, int32_t weather)
{
    CardSkill* skill = CardSkill::New();
    skill->CreateWeatherSkill(row);
    BattleInfo* info = BattleInfo::get_Instance();
    // Both sides are gathered into one list, because weather affects the whole field. The list is
    // passed even if every card proved immune: leaving it out would tell FireSkill to use the
    // effects' own targets.
    BattleSkillManager::CardList* targets = BattleSkillManager::CardList::New();
    manager->SetWeatherSkillTargetList(info->get_UserPlayer(), row, weather, targets);
    manager->SetWeatherSkillTargetList(info->get_RivalPlayer(), row, weather, targets);
    BattleSkillManager::FireSkill(skill, 1, targets);
}
} // namespace

void BattleSkillManager::CreateWeatherSkill(int32_t nWeather)
{
    Skill* row = TableHolders::GetSkill(MatchManager::GetWeatherSkillId(static_cast<eWEATHER>(nWeather)));
    // Rows that repeat by clock tick are refused here and accepted only by CreateTickWeatherSkill,
    // so a weather skill takes effect through one of the two paths, not both.
    if (!IsType(row, eSkType::weather) || IsIncreaseByTickPassiveSkill(row))
        return;
    FireWeather(this, row, nWeather);
}

void BattleSkillManager::CreateTickWeatherSkill(int32_t nWeather)
{
    const int32_t id = MatchManager::GetWeatherSkillId(static_cast<eWEATHER>(nWeather));
    // Every clock tick asks: a match without a weather skill looks nothing up.
    if (id == 0)
        return;
    Skill* row = TableHolders::GetSkill(id);
    // The row's first condition value is the period in game minutes. A value of 15 lets the skill
    // fire at minutes 15, 30 and so on, once in each, although the method is asked on every tick.
    // Targets are gathered again each time, so immunity gained in between counts.
    if (!IsType(row, eSkType::weather) || !IsIncreaseByTickPassiveSkill(row) ||
        !IsPossibleCreateTickPassiveSkill(row->get_Sk_condition_value1()))
        return;
    FireWeather(this, row, nWeather);
}

// ---- Display values

bool BattleSkillManager::IsRateSkill(eSKEFFECT effect)
{
    // Works by exclusion: a kind from 2 to 110 is a rate unless it is listed here. A new kind
    // inside that range therefore counts as a rate until it is added. GetEffectValue keeps
    // separate lists of its own, so a change here does not reach the log text.
    const int32_t e = static_cast<int32_t>(effect);
    if (e < 2 || e > 110)
        return false;
    if ((e >= 36 && e <= 41) || (e >= 60 && e <= 69))
        return false;
    switch (e)
    {
        case 3:
        case 5:
        case 7:
        case 9:
        case 15:
        case 46:
        case 76:
        case 79:
        case 83:
        case 85:
        case 86:
        case 88:
        case 105:
        case 107:
        case 108: return false;
        default: return true;
    }
}

// Reads what the skill really put on the card, unlike GetSkillEffectValues, which calculates from
// levels. An element with no matching entry keeps the value the caller left in it, so the array
// should be prepared beforehand.
void BattleSkillManager::SetSkillEffectValue(Card* CardInfo, SKCardEffect* CardEffect, brask::Array<float>* arValues)
{
    Skill* row = TableHolders::GetSkill(CardEffect->SkillId);
    if (row == nullptr)
        return;
    brask::Array<brask::Ref<SkEffectInfo>>* slots = row->get_SkEffectInfoList();
    for (uintptr_t h = 0; h < slots->Length() && h < arValues->Length(); ++h)
    {
        SkEffectInfo* slot = (*slots)[h];
        const int32_t kind = slot != nullptr ? slot->get_Sk_Effect() : 0;
        for (SKCardEffect* e : *CardInfo->ListSKEffect)
        {
            if (e->SkillId != row->get_Sk_ID() || static_cast<int32_t>(e->eSkillEffect) != kind)
                continue;
            // The sign is dropped, so a reduction shows as a positive number. A rate of -0.125
            // becomes 0.125 and then 12.5, while a plain value of 3.14159 is stored as 3.14.
            float v = std::fabs(e->EffectValue);
            if (IsRateSkill(e->eSkillEffect))
                v *= 100.0f;
            // Two decimals, halves away from zero, on the single-precision product.
            (*arValues)[h] = static_cast<float>(std::round(v * 100.0f)) / 100.0f;
            // The first matching entry decides the value; later entries of the same skill and kind
            // are not added to it.
            break;
        }
    }
}

// The caller's array length decides how many effect slots are calculated, and every element is
// overwritten.
void BattleSkillManager::GetSkillEffectValues(Skill* SkillData, brask::Array<float>* retEffectValues, int32_t CardLevel,
                                              int32_t SkillLevel)
{
    for (uintptr_t i = 0; i < retEffectValues->Length(); ++i)
        (*retEffectValues)[i] =
            NumValCalculator::CalcSkillEffectValue(SkillData, static_cast<int32_t>(i), CardLevel, SkillLevel);
}

std::string BattleSkillManager::GetEffectValue(eSKEFFECT Type, float fValue)
{
    const int32_t e = static_cast<int32_t>(Type);
    auto in = [e](int32_t from, int32_t to) { return e >= from && e <= to; };
    std::string text;
    const bool percent = e == 2 || e == 4 || e == 6 || e == 8 || e == 10 || e == 11 || e == 12 || in(16, 25) ||
                         e == 30 || e == 31 || in(52, 58) || in(70, 75) || e == 77 || e == 78 || in(80, 82) ||
                         e == 109 || e == 110;
    const bool whole = e == 1 || e == 3 || e == 5 || e == 7 || e == 9 || e == 13 || e == 26 || e == 27 || e == 79 ||
                       in(83, 86) || e == 107 || e == 108;
    // A percent kind holds a fraction, so 0.5 is scaled to 50 before it is formatted. A whole kind
    // is cut towards zero: 250.7 with kind 1 gives "+250".
    if (percent)
        text = FormatSingle(fValue * 100.0f) + "%";
    else if (whole)
        text = std::to_string(static_cast<int32_t>(fValue));
    // Only positive values need a sign added, since a negative number already brings its minus
    // from the formatting. Zero gets no sign.
    return fValue > 0.0f ? "+" + text : text;
}

// Several kinds share one name, so the sprite does not tell them apart: kinds 1 and 2 both give
// the hp name, though GetEffectValue writes the first as a whole number and the second as a
// percent.
std::string BattleSkillManager::GetEffectTypeSpriteName(eSKEFFECT Type)
{
    switch (static_cast<int32_t>(Type))
    {
        case 1:
        case 2:
        case 13:
        case 79:
        case 80: return "txt_numSkill_hp";
        case 30:
        case 31:
        case 62:
        case 63: return "txt_numSkill_MaxHP";
        default: return "";
    }
}
} // namespace game
