#pragma once
// BattlePresentSituationPopup: the overview of the player's team during a match, opened by the
// team-info button: the next actors (up to 5, in the order they are expected to act: line-push
// cards first, dead ones last), the charging skills (up to 7, the closest to ready first, with
// their remaining time) and the line-up, one item per card in four rows (forwards, midfielders,
// defenders, keeper) with its ATB bar, its place among the next actors and its clock. The items
// are made once per match; while shown the popup refreshes every fixed update.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class Card;
enum class eBATTLEPLAY_POSITION : int32_t;

class BattlePresentSituationPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattlePresentSituationPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fItemSpace = 110.0f;
    static constexpr int32_t c_nActionSlots = 5;
    static constexpr int32_t c_nCoolTimeSlots = 7;
    static constexpr int32_t c_nLines = 4;
    using Objects = brask::Array<brask::Ref<KestoEngine::GameObject>>;
    using Transforms = brask::Array<brask::Ref<KestoEngine::Transform>>;
    using ItemRows = System::Collections::Generic::List<brask::Ref<Transforms>>;
    using CardList = System::Collections::Generic::List<brask::Ref<Card>>;

    void Ctor();
    void CreateTeamInfoItem();
    void OnEnable();
    void OnDisable();
    void FixedUpdate();
    void UpdatePresentSituation();
    void SortActionSpeedList();
    void SortSkillCoolTimeList();
    void UpdateActionSpeedInfo();
    void UpdateSkillCoolTimeInfo();
    void UpdateTeamInfo();
    void InitTeamInfoByLineMove();
    static bool IsSameLine(eBATTLEPLAY_POSITION UserPosition, eBATTLEPLAY_POSITION CardPosition);
    int32_t GetSortIndex(Card* CardInfo);
    static int32_t GetCardPanelSortIndex(Card* CardInfo);
    static int32_t SortByATB(Card* A, Card* B);
    static int32_t SortByCoolTime(Card* A, Card* B);
    void AppBackButtonClick();

    brask::Ref<KestoEngine::GameObject> PrefabPresentSituation;
    brask::Ref<Objects> arActionSpeedObject;
    brask::Ref<Objects> arSkillCoolTimeObject;
    brask::Ref<Transforms> arTeamInfoTransform;
    brask::Ref<ItemRows> arTeamInfoItemList;
    brask::Ref<CardList> ActionSpeedList;
    brask::Ref<CardList> SkillCoolTimeList;
    eBATTLEPLAY_POSITION m_CurPosition;

private:
    // Calls `step` with the line and the item of each line-up item.
    template <class Step> void EachItem(Step step);
};
} // namespace game
