#pragma once
// PopupPanelManager: the match scene's owner of every popup and of the small HUD buttons that open
// them (guide, team information, chat). Instance from its Awake until its OnDestroy; asked for
// where no scene gave one (a view tested alone), it makes one on an object of its own.
//
// Most popups are prefabs of the resources made on their first ask, under the manager, at their
// own place and scale (1, 1, 1), and cached; a destroyed or missing popup is made again on the
// next ask. A prefab that is not in the build gives a plain object carrying the component (logged).
// The popups that destroy themselves clear their cache through the setters.
//
// It also answers the back key of the match, reads the don't-show-again choices of the guide and
// lose popups ("BattleGuide", "StrengthMethod") and counts the completed missions of the match
// before and after it (normal free matches only; a match without stored info counts 0).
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
class BattleGuidePopup;
class BattleLosePopup;
class BattlePresentSituationPopup;
class BattleTeamAffectionPopup;
class CTeamInfo;
class Card;
class CardInfoPopup;
class ChatPanel;
class MsgBoxYNBehaviour;
class MsgBoxYN_ReqFriendBehaviour;
class ShowEffect;
class StoneCollectionPopupBehaviour;

class PopupPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PopupPanelManager, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_SaveLosePopup = "StrengthMethod";
    static constexpr const char* c_SaveGuidePopup = "BattleGuide";

    static constexpr const char* kClearPrefab = "Prefab/Battle_New/BattleClearPopup";
    static constexpr const char* kResultPrefab = "Prefab/Battle_New/BattleResultPopup";
    static constexpr const char* kRankupRewardPrefab = "Prefab/Battle_New/RankUpRewardPopup";
    static constexpr const char* kMenuPrefab = "Prefab/Battle_New/BattleMenuPopup";
    static constexpr const char* kSkillInfoUsePrefab = "Prefab/SkillInfoPopupUse";
    static constexpr const char* kLosePrefab = "Prefab/Battle_New/BattleLosePopup";
    static constexpr const char* kGuidePrefab = "Prefab/Battle_New/BattleGuidePopup";
    static constexpr const char* kCardInfoPrefab = "Prefab/CardInfoPopup";
    static constexpr const char* kStoneInfoPrefab = "Prefab/StoneInfoPopup";
    static constexpr const char* kTeamAffectionPrefab = "Prefab/Battle_New/BattleTeamAffectionPopup";
    static constexpr const char* kChatPanelPrefab = "Prefab/Main/ChatPanel";

    static PopupPanelManager* get_Instance();
    static void ResetForTests();

    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    // Activates the manager and counts the missions completed before the match.
    void Initialize();

    // ---- Popups made on first use
    KestoEngine::Transform* get_TransformClear();
    KestoEngine::Transform* get_TransformResult();
    void set_TransformResult(KestoEngine::Transform* value) { m_TransformResult = value; }
    KestoEngine::Transform* get_TransformRankupReward();
    KestoEngine::Transform* get_TransformMenu();
    void set_TransformMenu(KestoEngine::Transform* value) { m_TransformMenu = value; }
    KestoEngine::Transform* get_TransformSkillInfoUse();
    BattleLosePopup* get_BattleLosePopup();
    BattleGuidePopup* get_BattleGuidePopup();
    void set_BattleGuidePopup(BattleGuidePopup* value);
    KestoEngine::GameObject* get_BattleGuidePopupObject() { return BattleGuidePopupObject.Get(); }

    // ---- The don't-show-again choices (1 during the normal tutorial)
    static int32_t IsDontShowGuidePopup();
    static int32_t IsDontShowLosePopup();

    // ---- Showing and hiding
    // Shows the clear screen whatever bShow is, and hides the result, card, skill and rank-up popups.
    void ShowClearPopup(bool bShow);
    void ShowResultPopup(bool bShow);
    void ShowBattleCardInfoPopup(bool bShow);
    bool get_IsShowBattleCardInfo();
    // Remembers the card the card-information popup shows and shows it there.
    void SetBattleCardInfoPopup(Card* CardInfo);
    void ShowSkillInfoUsePopup();
    void ShowRankupRewardPopup(bool bShow);
    bool get_IsRankupRewardOpen();
    void MenuBtnClick() { ShowMenuPopup(true); }
    void ShowMenuPopup(bool bShow);
    bool IsShowMenuPopup();
    // Whether a menu was ever made in this match.
    bool CreatedObjectMenu() { return m_CreatedObjectMenu; }
    // The chat panel exists and is shown.
    bool IsChatOpen();
    // The chat button: ignored during the tutorials; otherwise the chat client gets the chat ready
    // and then the chat panel opens.
    void ChatBtnClick();
    void OpenChatPanel();
    // Closes the chat panel where one is open.
    void CloseChat();
    void ShowBattleLosePopup(System::Action* ActionClose);

    // ---- The clear screen's popups, made on first use
    CardInfoPopup* get_CardInfoPopupObject();
    StoneCollectionPopupBehaviour* get_StoneInfoPopup();
    BattleTeamAffectionPopup* get_TeamAffectionPopup();
    void set_TeamAffectionPopup(BattleTeamAffectionPopup* value) { m_BattleTeamAffectionPopup = value; }
    ChatPanel* get_ChatPanelPopup();
    // Shows (or hides) the team-affection popup, set up with the player's pending event.
    void ShowTeamAffectionPopup(bool bShow);

    // ---- The back key and the HUD's buttons
    void AppBackButtonClick();
    void SetGuideButton();
    void GuideBtnClick();
    void CloseGuideBtnClick();
    void ShowGuideBtn(bool bShow);
    void ShowTeamInfoBtn(bool bShow);
    void ShowChatBtn(bool bShow);
    void TeamInfoBtnClick();
    void ClosePresentSituationBtnClick();
    void ShowPresentSituationPopup(bool bShow);
    // The present-situation popup (made hidden on an object of its own on the first ask while the
    // scene gives none).
    BattlePresentSituationPopup* get_PresentSituationPopup();

    // ---- Mission counts
    void SetStartMissionCompleteCount();
    void SetEndMissionCompleteCount();
    int32_t get_StartMissionCompleteCount() { return StartMissionCompleteCount; }
    int32_t get_EndMissionCompleteCount() { return EndMissionCompleteCount; }

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_TransformClear;
    brask::Ref<KestoEngine::Transform> m_TransformResult;
    // The card-information popup's object, when the scene gives one.
    brask::Ref<KestoEngine::Transform> TransformBattleCardInfo;
    brask::Ref<KestoEngine::Transform> m_TransformRankupReward;
    bool m_CreatedObjectMenu;
    brask::Ref<KestoEngine::Transform> m_TransformMenu;
    brask::Ref<KestoEngine::Transform> m_TransformSkillInfoUse;
    brask::Ref<CardInfoPopup> m_CardInfoPopup;
    brask::Ref<StoneCollectionPopupBehaviour> m_StoneInfoPopup;
    brask::Ref<BattleLosePopup> m_BattleLosePopup;
    brask::Ref<BattleGuidePopup> m_BattleGuidePopup;
    brask::Ref<BattleTeamAffectionPopup> m_BattleTeamAffectionPopup;
    brask::Ref<ChatPanel> m_ChatPanelPopup;
    // The guide button (with the tween that slides it) and the guide popup's parent.
    brask::Ref<KestoEngine::Transform> m_ParentGuide;
    brask::Ref<KestoEngine::Transform> m_ParentGuidePopup;
    brask::Ref<CTeamInfo> m_CTeamInfo;
    brask::Ref<KestoEngine::GameObject> m_ChatBtnObject;
    // The clear screen's friend boxes (set in the scene).
    brask::Ref<MsgBoxYN_ReqFriendBehaviour> MsgBoxAlreadyFriend;
    brask::Ref<MsgBoxYN_ReqFriendBehaviour> MsgBoxReqFriend;
    // The match screen's message boxes (set in the scene).
    brask::Ref<MsgBoxYNBehaviour> MsgBoxNotice;
    brask::Ref<MsgBoxYNBehaviour> MsgBoxYN;
    brask::Ref<BattlePresentSituationPopup> PresentSituationPopup;
    // The card acquisition effect the clear screen plays (set in the scene).
    brask::Ref<ShowEffect> m_ShowEffect;
    // The chat-server-down marker; its parent is the chat button group.
    brask::Ref<KestoEngine::GameObject> m_ChatServerBroken;
    brask::Ref<KestoEngine::GameObject> BattleGuidePopupObject;
    int32_t StartMissionCompleteCount;
    int32_t EndMissionCompleteCount;
    // The card last given to the card-information popup, and whether it is shown while the scene
    // gives no popup object.
    brask::Ref<Card> m_BattleCardInfo;
    bool m_bShowBattleCardInfo;

private:
    // The resource at `path` made under `parent` at `position` (a plain object when it is missing),
    // named `name` unless null.
    KestoEngine::GameObject* MakePopup(const char* path, KestoEngine::Transform* parent, float x, float y, float z,
                                       const char* name);
    void ActivateSelf();
    static int32_t MissionCompleteCount();
    static inline brask::StaticRef<PopupPanelManager> s_Instance;
};
} // namespace game
