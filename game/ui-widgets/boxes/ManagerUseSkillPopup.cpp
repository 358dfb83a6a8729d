/*
 * Plays a manager's skill as a chain of tween callbacks and then passes on to what the skill
 * produced. Open resets both parts and starts the slide in; its end calls StartOutTween, and the
 * end of the slide out calls OnFinishOutTween, which hides the popup. For a manager in the CT
 * position the chain goes on to the gacha sub-scene or, through OpenProducedStone and the stone
 * animation, to OpenStoneReward. The character id and the produced stone are kept in members,
 * since the later callbacks are not given them.
 */
#include "game/ui-widgets/boxes/ManagerUseSkillPopup.h"

#include "game/battle-ui/SkillBarInfoPopup.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/SubScenes.h"
#include "game/lobby/ManagementMain.h"
#include "game/player/ScreenServices.h" // the lobby's anchor and scene root
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "scripting-api/core/Object.h" // TypeOfClass
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
// Plays forward and rewinds, so a tween that has already run starts over; a missing tween is
// skipped.
void PlayFromStart(zunda::TweenPosition* tween)
{
    if (!brask::IsAlive(tween))
        return;
    tween->Play(true);
    tween->Reset();
}

// The first and second position tweens of the object, in component order.
void TakeTweens(KestoEngine::GameObject* obj, brask::Ref<zunda::TweenPosition>& in,
                brask::Ref<zunda::TweenPosition>& out)
{
    // Whatever is not found leaves the caller's reference unchanged, so tweens already in the
    // arrays stay. With a single tween on the object only `in` is set.
    if (!brask::IsAlive(obj))
        return;
    brask::Ref<brask::Array<brask::Ref<zunda::TweenPosition>>> tweens = obj->GetComponents<zunda::TweenPosition>();
    if (tweens == nullptr)
        return;
    if (tweens->Length() > 0)
        in = (*tweens)[0];
    if (tweens->Length() > 1)
        out = (*tweens)[1];
}
} // namespace

void ManagerUseSkillPopup::Init()
{
    // Both Awake and Open call this, and whichever comes first does the work; Open can thus be
    // used before Awake has run.
    if (m_IsInit)
        return;
    // A loaded level may bring the arrays empty: the two tweens of each side are taken here.
    if (m_InTweens == nullptr || m_InTweens->Length() < 2)
        m_InTweens = TweenArray::New(2);
    // After these two checks both arrays have at least two entries, which the fixed indexes 0 and
    // 1 below rely on.
    if (m_OutTweens == nullptr || m_OutTweens->Length() < 2)
        m_OutTweens = TweenArray::New(2);
    TakeTweens(m_MainObj.Get(), (*m_InTweens)[0], (*m_OutTweens)[0]);
    TakeTweens(m_BottomObj.Get(), (*m_InTweens)[1], (*m_OutTweens)[1]);
    // Only entry 0, the card part, gets callbacks. The skill bar's tweens run alongside, and their
    // ends start nothing, so each step of the chain happens once.
    if (zunda::TweenPosition* in = (*m_InTweens)[0].Get(); brask::IsAlive(in))
        in->onFinished = zunda::UITweener::OnFinished::Create(this, "StartOutTween");
    if (zunda::TweenPosition* out = (*m_OutTweens)[0].Get(); brask::IsAlive(out))
        out->onFinished = zunda::UITweener::OnFinished::Create(this, "OnFinishOutTween");
    // Set even when tweens were missing, so they are not looked for again.
    m_IsInit = true;
}

void ManagerUseSkillPopup::Open(int32_t charID, int32_t charLv, int32_t skID, int32_t skLv)
{
    // Kept for StartOutTween, which plays this character's voice, and for OnFinishOutTween, which
    // checks his position.
    m_CharID = charID;
    Init();
    // The slide-out tweens move the same objects as the slide-in ones, so they are switched off
    // before the slide in starts.
    for (brask::Ref<zunda::TweenPosition>& out : *m_OutTweens)
        if (brask::IsAlive(out.Get()))
            out->set_enabled(false);
    for (brask::Ref<zunda::TweenPosition>& in : *m_InTweens)
        PlayFromStart(in.Get());
    boxes::SetShown(this, true);
    Character* character = TableHolders::GetCharacter(charID);
    ResourceManager* resources = ResourceManager::get_Instance();
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    // The picture is loaded only when the character's row, the image and both managers are there;
    // otherwise the popup runs on without a new one.
    if (character != nullptr && brask::IsAlive(m_CharacterImg.Get()) && brask::IsAlive(resources) &&
        brask::IsAlive(bundles))
        bundles->ExecutePlayTextureAssetLoad(
            m_CharacterImg->get_gameObject(), resources->GetCardImageCSName(character, 0, 0),
            KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
    if (brask::IsAlive(m_SkillBarInfoPopup.Get()))
        m_SkillBarInfoPopup->SetSkillInfoPopup(skID, charLv, skLv);
}

void ManagerUseSkillPopup::StartOutTween(zunda::UITweener*)
{
    for (brask::Ref<zunda::TweenPosition>& out : *m_OutTweens)
        PlayFromStart(out.Get());
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlayCharActionSound(m_CharID, false);
}

void ManagerUseSkillPopup::OnFinishOutTween(zunda::UITweener*)
{
    // Hidden first, whatever follows, so the popup is out of the way of the gacha screen, the
    // stone animation or the reward box.
    boxes::SetShown(this, false);
    Character* character = TableHolders::GetCharacter(m_CharID);
    // Other positions end here, as does a character without a table row.
    if (character == nullptr || character->get_Ch_Position() != eChPosition::CT)
        return;
    MsgOverScenesManager* messages = MsgOverScenesManager::get_Instance();
    // A waiting card draw goes before a produced stone: this branch returns without reaching
    // OpenProducedStone.
    if (brask::IsAlive(messages) && messages->HasMsg(brask::String::New("GachaBySkill")))
    {
        // The message stays for the gacha screen.
        LobbyScreen* lobby = LobbyScreen::get_Instance();
        SubScenes* subScenes = SubScenes::get_Instance();
        if (lobby != nullptr && subScenes != nullptr)
            subScenes->LoadSubScene(eSUBSCENE::GACHA, lobby->get_AnchorTrans(), nullptr, lobby->SceneRoot);
        return;
    }
    OpenProducedStone();
}

void ManagerUseSkillPopup::OpenProducedStone()
{
    ManagementMain* management = ManagementMain::get_Instance();
    // An id of 0 means that no stone was produced.
    if (!brask::IsAlive(management) || management->VornStoneProduceID == 0)
        return;
    // Stored before the animation starts, because OpenStoneReward, called at its end, reads it
    // from here.
    m_ProducedStone = VornStone::New(0, management->VornStoneProduceID, 1, false);
    management->StartStoneAni(boxes::ActionOf(this, StaticClass(), "OpenStoneReward"));
    // Cleared once the stone is taken over, so the next skill does not show the same stone again.
    management->VornStoneProduceID = 0;
}

void ManagerUseSkillPopup::OpenStoneReward()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // Without the reward box the chain simply ends here.
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxReward.Get()))
        boxes->MsgBoxReward->OpenVornStoneReward(m_ProducedStone.Get(), brask::String::New("ui_item_manage_skill"),
                                                 nullptr);
}

void ManagerUseSkillPopup::OnEnable()
{
    // Registered only while the popup is enabled; OnDisable must undo it, or the key would still
    // be sent to a hidden popup.
    boxes::RegisterBackKey(this);
}

void ManagerUseSkillPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

// "StartOutTween", "OnFinishOutTween" and "OpenStoneReward" are also used as text where the
// callbacks are made, so a rename must cover both places.
void ManagerUseSkillPopup::Register(brask::ClassBuilder<ManagerUseSkillPopup>& c)
{
    using Self = ManagerUseSkillPopup;
    c.Name("", "ManagerUseSkillPopup")
        .Field("m_CharacterImg", &Self::m_CharacterImg)
        .Field("m_SkillBarInfoPopup", &Self::m_SkillBarInfoPopup)
        .Field("m_MainObj", &Self::m_MainObj)
        .Field("m_BottomObj", &Self::m_BottomObj)
        .Field("m_InTweens", &Self::m_InTweens)
        .Field("m_OutTweens", &Self::m_OutTweens)
        .Method("Awake", &Self::Awake)
        .Method("Open", &Self::Open)
        .Method("StartOutTween", &Self::StartOutTween)
        .Method("OnFinishOutTween", &Self::OnFinishOutTween)
        .Method("OpenStoneReward", &Self::OpenStoneReward)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterManagerUseSkillPopupClasses()
{
    brask::ClassOf<ManagerUseSkillPopup>();
}
} // namespace game
