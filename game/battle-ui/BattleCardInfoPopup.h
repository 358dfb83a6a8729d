#pragma once
// BattleCardInfoPopup: the card information popup during a match, opened by a tap on a card view.
// It shows the card's name, art, frame, cost, stars and weather, fourteen live game stats, the
// active skill (icon, description, cool time, Vorn cost pips and a clock of the remaining cool
// time) and the buffs now acting on the card: up to 14 icons with a count and, on a tap, a list
// panel with a named and described entry per buff. While shown it refreshes every fixed update.
//
// The buff list holds at most one entry per skill: the card's effects whose conditions hold
// first, then its count-executed active skills. The refresh reuses the 14 icon slots and the list
// entries: entries are made only when the count grows and destroyed when it shrinks or the panel
// closes.
#include <cstdint>
#include <string>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class BoxCollider;
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class TweenPosition;
class UIDraggablePanel;
class UILabel;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class BattleBuffSkillIcon;
class BattleBuffSkillIcon2;
class Card;
class Character;
class MatchWeather;
class SKCardEffect;
class Skill;

class BattleCardInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleCardInfoPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_nBuffIconCount = 14;
    using IconSlots = brask::Array<brask::Ref<BattleBuffSkillIcon>>;
    using ColliderLines = brask::Array<brask::Ref<KestoEngine::BoxCollider>>;
    using EntryList = System::Collections::Generic::List<brask::Ref<BattleBuffSkillIcon2>>;
    using EffectList = System::Collections::Generic::List<brask::Ref<SKCardEffect>>;

    void Ctor();

    void Awake();
    void FixedUpdate();
    void SetBattleCardInfoPopup(Card* CardInfo);

    // ---- Button handlers
    void BattleCardInfoBGClick();
    void BuffSkillListClick();
    void CloseBuffSkillListButtonClick();

    // ---- Steps
    void SetName();
    void SetActiveSkill(bool bRealTime);
    void SetCard();
    void SetRarityStar(int32_t cnt, int32_t evolStep);
    void SetCardGameStat();
    void SetGameStat(KestoEngine::Transform* Parent, int32_t nValue);
    void SetGameStat(KestoEngine::Transform* Parent, float fValue, bool bPercent, bool bDecimal);
    void SetGameStat(KestoEngine::Transform* Parent, int32_t nValue, bool bPercent);
    void SetGameStat(KestoEngine::Transform* Parent, brask::String* strValue);
    void SetBuffList(bool realtime);
    void SetBuffCollider();
    void SetBuffIconObject(SKCardEffect* CardEffectInfo, int32_t nIndex, bool realtime);
    void SetDisableBuffIcon(int32_t nCount);
    void SetBuffListPopup(bool realtime);
    void SetBuffIconObject2(Card* CardInfo, SKCardEffect* CardEffectInfo, int32_t nIndex, bool realtime);
    void SetRemoveBuffIcon2Object(int32_t nCount);

    // A count of round ticks against the ticks per match minute: "56S" below a minute, else the
    // whole minutes, "3M".
    static std::string MatchTimeText(int32_t ticks, int32_t ticksPerMinute);

    brask::Ref<KestoEngine::Transform> ParentGameStat;
    brask::Ref<KestoEngine::Transform> ParentActiveSkill;
    brask::Ref<KestoEngine::Transform> ParentBuffGrid;
    brask::Ref<Card> m_CardInfo;
    brask::Ref<Character> m_CharacterInfo;
    brask::Ref<Skill> m_ActiveSkill;
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UISprite> SprActiveSkillIcon;
    brask::Ref<zunda::UILabel> LabelActiveDesc;
    brask::Ref<zunda::UILabel> LabelActiveCoolTime;
    brask::Ref<KestoEngine::Transform> ParentSkillVorns;
    float MaxVornWidth;
    float SprVornHeight;
    brask::Ref<zunda::UISprite> SprFrame;
    brask::Ref<zunda::UISprite> SprBack;
    brask::Ref<zunda::UITexture> TexCard;
    brask::Ref<zunda::UILabel> LabelCost;
    brask::Ref<KestoEngine::Transform> ParentRarityStar;
    brask::Ref<KestoEngine::Transform> ParentSkillATB;
    brask::Ref<KestoEngine::Transform> ParentMinuteHand;
    brask::Ref<zunda::UILabel> LabelActiveSkillATB;
    brask::Ref<zunda::UISprite> SprRoundBox;
    brask::Ref<MatchWeather> m_MatchWeather;
    brask::Ref<zunda::UISprite> SprWeatherImmunity;
    brask::Ref<zunda::TweenPosition> TwPosInfoDecDamage;
    brask::Ref<zunda::UILabel> LabelBuffCount;
    float m_WidthPerStar;
    brask::Ref<KestoEngine::Transform> ParentBuffSkillListPopup;
    brask::Ref<KestoEngine::Transform> ParentBuffSkillListPopupGrid;
    brask::Ref<zunda::UIDraggablePanel> BuffSkillListPopupScroll;
    brask::Ref<KestoEngine::GameObject> PrefabBuffSkillIcon2;
    brask::Ref<ColliderLines> arColliderLine;
    brask::Ref<IconSlots> arBattleBuffSkillIconList;
    brask::Ref<EntryList> BattleBuffSkillIcon2List;
    brask::Ref<EffectList> BuffSkillEffectList;

private:
    bool Listed(int32_t skillId);
    void DestroyEntries();
};
} // namespace game
