#pragma once
// The arena side of the PvP screen:
//  - CPVPArenaItem: one opponent the server offers, with its result once tried; its try button
//    asks for the opponent's team (one globe), or opens the globe shop without a globe;
//  - CPVPArenaUserInfo: the player's panel, with the win streak and the bonus it gives (buff, GP,
//    gold), the bonuses pulsing while they apply;
//  - CPVPArenaVictoriesPopup: the streak popup, with the bonus and the buff's remaining time;
//  - CPVPGlobeShopPopup: the offer to buy globes.
#include <cstdint>

#include "game/messages/Records.gen.h" // BasicArenaPlayer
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
class UILabel;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class CPVPArenaItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPArenaItem, KestoEngine::ZedaDurerurod)
public:
    using ObjectArray = brask::Array<brask::Ref<KestoEngine::GameObject>>;
    static constexpr float c_fTriedAlpha = 0.75f;

    brask::Ref<zunda::UILabel> ClubName;
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UILabel> LabelRank;
    brask::Ref<zunda::UISprite> SprCard;
    brask::Ref<zunda::UISprite> SprPVPIcon;
    brask::Ref<zunda::UISprite> SprCountryIcon;
    brask::Ref<zunda::UISprite> SprTeamCapacity;
    brask::Ref<KestoEngine::Transform> ParentTry;
    brask::Ref<KestoEngine::Transform> ParentTryGold;
    brask::Ref<KestoEngine::Transform> ParentTryGP;
    brask::Ref<KestoEngine::Transform> ParentNotTry;
    brask::Ref<KestoEngine::Transform> ParentNotTryWin;
    brask::Ref<KestoEngine::Transform> ParentNOtTryLose;
    brask::Ref<KestoEngine::GameObject> CardXObject;
    brask::Ref<ObjectArray> AlphaObjects;
    int32_t TargetSID;
    brask::Ref<KestoEngine::Object> ReceiveObject;
    brask::Ref<KestoEngine::Object> ArenaGameList;

    // result 0: not yet played; 1: won; any other: lost.
    void SetArenaItem(const BasicArenaPlayer& ArenaPlayerInfo, KestoEngine::Object* Receiver,
                      KestoEngine::Object* gamelist);
    void TryBtnClick();
};

class CPVPArenaUserInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPArenaUserInfo, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fDimmedAlpha = 0.5f;

    brask::Ref<zunda::UITexture> CardImgTexture;
    brask::Ref<zunda::UISprite> SprCardBg;
    brask::Ref<zunda::UISprite> SprFrame;
    brask::Ref<zunda::UILabel> LabelName;
    brask::Ref<zunda::UILabel> LabelVictories;
    brask::Ref<zunda::UISprite> SprPVPIcon;
    brask::Ref<KestoEngine::Transform> ParentEffect;
    brask::Ref<KestoEngine::Transform> ParentIncEff;
    brask::Ref<KestoEngine::Transform> ParentIncGP;
    brask::Ref<KestoEngine::Transform> ParentIncGold;

    void SetPVPArenaUserInfo();
    void SetVictoresLabel(KestoEngine::Transform* Parent, brask::String* strLabel);
    void SetInvalidEffect();
    // True pulses the bonus ("Label" and "Symbol" tweens restarted); false dims it to half.
    void SetEnableEffect(KestoEngine::Transform* Parent, bool bEnable);
};

class CPVPArenaVictoriesPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPArenaVictoriesPopup, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelTime;
    brask::Ref<zunda::UILabel> LabelVictories;
    brask::Ref<zunda::UILabel> LabelVictoriesTxt;
    brask::Ref<KestoEngine::Transform> ParentIncEff;
    brask::Ref<KestoEngine::Transform> ParentIncGP;
    brask::Ref<KestoEngine::Transform> ParentIncGold;
    brask::Ref<zunda::UILabel> LabelNextVictories;

    void Awake();
    void OnEnable();
    void OnDisable();
    void FixedUpdate();
    void SetVictoresLabel(KestoEngine::Transform* Parent, brask::String* strLabel);
    void SetInvalidEffect();
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }
};

class CPVPGlobeShopPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CPVPGlobeShopPopup, KestoEngine::ZedaDurerurod)
public:
    // The offer: this many crystals for this many globes.
    static constexpr int32_t c_nCrystals = 10;
    static constexpr int32_t c_nGlobes = 4;

    brask::Ref<zunda::UILabel> LabelDesc;
    brask::Ref<KestoEngine::Object> NetworkReceiver;

    void Awake();
    void OkBtnClick();
    void CancelBtnClick();
};
} // namespace game
