#pragma once
// The lobby's result popup for a match result that reaches the main menu while no match screen
// shows it: the mode, the match name, win, draw or lose, the experience and gold counted up, and a
// centred row of reward items. The reply handler makes it (MenuMain::CreateMainMatchRewardPopup),
// fills it with one SetMatchComplete and queues it on the main menu's popup queue at priority 6;
// it draws itself when the queue shows it and OK hands the queue on to the next popup.
//
// MainMatchRewardItem is one item of the row; of its four children "CARD", "ITEM", "GP" and
// "BOSS" only the one of the item's kind shows, drawn by its MainMatchRewardItemBASE member.
// MatchLeagueRewardPopup, the league reward's popup, holds nothing yet but its transform.
#include <array>
#include <cstdint>

#include "game/core/Chapter.h" // eCHAPTER
#include "game/messages/Messages.gen.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class InvenCard;
class VornStoneBehaviour;
// NOTHING 0, WIN 1, DRAW 2, LOSE 3 (game/match/User.h).
enum class eSTAGERESULT : int32_t;

enum class eMAINMATCH_REWARD : int32_t
{
    CARD = 0,
    ITEM = 1,
    GP = 2,
    BOSS = 3,
    MAX = 4,
};

// One reward of the row. Value by kind: CARD [card id, how obtained (1 manager, 2 clover), level,
// clovers, new (1)]; ITEM [stone item id, how obtained]; GP [amount]; BOSS [points].
class MainMatchRewardItemData : public brask::Object
{
    BRASK_CLASS(MainMatchRewardItemData, brask::Object)
public:
    using Values = brask::Array<int32_t>;

    eMAINMATCH_REWARD Type;
    brask::Ref<Values> Value;

    static MainMatchRewardItemData* New(eMAINMATCH_REWARD type, std::array<int32_t, 5> values = {});
    int32_t At(int32_t i);
};

class MainMatchRewardItemBASE : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainMatchRewardItemBASE, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<MainMatchRewardItemData> m_data;

    virtual void SetReward(MainMatchRewardItemData* data) { m_data = data; }
    virtual void RewardItemClick() {}
};

class MainMatchRewardItemCARD : public MainMatchRewardItemBASE
{
    BRASK_CLASS(MainMatchRewardItemCARD, MainMatchRewardItemBASE)
public:
    brask::Ref<KestoEngine::GameObject> IsNewObject;
    brask::Ref<KestoEngine::GameObject> ManagerObject;
    brask::Ref<KestoEngine::GameObject> CloverObject;
    brask::Ref<zunda::UISprite> SprTexture;
    brask::Ref<InvenCard> NewInvenCard;

    void SetReward(MainMatchRewardItemData* data) override;
    // The card's detail, marked new only for a new card.
    void RewardItemClick() override;
};

class MainMatchRewardItemITEM : public MainMatchRewardItemBASE
{
    BRASK_CLASS(MainMatchRewardItemITEM, MainMatchRewardItemBASE)
public:
    brask::Ref<VornStoneBehaviour> m_StoneInfo;
    brask::Ref<KestoEngine::GameObject> ManagerObject;
    brask::Ref<KestoEngine::GameObject> CloverObject;

    void SetReward(MainMatchRewardItemData* data) override;
    void RewardItemClick() override;
};

class MainMatchRewardItemGP : public MainMatchRewardItemBASE
{
    BRASK_CLASS(MainMatchRewardItemGP, MainMatchRewardItemBASE)
public:
    brask::Ref<zunda::UILabel> Label;
    brask::Ref<zunda::UILabel> LabelTotal;

    void SetReward(MainMatchRewardItemData* data) override;
};

class MainMatchRewardItemBOSS : public MainMatchRewardItemBASE
{
    BRASK_CLASS(MainMatchRewardItemBOSS, MainMatchRewardItemBASE)
public:
    brask::Ref<zunda::UILabel> Label;
    brask::Ref<zunda::UILabel> LabelTotal;
    brask::Ref<zunda::UISprite> SprIcon;

    void SetReward(MainMatchRewardItemData* data) override;
};

class MainMatchRewardItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainMatchRewardItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<MainMatchRewardItemData> m_data;

    // Shows only the child of the data's kind and draws it.
    void SetRewardItem(MainMatchRewardItemData* data);
    void RewardItemClick();

private:
    MainMatchRewardItemBASE* KindChild();
};

// The league reward's popup: it keeps only its transform (the chapter id is not used).
class MatchLeagueRewardPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MatchLeagueRewardPopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;
    void SetLeagueReward(int32_t ChapterId) { m_transform = get_transform(); }
};

class MainMatchRewardPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainMatchRewardPopup, KestoEngine::ZedaDurerurod)
public:
    using TransformArray = brask::Array<brask::Ref<KestoEngine::Transform>>;
    using ItemDataList = System::Collections::Generic::List<brask::Ref<MainMatchRewardItemData>>;

    static constexpr float c_fItemWidth = 120.0f;
    static constexpr float c_fIncTime = 0.6f;
    static constexpr float c_fIncDTime = 0.1f;
    static constexpr float c_fRevisionPosY = -50.0f;

    // One child per chapter kind ("NORMAL", "SPECIAL", ...); "NORMAL" holds one per story mode.
    brask::Ref<KestoEngine::Transform> ParentMatchType;
    brask::Ref<KestoEngine::Transform> ParentRewardList;
    brask::Ref<zunda::UILabel> LabelMatchName;
    brask::Ref<zunda::UILabel> LabelExp;
    brask::Ref<zunda::UILabel> LabelGold;
    brask::Ref<zunda::UISprite> SprResult;
    brask::Ref<KestoEngine::GameObject> PrefabRewardItem;
    // Moved down by 50 when there is no item row.
    brask::Ref<TransformArray> arRevisionTransforms;

    brask::Ref<ItemDataList> m_RewardItemDataList;
    int32_t MatchId;
    eSTAGERESULT MatchResult;
    eCHAPTER eChapter;
    brask::Ref<brask::String> MatchTitleName;
    int32_t GainExp;
    int32_t GainGold;

    void Ctor();

    // Each replaces what an earlier call set; call before the popup becomes active.
    void SetMatchComplete(const SC_MatchComplete& msg);
    void SetMatchComplete(const SC_ColosseumComplete& msg);
    void SetMatchComplete(const SC_ArenaMatchComplete& msg);
    void SetMatchComplete(const SC_GalaxyMatchComplete& msg);
    void SetMatchComplete(const SC_GalaxyEarnMatchReward& msg);

    static eSTAGERESULT GetMatchResult(int32_t UserPoint, int32_t RivalPoint);
    static const char* GetMatchResultSprName(eSTAGERESULT result);

    void OnEnable();
    void OnDisable();
    // Off the queue, the next queued popup shown, this one destroyed.
    void OKBtnClick();
    void AppBackButtonClick() { OKBtnClick(); }

private:
    // Whether the missing row's gap was closed (once a popup).
    bool m_GapClosed;
    ItemDataList* Items();
    void Clear();
    void AddItem(MainMatchRewardItemData* data);
    void SetShowMatchType();
    void IncreaseValue(zunda::UILabel* label, int32_t value);
    void SetRewardList();
    void SetRevisionPosition();
};
} // namespace game

BRASK_ENUM(game::eMAINMATCH_REWARD)
