#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"

#include "game/core/Util.h" // eRewardType
#include "game/messages/Messages.gen.h"
#include "game/player/CashPriceManager.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "game/ui-widgets/boxes/RewardData.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using brask::String;
using KestoEngine::Transform;

Transform* ChildOf(Transform* parent, const char* name)
{
    return parent != nullptr ? parent->Find(String::New(name)) : nullptr;
}

// The slot's "NONE" child: its open button shown or hidden, its icon the sprite at that alpha.
void ShowUnopened(Transform* slot, bool openable, const char* sprite, float alpha)
{
    brask::Ref<Transform> none = UIUtil::ActivateChildWithName(slot, String::New("NONE"));
    if (none == nullptr)
        return;
    if (brask::Ref<Transform> button = ChildOf(none.Get(), "OpenBtn"); button != nullptr)
        brask::Ref<KestoEngine::GameObject>(button->get_gameObject())->SetActive(openable);
    brask::Ref<Transform> iconAt = ChildOf(none.Get(), "RewardIcon");
    if (iconAt == nullptr)
        return;
    brask::Ref<zunda::UISprite> icon =
        brask::Ref<KestoEngine::GameObject>(iconAt->get_gameObject())->GetComponent<zunda::UISprite>();
    if (icon == nullptr)
        return;
    icon->set_spriteName(String::New(sprite));
    icon->set_alpha(alpha);
}

double LocalNowSeconds()
{
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
}
} // namespace

void MsgBoxOpenGiftBoxBehaviour::Ctor()
{
    m_RewardObjList = Objects::New();
}

void MsgBoxOpenGiftBoxBehaviour::Open()
{
    boxes::SetShown(this, true);
    LoadInfo();
}

void MsgBoxOpenGiftBoxBehaviour::LoadInfo()
{
    if (!boxes::IsShown(this) || m_RewardObjList == nullptr)
        return;
    const CashPriceManager& shop = CashPriceManager::Instance();
    const auto& history = shop.GiftBoxHistory();
    const bool cooled = shop.GiftBoxCooldownTm <= LocalNowSeconds();
    bool afterNext = false;
    for (int32_t i = 0; i < m_RewardObjList->get_Count(); ++i)
    {
        brask::Ref<KestoEngine::GameObject> slot = m_RewardObjList->get_Item(i);
        if (slot == nullptr)
            continue;
        Transform* t = slot->get_transform();
        if (afterNext)
        {
            ShowUnopened(t, false, c_LaterGiftSprite, 0.5f);
            continue;
        }
        if (static_cast<size_t>(i) == history.size())
        {
            ShowUnopened(t, cooled, c_NextGiftSprite, 1.0f);
            afterNext = true;
            continue;
        }
        if (static_cast<size_t>(i) > history.size())
            continue;
        const auto type = static_cast<eRewardType>(history[i].type);
        // A kind child or a label missing leaves the slot as it was.
        brask::Ref<Transform> kindAt = ChildOf(t, RewardListItem::KindName(type));
        if (kindAt == nullptr || ChildOf(kindAt.Get(), "RewardLabel") == nullptr)
            continue;
        brask::Ref<Transform> kind = UIUtil::ActivateChildWithName(t, String::New(RewardListItem::KindName(type)));
        brask::Ref<RewardData> data = RewardData::New(type, history[i].value);
        MsgBoxYN_BuyBeginnerPackage::FillRewardKind(kind.Get(), data.Get(), true);
    }
}

void MsgBoxOpenGiftBoxBehaviour::OnClickOpenBtn()
{
    ServerLink::ReqSendMsg(CS_UseGiftBox::New(), false);
}

void MsgBoxOpenGiftBoxBehaviour::OnClickCloseBtn()
{
    boxes::SetShown(this, false);
}

void MsgBoxOpenGiftBoxBehaviour::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void MsgBoxOpenGiftBoxBehaviour::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxOpenGiftBoxBehaviour::Register(brask::ClassBuilder<MsgBoxOpenGiftBoxBehaviour>& c)
{
    using Self = MsgBoxOpenGiftBoxBehaviour;
    c.Name("", "MsgBoxOpenGiftBoxBehaviour")
        .Field("m_RewardObjList", &Self::m_RewardObjList)
        .Constructor(&Self::Ctor)
        .Method("Open", &Self::Open)
        .Method("LoadInfo", &Self::LoadInfo)
        .Method("OnClickOpenBtn", &Self::OnClickOpenBtn, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxOpenGiftBoxBehaviourClasses()
{
    brask::ClassOf<MsgBoxOpenGiftBoxBehaviour>();
}
} // namespace game
