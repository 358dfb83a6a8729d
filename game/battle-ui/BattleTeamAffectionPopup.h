#pragma once
// BattleTeamAffectionPopup: the team-affection event of the match clear screen. The event card's
// character says its line, the player picks one of three answers (1, 2 or 4), the answer goes to
// the server (CS_LoveResult) and the reply (SC_LoveResult) plays the fail, success or triple
// success hearts with the points, then the card's new love level out of 30 with its hearts and the
// team-affection skill's description; the popup destroys itself 2 s after the result.
//
// A missing event row or no own card of the event's character hides the popup; an error reply
// (error_code 1) hides it and opens the notice box, the love unchanged. Its closing clears the
// pending event and lets the clear screen go on. The back key does nothing here.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UILabel;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class CBattleTeamAffectionBtn;
class Card;
class SC_LoveResult;
class TaEvent;
class TeamAffectionEffect;

class BattleTeamAffectionPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleTeamAffectionPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_MaxLove = 30;
    static constexpr int32_t Select0 = 1;
    static constexpr int32_t Select1 = 2;
    static constexpr int32_t Select2 = 4;
    // The team-affection skill whose description the result shows.
    static constexpr int32_t c_nTeamAffectionSkill = 961;
    static constexpr int32_t c_nLovePerHeart = 10;
    static constexpr float c_fCloseDelay = 2.0f;
    using Buttons = brask::Array<brask::Ref<CBattleTeamAffectionBtn>>;
    using Floats = brask::Array<float>;

    void Ctor();
    void SetTeamAffectionPopup(int32_t CardId, int32_t _TeamAffectionId);
    // The player's own card of that character number on the player's side, or null.
    static Card* GetTeamEventCardInfo(int32_t nNumberCardId);
    void SetTeamAffectionCard();
    void SetTeamAffectionUser();
    brask::String* GetCardSpeech();
    void SendTeamAffectionResult(CBattleTeamAffectionBtn* SelectBtn, int32_t SelectIndex);
    void OnRecv_SC_LoveResult(SC_LoveResult* msg);
    void UpdateTeamAffectionInfo();
    void ShowTeamAffectionEffect();
    void SetTeamAffectionPoint(int32_t nPoint);

    void EndTwPosCard(zunda::UITweener* tween);
    void EndTwScaleZero(zunda::UITweener* tween);
    void EndPanelSwitch();
    void NumPointCallBack();
    void EndMoveCenter(zunda::UITweener* tween);
    void EndMoveOut(zunda::UITweener* tween) {}
    void EndFunc();
    void ShowMaxLoveReward();

    brask::Enumerator EnableTweenPosition();
    brask::Enumerator EnableBtns();
    brask::Enumerator EndMoveOut();
    brask::Enumerator CloseCoroutine();

    void OnEnable();
    void Start();
    void OnDisable();
    void AppBackButtonClick() {}

    brask::Ref<Buttons> arBtns;
    brask::Ref<KestoEngine::Transform> ParentTeamAffectionCard;
    brask::Ref<zunda::UILabel> LabelCardSpeech;
    brask::Ref<zunda::UITexture> TexCard;
    brask::Ref<zunda::UISprite> SprCardBg;
    brask::Ref<KestoEngine::Transform> ParentTeamAffectionUser;
    brask::Ref<zunda::UILabel> LabelUserSpeech;
    brask::Ref<zunda::UISprite> SprUserMan;
    brask::Ref<zunda::UISprite> SprUserWoman;
    brask::Ref<KestoEngine::GameObject> SpeechBubbleCard;
    brask::Ref<KestoEngine::GameObject> SpeechBubbleUser;
    brask::Ref<TeamAffectionEffect> m_TaEffect;
    brask::Ref<KestoEngine::Transform> ParentResult;
    brask::Ref<zunda::UILabel> LabelResultEffect;
    brask::Ref<zunda::UILabel> LabelResultPoint;
    brask::Ref<zunda::UILabel> LabelSuccess;
    brask::Ref<zunda::UILabel> LabelFail;
    brask::Ref<zunda::UILabel> LabelPoint;
    brask::Ref<KestoEngine::Transform> ParentMaxLoveReward;
    int32_t m_nTeamAffectionPoint;
    brask::Ref<Floats> arPosY;
    int32_t TeamAffectionCardId;
    int32_t TeamAffectionId;
    brask::Ref<Card> TaEventCardInfo;
    brask::Ref<TaEvent> TaEventData;
    brask::Ref<SC_LoveResult> m_LoveResult;

private:
    // Dims a panel through its "PanelTexCard"/"SprCardBlack".
    static void Dim(KestoEngine::Transform* panel, bool dimmed);
};
} // namespace game
