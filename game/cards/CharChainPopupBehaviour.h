#pragma once
// The card detail's chains: a ChainItem per chain position of the card's character (its first
// partner's thumbnail, the effect icon and the partner count), the chain popup one item opens (the
// main character, the partners with which of them are owned, the effect's name and description,
// the mission text with its progress and the one start/in-progress/close button), and the box
// that asks before a new chain replaces the running one. The chain achievement presentation
// reuses the popup as its body and plays its completion sequence.
//
// Slot objects (the main character's and each partner's) carry the children "CharImg" (sprite),
// "Eff" (shown for a completed chain), "NotGetLabel" (optional, shown for a character not owned)
// and "Cover" (a TweenAlpha the completion sequence fades).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UIGrid;
class UILabel;
class UIPanel;
class UISprite;
class UITweener;
class TweenAlpha;
class TweenScale;
} // namespace zunda

namespace game
{
class Character;
class CnMissionInfo;
class CS_CharacterChain;
class SC_MiniCollection;
class CharChainPopupBehaviour;

class ChainItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChainItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<CharChainPopupBehaviour> m_CharChainPopup;
    brask::Ref<zunda::UISprite> m_CharImg;
    brask::Ref<zunda::UISprite> m_EffectIcon;
    brask::Ref<KestoEngine::GameObject> m_NumObj;
    brask::Ref<zunda::UILabel> m_NumLabel;

    brask::Ref<Character> CharInfo;
    brask::Ref<CnMissionInfo> EffectInfo;
    uint8_t Position;
    bool IsCompleted;
    bool IsOwned;

    // The item of chain position `position` (1-4) of the character; hidden when the character's
    // chain row or that position's mission is missing, its effect is NONE or it has no partner.
    void SetData(Character* charInfo, uint8_t position, bool bCompleted, bool isOwned);
    // Opens the chain popup for this position (nothing for a card not owned).
    void OnClickItem();
};

class CharChainConfirmPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CharChainConfirmPopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UISprite> m_DoingCharImg;
    brask::Ref<zunda::UISprite> m_NewCharImg;
    // The start request waiting for the answer.
    brask::Ref<CS_CharacterChain> Msg;

    void Open(Character* newChar, CS_CharacterChain* msg);
    void Close();
    void OnClickCloseBtn() { Close(); }
    // Starts the new chain: the kept request is sent; the server's answer replaces the running one.
    void OnClickNewBtn();
    // Goes to the running chain: the card detail shows a card of its character (a level-1 card
    // when it shows another character) and the chain popup opens at the running position.
    void OnClickDoingBtn();
};

class CharChainPopupBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CharChainPopupBehaviour, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* GreenColorTag = "[BFFE00]{0}[-]";
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<CharChainConfirmPopup> m_CharChainConfirmPopup;
    brask::Ref<zunda::UISprite> m_TopEffectIcon;
    brask::Ref<zunda::UILabel> m_TopLabel;
    brask::Ref<KestoEngine::GameObject> m_TopSpinEffObj;
    brask::Ref<zunda::UILabel> m_MissionDescLabel;
    brask::Ref<zunda::UIGrid> m_FriendsGrid;
    brask::Ref<ObjectList> m_FriendsObj;
    brask::Ref<KestoEngine::GameObject> m_MainCharObj;
    brask::Ref<zunda::UILabel> m_MainEffectLabel;
    brask::Ref<zunda::UIPanel> m_StartBtnPanel;
    brask::Ref<zunda::UISprite> m_StartBtnDoing;
    brask::Ref<KestoEngine::GameObject> m_StartBtnOkLabelObj;
    brask::Ref<KestoEngine::GameObject> m_StartBtnStartLabelObj;
    brask::Ref<KestoEngine::GameObject> m_StartBtnDoingLabelObj;
    brask::Ref<KestoEngine::GameObject> m_StarSpread;
    // The local camera shake (CCameraShakeLocal) the completion sequence starts.
    brask::Ref<KestoEngine::ZedaDurerurod> m_CameraShake;

    brask::Ref<zunda::TweenAlpha> m_TwTopLabel;
    brask::Ref<brask::String> m_OriginTopLabelText;
    brask::Ref<brask::Array<brask::Ref<zunda::TweenScale>>> m_TwScalesTopEffectIcon;

    brask::Ref<Character> MainCharacter;
    brask::Ref<CnMissionInfo> EffectInfo;
    uint8_t Position;
    bool IsCompletedCollection;
    bool IsCompletedMission;
    bool IsDoingMission;

    void Ctor();
    void Awake();
    // For a chain item of the card detail; an incomplete position that is not the running chain
    // first asks the server for its mini collection (the reply opens the popup).
    void Open(ChainItem* chainItem);
    // The server's mini collection: the partners drawn owned or not.
    void Open(const SC_MiniCollection* msg);
    // The body of the chain achievement presentation: every partner dimmed, no start button.
    void OpenByAchievement(int32_t mainCharBaseID, CnMissionInfo* missionInfo);
    void RefreshStartBtn(bool bUpdateDoing);
    void StartTopEffectIconPerform();
    void OnClickStartBtn();
    void OnClickCloseBtn();
    void OnAppBackButtonClick();
    void RenderChar(KestoEngine::GameObject* obj, int32_t charID, bool bGet, bool bOnEff);

    // Steps of the completion sequence and the label's blink (tween callbacks).
    void OnTwTopLabelPingPonged(zunda::UITweener* tween);
    void OnTopIconScaledUp(zunda::UITweener* tween);
    void OnTopIconPopped(zunda::UITweener* tween);
    void OnTopIconPoppedBack(zunda::UITweener* tween);
    void OnTopIconScaledDown(zunda::UITweener* tween);
    void OnCoverFaded(zunda::UITweener* tween);

private:
    void RenderOthers(bool isByAchievement);
    void ShowPartners(CnMissionInfo* mission, const uint8_t* history, bool bOnEff);
    void StartCover(KestoEngine::GameObject* slot);
    void StartLabelBlink();
    bool IsRunning();
};
} // namespace game
