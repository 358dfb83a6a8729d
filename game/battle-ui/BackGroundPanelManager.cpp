/*
 * Ties the pitch background to the flow of a match. Awake publishes the instance and requests one
 * picture for both halves; Start then hooks two callbacks into the opening tween list, and these
 * push the battle scene first into its init state and later into the kick-off. During play, a line
 * move retargets a position tween and a scale tween from wherever the background stands, using one
 * index for both. The camera shake works on its own transform and finishes by writing that
 * transform back to the local origin. Callbacks are found by method name, so those strings must
 * agree with the names bound in Register.
 */
#include "game/battle-ui/BackGroundPanelManager.h"

#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/core/AssetBundleManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/match/states/BattleState_Intro.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
// Builds a callback by looking up a method by name with zero parameters. The target must not be
// null, as its class is read for the lookup, and the name has to be one that Register binds, such
// as "EnableTweenScale".
System::Action* ActionOf(brask::Object* target, const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(target->GetClass(), method, 0)));
}

void LoadPicture(zunda::UITexture* half, brask::String* name)
{
    AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
        brask::Ref<zunda::UITexture>(half)->get_gameObject(), name,
        KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
}
} // namespace

void BackGroundPanelManager::Ctor()
{
    // The name given here is the key that EnableCameraShake passes to Of, so the two strings have
    // to change together.
    m_KeptDelegates.MakeNow<System::Action>(this, {"SetOriginPosition"});
}

void BackGroundPanelManager::Awake()
{
    // Set before the picture is requested, so the panel can be reached through get_Instance from
    // this point on.
    s_Instance = this;
    brask::String* picture =
        ResourceManager::get_Instance()->GetBattleBackgroundName(BattleInfo::get_Instance()->get_Background());
    LoadPicture(m_BGLeft.Get(), picture);
    LoadPicture(m_BGRight.Get(), picture);
}

void BackGroundPanelManager::OnDestroy()
{
    // The instance is cleared only while it still points at this panel. If another panel has run
    // Awake in the meantime, its registration survives the destruction of this one.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void BackGroundPanelManager::Start()
{
    brask::Ref<KestoEngine::GameObject>(brask::Ref<KestoEngine::Transform>(ParentBackGround)->get_gameObject())
        ->SetActive(true);
    // Both hooks go on the same list: one fires at a single tween inside it, the other when the
    // whole list has ended. The scene thus reaches its init state through the first and the
    // kick-off through the second.
    brask::Ref<CListTween> opening = ListTwPosBackGround;
    opening->AddAction(c_nZoomTweenIndex, ActionOf(this, "EnableTweenScale"));
    opening->EndListTween = CListTween::OnFinished::Create(this, "EndListTweenBackGround");
}

void BackGroundPanelManager::EnableTweenScale()
{
    brask::Ref<zunda::TweenScale>(TwScaleBackGround)->set_enabled(true);
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->ChangeBattleState(eSTATE_BATTLESCENE::STATE_INIT);
}

// The intro state is fetched as a component of the scene manager's own object, so it has to be
// attached there when the opening list ends. The list argument is not used.
void BackGroundPanelManager::EndListTweenBackGround(CListTween* listTween)
{
    brask::Ref<BattleSceneManager> scene = BattleSceneManager::get_Instance();
    brask::Ref<BattleState_Intro>(scene->GetComponent<BattleState_Intro>())->PlayKickOff();
}

void BackGroundPanelManager::LineMoveBackGround()
{
    brask::Ref<User> player = static_cast<User*>(BattleInfo::get_Instance()->get_UserPlayer());
    brask::Ref<BattlePlayManager> play = BattlePlayManager::get_Instance();
    int32_t index = static_cast<int32_t>(player->m_CurrentPosition);
    // A line won by the user's side lowers the index and any other winner raises it. From position
    // 1 the target is 0 after a win and 2 otherwise; from position 0 a win gives -1, which the
    // range check below turns away before the arrays are read.
    index += play->get_LineWinner() == player.Get() ? -1 : 1;
    if (index < 0 || index >= c_nGroundCount)
    {
        // A forward line won by the player or the goalkeeper's line has no ground position.
        KestoEngine::Debug::LogError(brask::String::New("The background has no ground position " +
                                                        std::to_string(index) + " for the line move; it stays"));
        return;
    }
    brask::Ref<BattleCard> linePush =
        brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->m_LinePushCard.Get();
    const float pushX = brask::Ref<KestoEngine::Transform>(linePush->get_transform())->get_localPosition().x;

    brask::Ref<zunda::TweenPosition> slide = m_BackGroundTwPos;
    // Starting from the present local position, not from a stored ground position, keeps the
    // background from jumping when the move begins.
    slide->from = brask::Ref<KestoEngine::Transform>(slide->get_transform())->get_localPosition();
    const KestoEngine::Vector3 ground = (*ar_GroundPos)[static_cast<uintptr_t>(index)];
    // The x offset of the push card is subtracted from the ground position: with a ground x of 100
    // and a card at 30 the background slides to 70. The y and z values are taken unchanged.
    slide->to = KestoEngine::Vector3(ground.x - pushX, ground.y, ground.z);
    slide->Reset();
    slide->set_enabled(true);
    slide->onFinished = zunda::UITweener::OnFinished::Create(this, "EndGroundMove");

    brask::Ref<zunda::TweenScale> scale = m_BackGroundTwScale;
    scale->from = brask::Ref<KestoEngine::Transform>(scale->get_transform())->get_localScale();
    // The scale uses the same index as the position, so ar_GroundPos and ar_GroundScale must be
    // kept in the same order and hold an entry for each index below c_nGroundCount.
    scale->to = (*ar_GroundScale)[static_cast<uintptr_t>(index)];
    scale->Reset();
    scale->set_enabled(true);
}

void BackGroundPanelManager::EnableCameraShake()
{
    brask::Ref<CCameraShakeLocal> shake = m_CameraShake;
    shake->set_enabled(true);
    shake->Shake(false);
    shake->SetEndCameraShakeAction(m_KeptDelegates.Of<System::Action>(this, "SetOriginPosition"));
}

// Writes a fixed zero, not a remembered position, so the shaken transform has to rest at its
// parent's origin; any other resting place would be lost after the first shake.
void BackGroundPanelManager::SetOriginPosition()
{
    brask::Ref<KestoEngine::Transform>(brask::Ref<CCameraShakeLocal>(m_CameraShake)->get_transform())
        ->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, 0.0f));
}

void BackGroundPanelManager::Register(brask::ClassBuilder<BackGroundPanelManager>& c)
{
    using Self = BackGroundPanelManager;
    // The strings are the names by which ActionOf and the kept delegate find their methods, so
    // renaming a bound method means changing those callers too.
    c.Name("", "BackGroundPanelManager")
        .Constructor(&Self::Ctor)
        .Field("ParentBackGround", &Self::ParentBackGround)
        .Field("ListTwPosBackGround", &Self::ListTwPosBackGround)
        .Field("TwScaleBackGround", &Self::TwScaleBackGround)
        .Field("m_BackGroundTwPos", &Self::m_BackGroundTwPos)
        .Field("m_BackGroundTwScale", &Self::m_BackGroundTwScale)
        .Field("m_BGLeft", &Self::m_BGLeft)
        .Field("m_BGRight", &Self::m_BGRight)
        .Field("m_CameraShake", &Self::m_CameraShake)
        .Field("ar_GroundPos", &Self::ar_GroundPos)
        .Field("ar_GroundScale", &Self::ar_GroundScale)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("LineMoveBackGround", &Self::LineMoveBackGround)
        .Method("EnableCameraShake", &Self::EnableCameraShake)
        .Method("SetOriginPosition", &Self::SetOriginPosition)
        .Method("EnableTweenScale", &Self::EnableTweenScale)
        .Method("EndListTweenBackGround", &Self::EndListTweenBackGround)
        .Method("EndGroundMove", &Self::EndGroundMove)
        .Method("SetZoomInGroundPosAndScale", &Self::SetZoomInGroundPosAndScale);
}
} // namespace game
