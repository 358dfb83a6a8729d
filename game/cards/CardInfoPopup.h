#pragma once
// CardInfoPopup: the card detail popup, one shared instance the message-box manager holds. It shows
// one card with its large illustration, level and experience, limit breaks and four tabs (stats,
// skills, stones, story), or, for a manager card, the manager panel alone. Open lays the popup out
// for a card (a fresh opening fades it in and selects the stats tab; a further Open with
// bDoOpenPerform false re-lays it out in place, keeping the tab). While its object is active it is
// Instance and answers the replies' view of the card detail (CardInfoScreen, game/player/
// ScreenServices.h); it joins the back-key stack and, while a lock request waits, receives
// SC_CardLock, changing the card's lock only when the server accepts. The stone enchant popup and
// the stone management screen over it close before it does (the back key takes them one by one).
//
// CardInfoPopup.cpp holds the popup as a whole, the stats tab (type, weather, the four basic and
// fourteen game stats, the position points, team affection, the special/legend info) and the lock
// button; the files CardInfoPopup<Part>.cpp hold the skills tab and manager panel, the evolution
// panel, the stone tab, the story page, the enlarged illustration, the voice lines with their
// subtitles and the clover popup.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIButton;
class UIDraggablePanel;
class UICheckbox;
class UIGrid;
class UILabel;
class UISlider;
class TweenAlpha;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class BasicStatDisplayBehaviour;
class CardListUI;
class CardListUIContentCopy;
class ChainItem;
class CharChainPopupBehaviour;
class ColPlayerInfo;
class InvenCard;
class LimitBreakInfoBehaviour;
class Position;
class SC_CardLock;
class SC_Item_Equip;
class Skill;
class SkillInfoBehaviour;
class SpecializeSlotBehaviour;
class VornStoneSlotBehaviour;
class VSEnchantPopupUI;

// The collection state of a card's base and evolved form.
class CollectionCardInfo : public brask::Object
{
    BRASK_CLASS(CollectionCardInfo, brask::Object)
public:
    uint8_t state;                  // of the evolved form; 2 = collected
    brask::Ref<ColPlayerInfo> info; // the base and the evolved form's card id
};

class CardInfoPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardInfoPopup, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    // The colour prefix of a stat that a position or chain bonus raises.
    static constexpr const char* m_StatBuffColor = "[6BE4FE]";
    static constexpr const char* c_ViewSpecialCharInfo = "ViewSpecialCharInfo";
    static constexpr const char* c_ViewLegendCharInfo = "ViewLegendCharInfo";
    // The skill whose description tells the team affection.
    static constexpr int32_t c_TeamAffectionSkillId = 961;

    // Scene references.
    brask::Ref<ObjectList> m_AlphaPanelObjs;
    brask::Ref<KestoEngine::ZedaDurerurod> m_FullSizeCard;
    brask::Ref<zunda::UILabel> m_FullScreenCardBackILLUSTLabel;
    brask::Ref<zunda::UILabel> m_FullScreenCardBackCVLabel;
    brask::Ref<zunda::UIButton> m_PlayVoiceBtn;
    brask::Ref<zunda::UIButton> m_CloseBtn;
    brask::Ref<zunda::UILabel> m_CurLvLabel;
    brask::Ref<zunda::UILabel> m_MaxLvLabel;
    brask::Ref<zunda::UILabel> m_ReqExpLabel;
    brask::Ref<zunda::UISlider> m_ExpProgressBar;
    brask::Ref<LimitBreakInfoBehaviour> m_LimitBreak;
    brask::Ref<KestoEngine::GameObject> m_RadioBtnsRootObj;
    brask::Ref<zunda::UICheckbox> m_StatsRadioBtn;
    brask::Ref<zunda::UICheckbox> m_SkillRadioBtn;
    brask::Ref<zunda::UICheckbox> m_VornStoneRadioBtn;
    brask::Ref<zunda::UICheckbox> m_StoryRadioBtn;
    brask::Ref<KestoEngine::GameObject> m_StatsContentObj;
    brask::Ref<KestoEngine::GameObject> m_SkillContentObj;
    brask::Ref<KestoEngine::GameObject> m_VornStoneContentObj;
    brask::Ref<KestoEngine::GameObject> m_StoryContentObj;
    brask::Ref<KestoEngine::GameObject> m_ManagerContentObj;
    brask::Ref<zunda::UISprite> m_CharacterTypeIcon;
    brask::Ref<zunda::UILabel> m_CharacterTypeTitleLabel;
    brask::Ref<zunda::UILabel> m_CharacterTypeDescLabel;
    brask::Ref<zunda::UISprite> m_WeatherIcon;
    brask::Ref<zunda::UILabel> m_WeatherImmuneLabel;
    brask::Ref<BasicStatDisplayBehaviour> m_POWDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_TECDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_PHYDisplayer;
    brask::Ref<BasicStatDisplayBehaviour> m_SPDDisplayer;
    brask::Ref<zunda::UILabel> m_AttackLabel;
    brask::Ref<zunda::UILabel> m_StealLabel;
    brask::Ref<zunda::UILabel> m_PassLabel;
    brask::Ref<zunda::UILabel> m_ActionSpeedLabel;
    brask::Ref<zunda::UILabel> m_CriticalChanceLabel;
    brask::Ref<zunda::UILabel> m_CriticalDamageLabel;
    brask::Ref<zunda::UILabel> m_DefenceLabel;
    brask::Ref<zunda::UILabel> m_HitPointLabel;
    brask::Ref<zunda::UILabel> m_ReflexesLabel;
    brask::Ref<zunda::UILabel> m_RecoveryLabel;
    brask::Ref<zunda::UILabel> m_CounterResistLabel;
    brask::Ref<zunda::UILabel> m_CriticalResistLabel;
    brask::Ref<zunda::UILabel> m_DecDamageLabel;
    brask::Ref<zunda::UILabel> m_PenetrationLabel;
    brask::Ref<KestoEngine::GameObject> m_StatInfoPopupObj;
    brask::Ref<KestoEngine::GameObject> m_PositionPointsObj;
    brask::Ref<ObjectList> m_NoticeSpecializePoints;
    brask::Ref<KestoEngine::GameObject> m_FavoriteBtnObj;
    brask::Ref<KestoEngine::Transform> ParentTeamAffection;
    brask::Ref<KestoEngine::ZedaDurerurod> TeamAffectionPopup;
    brask::Ref<KestoEngine::GameObject> m_SpecialCharBtnObj;
    brask::Ref<KestoEngine::GameObject> m_SpecialCharInfoPopupObj;
    // The story page: the story, where the card is obtained, the four chain items (under one
    // parent) and the chain popup they open.
    brask::Ref<zunda::UILabel> m_StoryLabel;
    brask::Ref<zunda::UILabel> m_AcquisitionRouteLabel;
    using ChainItemList = System::Collections::Generic::List<brask::Ref<ChainItem>>;
    brask::Ref<ChainItemList> m_ChainItems;
    brask::Ref<CharChainPopupBehaviour> m_CharChainPopup;
    // The skills page: the ace skill's name and description (or the label that it has none), the
    // specialize slots with the specialization button, the current skill's panel with its marker
    // on the selected slot, one arrow per slot and the carousel's arrows, the carousel's grid of
    // the selected skill at every level (entries named "0", "1", ...) and its focused entry.
    using SpecializeSlotList = System::Collections::Generic::List<brask::Ref<SpecializeSlotBehaviour>>;
    using SkillInfoList = System::Collections::Generic::List<brask::Ref<SkillInfoBehaviour>>;
    brask::Ref<zunda::UILabel> m_AceEffNameLabel;
    brask::Ref<zunda::UILabel> m_AceEffDescLabel;
    brask::Ref<zunda::UILabel> m_AceEffNotExistLabel;
    brask::Ref<SpecializeSlotList> m_SpecializeSlots;
    brask::Ref<zunda::UIButton> m_OpenSpecializePopupBtn;
    brask::Ref<KestoEngine::GameObject> m_CurSkObj;
    brask::Ref<KestoEngine::GameObject> m_CurSkSpinEffObj;
    brask::Ref<ObjectList> m_CurSkArrowObjs;
    brask::Ref<ObjectList> m_LeftRightArrowObjs;
    brask::Ref<zunda::UIGrid> m_CurSkGrid;
    brask::Ref<SkillInfoList> m_CurSkInfoList;
    brask::Ref<KestoEngine::GameObject> m_CurSkFocusedObj;
    // The carousel's draggable panel (a drag snaps it to the nearest entry), the prism slots'
    // explanation, and the scratch match card that carries the card's passive skills while the
    // carousel shows a skill.
    brask::Ref<zunda::UIDraggablePanel> m_CurSkScrollPanel;
    brask::Ref<KestoEngine::GameObject> m_PrismSlotInfoPopupObj;
    brask::Ref<brask::Object> m_CardForCalcGameStat;
    // The manager panel: the active skill with its cool time, the talent skill, the place the
    // evolution panel moves to and the story.
    brask::Ref<SkillInfoBehaviour> m_ActiveSkillInfo;
    brask::Ref<SkillInfoBehaviour> m_PassiveSkillInfo;
    brask::Ref<zunda::UILabel> m_ActiveSkillCoolTimeLabel;
    brask::Ref<zunda::UILabel> m_ManagerStoryLabel;
    brask::Ref<zunda::UIDraggablePanel> m_ManagerStoryScrollPanel;
    brask::Ref<KestoEngine::Transform> m_EvolutionManagerTrans;
    // The evolution panel's place under the stats page.
    brask::Ref<KestoEngine::Transform> m_EvolutionPlayerTrans;
    // The story page's rows of gender, team and skin, each an "IconSprite" and a "TextLabel".
    brask::Ref<KestoEngine::GameObject> m_SexPropertyObj;
    brask::Ref<KestoEngine::GameObject> m_TeamPropertyObj;
    brask::Ref<KestoEngine::GameObject> m_SkinPropertyObj;
    // The enlarged illustration: the dark backdrop's fade, the switches between the base and the
    // evolved form, the illustration's z when not enlarged and the card a switch shows.
    brask::Ref<zunda::TweenAlpha> m_FullScreenCardBackTw;
    brask::Ref<zunda::UICheckbox> m_FullScreenCardBackNormalRadioBtn;
    brask::Ref<zunda::UICheckbox> m_FullScreenCardBackEvolutionRadioBtn;
    float m_OriginFullSizeCardPosZ;
    brask::Ref<InvenCard> m_DummyCard;
    // The clover count (shown only when not 0) and its explanation popup (CloverInfoPopup): title,
    // one description per clover kind with its dot.
    using LabelList = System::Collections::Generic::List<brask::Ref<zunda::UILabel>>;
    using TransformList = System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>;
    brask::Ref<KestoEngine::GameObject> m_CloverBtnObj;
    brask::Ref<zunda::UILabel> m_CloverLabel;
    brask::Ref<KestoEngine::GameObject> m_CloverInfoPopupObj;
    brask::Ref<zunda::UILabel> m_CloverInfoPopupTitleLabel;
    brask::Ref<TransformList> m_CloverInfoPopupDots;
    brask::Ref<LabelList> m_CloverInfoPopupDescLabels;
    bool m_IsInitCloverInfoPopup;
    // The subtitle bubble (CCardInfoSpeechBubble) and the hint that voices are switched off.
    brask::Ref<KestoEngine::GameObject> PrefabSpeechBubble;
    brask::Ref<KestoEngine::GameObject> PrefabMentSoundPopup;
    // The evolution panel: the material entries, the gold, the button, the evolvable panel, the
    // mark of an evolved card and the evolution popup (EvolutionPopupBehaviour) the button opens.
    using MatContentList = System::Collections::Generic::List<brask::Ref<CardListUIContentCopy>>;
    using CardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;
    using BoolList = System::Collections::Generic::List<bool>;
    brask::Ref<KestoEngine::Transform> m_EvolutionObjTrans;
    brask::Ref<MatContentList> m_MatContents;
    brask::Ref<KestoEngine::GameObject> m_EvolutionGoldObj;
    brask::Ref<zunda::UILabel> m_EvolutionGoldLabel;
    brask::Ref<zunda::UIButton> m_EvolutionBtn;
    brask::Ref<KestoEngine::GameObject> m_EvolutionableObj;
    brask::Ref<KestoEngine::GameObject> m_EvolutionCompletedObj;
    brask::Ref<KestoEngine::ZedaDurerurod> m_EvolutionPopup;
    // One flag per material row with a material; null until the check ran for this opening.
    brask::Ref<BoolList> m_HasMatCard;
    brask::Ref<CardList> m_MatCards;
    int32_t m_EvolutionGold;

    // State.
    bool m_NullSound;
    bool m_PossiblePlayMentSound;
    // FW0-FW2, MF0-MF2, DF0-DF2, GK0 under the pitch.
    brask::Ref<ObjectList> m_PositionPointDic;
    brask::Ref<InvenCard> m_Card;
    brask::Ref<CollectionCardInfo> m_CollectionCardInfo;
    brask::Ref<CardListUI> m_CardListUI;
    bool m_IsOwned;
    int32_t m_PlayVoiceIdx;
    bool m_bForumOpen;
    brask::Ref<Position> m_DefaultPositionBonused;
    bool m_VoiceMuted;

    // The open popup, or null.
    static CardInfoPopup* get_Instance();
    InvenCard* get_CardInfo() { return m_Card.Get(); }
    Position* get_DefaultPositionBonused() { return m_DefaultPositionBonused.Get(); }
    // Run once when the close animation ends; taken before it runs.
    brask::Ref<System::Action> OnCloseFunc;
    void set_OnCloseFunc(System::Action* value) { OnCloseFunc = value; }

    void Ctor();
    void Awake();
    void OnEnable();
    void OnDisable();
    // A null card does nothing.
    void Open(InvenCard* card, bool isNew, bool bDoOpenPerform, CardListUI* cardListUI, bool bMute, bool bHideIllustCv,
              bool bNoticeIfMute, bool isOwned, bool bForumOpen);
    // Closes an open stone enchant popup (with its close action) and the stone management screen,
    // then hides the popup at once (no animation, no close action).
    void Close();
    // An open stone enchant popup is closed first. False (refused) while the illustration is moving.
    bool OnClickCloseBtn();
    void OnCloseFinished(zunda::UITweener* tween = nullptr);
    void AppBackButtonClick();
    // ---- Voice lines
    // The next voice line of the card (player or manager lines, wrapping); a press within 1 s of
    // the last accepted one is ignored.
    void OnClickPlayVoiceBtn();
    brask::Enumerator PossiblePlaySoundDelay();
    // The sound manager's subtitle callback with the sound name.
    void CardInfoSpeechBubble(brask::String* SoundName) { CreateCardInfoSpeechBubble(SoundName); }
    // The subtitle bubble over the illustration, when the option is on and the line has a text.
    void CreateCardInfoSpeechBubble(brask::String* strSpeech);
    int32_t get_PlayVoiceIdx() const { return m_PlayVoiceIdx; }

    // ---- Tabs
    void OnActivateStats(bool isActive);
    void OnActivateSkill(bool isActive);
    void OnActivateVornStone(bool isActive);
    void OnActivateStory(bool isActive);

    // ---- Skills tab and manager panel
    void RenderSkill();
    void OnClickSpecializeSlot(SpecializeSlotBehaviour* slot, int32_t idx);
    // A slot's tap action: its index in m_SpecializeSlots.
    void OnTapSpecializeSlot(SpecializeSlotBehaviour* slot);
    // -1 when nothing is focused, else the focused entry's name read as a number.
    int32_t GetCurSkFocusedObjIdx();
    void OnCurSkLeftClick();
    void OnCurSkRightClick();
    // The carousel's drag ended: it snaps to the entry nearest the view's centre.
    void OnCurSkDragFinished();
    void OnClickPrismSlotInfoBtn();
    void OnClickPrismSlotPopup();
    void RenderManager();

    // ---- Stone tab
    // The page's stone slots (VornStoneSlotBehaviour, index 0 upward; 4 is the extra slot), the
    // parent of the sell and collection buttons, the stone enchant popup (VSEnchantPopupUI) and
    // the stone explanation panel.
    using VornStoneSlotList = System::Collections::Generic::List<brask::Ref<VornStoneSlotBehaviour>>;
    brask::Ref<VornStoneSlotList> m_VornStoneSlotList;
    brask::Ref<KestoEngine::GameObject> m_VornOptBtns;
    brask::Ref<VSEnchantPopupUI> m_VornEnchantPopup;
    brask::Ref<KestoEngine::GameObject> m_VornStoneInfoPopupObj;
    // The card stone popup (VornStonePopup) of one slot, which a slot's list button "ListBtn" opens.
    brask::Ref<KestoEngine::ZedaDurerurod> m_VornStonePopup;
    // The slots react and the sell/collection buttons show only for the player's own card.
    void RenderVornStone();
    // Nothing while the page is hidden; the flag does not change what is drawn, it also shows an
    // open card stone popup's slot and list again (the card's stones came with a card update).
    void RefreshVornStone(bool bUpdateVornStonePopup);
    // A slot's list button: the card stone popup opens for that slot (the button's parent).
    void OnClickVornStoneListBtn(KestoEngine::GameObject* button);
    // A slot's tap: a filled slot's first tap shows its remove button and opens the enchant popup,
    // its second asks whether to remove the stone for its fee; an empty slot opens the stone
    // management screen to pick a stone.
    void OnClickVornStoneSlot(uint8_t slotIdx);
    // Among the slots with a stone, this one's remove button shows as `equipF`, the others' hide.
    void ResetSlotBtn(uint8_t slotIdx, bool equipF);
    // Asks the server to empty the slot; its reply comes to OnRecv_SC_Item_Equip.
    void UnequipStone(int32_t slotIdx);
    void OnRecv_SC_Item_Equip(SC_Item_Equip* msg);
    void OnClickSellStone();
    void OnClickCollectionStone();
    void OnClickVornStoneInfoBtn();
    void OnClickVornStoneInfoPopup();

    // ---- Stats tab
    void RenderStats();
    void RenderBasicStats();
    void SetGameStat();
    void SetPosition(Position* posInfo, KestoEngine::GameObject* targetObj, bool isMainPos);
    void OnPressPositionPoint(KestoEngine::GameObject* obj);
    void OnReleasePositionPoint(KestoEngine::GameObject* obj);
    void CheckflickerGameStat(zunda::UILabel* statLabel, float bonus);
    void SetTeamAffectionInfo();
    void SetTeamAffectionSprite(KestoEngine::Transform* parent, Skill* skillData, int32_t nLove);
    // The team-affection popup opens for the shown card.
    void TeamAffectionPopupClick();
    void OpenSpecialCharInfoPopup(bool isForCharType);
    void CloseSpecialCharInfoPopup();
    void OnSpecialCharInfoSlidIn(zunda::UITweener* tween);
    void OnSpecialCharInfoFadedOut(zunda::UITweener* tween);
    void OnClickSpecialCharBtn() { OpenSpecialCharInfoPopup(false); }
    void OnClickCharType() { OpenSpecialCharInfoPopup(true); }
    void OnClickSpecialCharInfoPopup() { CloseSpecialCharInfoPopup(); }
    void OnClickStatInfoBtn();
    void OnClickStatInfoPopup();
    void OnClickCharForumBtn();

    // ---- Evolution panel
    void RenderEvolution();
    // The panel moves under the place (the stats page's or the manager panel's) and is drawn.
    void RenderEvolutionAt(KestoEngine::Transform* place);
    // The material check (once per opening).
    void CheckAndRenderEvolutionMats();
    void OnClickEvolutionBtn();
    int32_t get_EvolutionGold() const { return m_EvolutionGold; }
    void set_EvolutionGold(int32_t value);
    // No value before the check; false when a material row lacks its cards.
    std::optional<bool> get_HasEvolutionMats() const;

    // ---- Story tab
    void RenderStory();
    // Checks the story tab and shows its page.
    void SetForceStoryTab();
    void RenderSex();
    void SetProperty(KestoEngine::GameObject* targetObj, brask::String* sprName, brask::String* txt);

    // ---- Enlarged illustration
    // Gives the illustration's and the backdrop's tweens their finish actions and the form
    // switches their state-change actions.
    void Start();
    // False (refused) while the illustration downloads its picture or slides in.
    bool OnClickFullSizeCard();
    void OnFullSizeCardTweenFinished(zunda::UITweener* tween);
    void OnFullScreenCardBackTweenFinished(zunda::UITweener* tween);
    // After the shown card changed: a kept collection state is asked for again.
    void InitCollectionCardInfo();
    void OnRecvCollectionInfo();
    void RefreshNormalEvolutionMode();
    void SetEnableNormalRadioBtn(bool isEnable);
    void SetEnableEvolutionRadioBtn(bool isEnable);
    void OnActivateNormalMode(bool isActive);
    void OnActivateEvolutionMode(bool isActive);

    // ---- Clover
    void RenderClover();
    void OnClickCloverBtn();
    void OnClickCloverInfoCloseBtn();
    // The explanation's texts and layout, once per popup.
    void InitCloverInfoPopup();

    // ---- Skins
    // After the server equipped a skin: the illustration, the card list's pictures and the basic
    // stats are drawn again.
    void OnEquipSkin();
    // The skin list box (MsgBoxSkinList), made from its prefab under its parent on first use and
    // kept; the scratch card a pressed skin entry is previewed on; the voice button's collider
    // depth before the box raised it.
    brask::Ref<KestoEngine::Transform> m_MsgBoxSkinListParent;
    brask::Ref<KestoEngine::GameObject> m_PerfabMsgBoxSkinList;
    brask::Ref<KestoEngine::ZedaDurerurod> m_MsgBoxSkinList;
    float m_PlayVoiceBtnOriginZ;
    // Opens the skin list box for the card's character (nothing during a tutorial).
    void OnClickSkinBtn();
    // The illustration previews the entry's card while it is pressed (unchanged when it already
    // shows that skin), and shows the popup's card again when it is released.
    void OnPressSkinPreview(InvenCard* previewCard);
    void OnReleaseSkinPreview();
    // The voice button's collider stands in front of the skin list box (true) or back at its depth.
    void SetPlayVoiceBtnColliderUp(bool flag);

    // ---- Specialization
    // The skills page's button opens the specialization popup (SpecializePopupBehaviour) for the card.
    brask::Ref<KestoEngine::ZedaDurerurod> m_SpecializePopup;
    void OnClickOpenSpecializePopupBtn();

    // ---- Lock button
    void RefreshFavoriteBtnSpr();
    void OnClickFavoriteBtn();
    void OnRecv_SC_CardLock(SC_CardLock* msg);

private:
    // The skin and specialization members and handlers of the class registration.
    static void RegisterSkinParts(brask::ClassBuilder<CardInfoPopup>& c);
    static void RegisterSkillParts(brask::ClassBuilder<CardInfoPopup>& c);
    // The carousel's panel reports its drags' end (from Start).
    void BindCurSkDrag();
    // The stone tab's members and handlers of the class registration.
    static void RegisterStoneParts(brask::ClassBuilder<CardInfoPopup>& c);
    // Awake: the voice button's collider depth, to which the skin list box returns it.
    void RecordPlayVoiceBtnOriginZ();
    bool IsOwnedCard();
    void SelectStatsTab();
    // The collection state of the two forms: a base card asks the server, an evolved card knows.
    void MakeCollectionCardInfo();
    // The illustration shows the form's card (0: the shown card's own) and downloads its picture,
    // the other form's switch disabled meanwhile.
    void ShowForm(int32_t cardId);
    // The illustration downloads its picture (with `fresh`, of the card it now shows), the other
    // form's switch disabled meanwhile.
    void Download(zunda::UICheckbox* otherForm, bool fresh);
    KestoEngine::GameObject* FullSizeCardObject();
    // Gives each specialize slot its tap action.
    void BindSpecializeSlots();
    // The carousel's entry becomes the focused one and the grid springs to it.
    void FocusCurSk(int32_t idx);
};
} // namespace game
