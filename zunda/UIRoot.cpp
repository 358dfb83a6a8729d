#include "zunda/UIRoot.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/rendering/Graphics.h"
#include "zunda/UIOrthoCamera.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(zunda::UIRoot::Scaling)
{
    c.Name("", "Scaling").EnumOf<int32_t>();
}

namespace zunda
{
brask::Ref<UIRoot::RootList> UIRoot::mRoots;

void UIRoot::Ctor()
{
    scalingStyle = Scaling::FixedSize;
    manualHeight = 720;
    minimumHeight = 320;
    maximumHeight = 1536;
}

UIRoot::RootList* UIRoot::get_list()
{
    if (mRoots == nullptr)
        mRoots = RootList::New();
    return mRoots.Get();
}

void UIRoot::ResetForTests()
{
    mRoots = nullptr;
}

float UIRoot::get_HeightRate()
{
    if (!IsFixedRatio16_9)
        m_HeightRate = 1.0f;
    else
        m_HeightRate = static_cast<float>(KestoEngine::Screen::get_width()) * 0.0625f * 9.0f /
                       static_cast<float>(KestoEngine::Screen::get_height());
    return m_HeightRate;
}

int32_t UIRoot::get_activeHeight()
{
    int32_t height = KestoEngine::Screen::get_height();
    if (height < 2)
        height = 2;
    if (scalingStyle == Scaling::FixedSize || scalingStyle == Scaling::FixedSizeOnMobiles)
        return manualHeight;
    if (height < minimumHeight)
        return minimumHeight;
    if (height > maximumHeight)
        return maximumHeight;
    return height;
}

float UIRoot::get_pixelSizeAdjustment()
{
    return GetPixelSizeAdjustment(KestoEngine::Screen::get_height());
}

float UIRoot::GetPixelSizeAdjustment(int32_t height)
{
    if (height < 2)
        height = 2;
    const float h = static_cast<float>(height);
    if (scalingStyle == Scaling::FixedSize || scalingStyle == Scaling::FixedSizeOnMobiles)
        return static_cast<float>(manualHeight) / h;
    if (height < minimumHeight)
        return static_cast<float>(minimumHeight) / h;
    if (height > maximumHeight)
        return static_cast<float>(maximumHeight) / h;
    return 1.0f;
}

float UIRoot::GetPixelSizeAdjustment(KestoEngine::GameObject* go)
{
    UIRoot* root = ZundaTools::FindInParents<UIRoot>(go);
    return root != nullptr ? root->get_pixelSizeAdjustment() : 1.0f;
}

void UIRoot::Broadcast(brask::String* funcName)
{
    RootList* roots = get_list();
    for (int32_t i = 0; i < roots->get_Count(); ++i)
    {
        UIRoot* root = roots->get_Item(i).Get();
        if (brask::IsAlive(root))
            root->BroadcastMessage(funcName, KestoEngine::SendMessageOptions::DontRequireReceiver);
    }
}

void UIRoot::Broadcast(brask::String* funcName, brask::Object* param)
{
    if (param == nullptr)
    {
        KestoEngine::Debug::LogError(
            brask::String::New("SendMessage is bugged when you try to pass 'null' in the parameter field. It behaves "
                               "as if no parameter was specified."));
        return;
    }
    RootList* roots = get_list();
    for (int32_t i = 0; i < roots->get_Count(); ++i)
    {
        UIRoot* root = roots->get_Item(i).Get();
        if (brask::IsAlive(root))
            root->BroadcastMessage(funcName, param, KestoEngine::SendMessageOptions::DontRequireReceiver);
    }
}

void UIRoot::Awake()
{
    mTrans = get_transform();
    get_list()->Add(this);
    if (automatic)
    {
        scalingStyle = Scaling::PixelPerfect;
        automatic = false;
    }
}

void UIRoot::OnDestroy()
{
    get_list()->Remove(this);
}

void UIRoot::Start()
{
    UIOrthoCamera* oc = GetComponentInChildren<UIOrthoCamera>();
    if (oc == nullptr)
        return;
    KestoEngine::Debug::LogWarning(
        brask::String::New("UIRoot should not be active at the same time as UIOrthoCamera. Disabling UIOrthoCamera."),
        oc);
    KestoEngine::Camera* cam = oc->get_gameObject()->GetComponent<KestoEngine::Camera>();
    oc->set_enabled(false);
    if (cam != nullptr)
        cam->set_orthographicSize(1.0f);
}

void UIRoot::Update()
{
    if (mTrans == nullptr)
        return;
    const float height = static_cast<float>(get_activeHeight());
    if (height > 0.0f)
    {
        const float s = 2.0f * get_HeightRate() / height;
        if (KestoEngine::Transform::GetAnyChangeStamp() == mScaleCheckedAt && s == mScaleChecked)
            return;
        const KestoEngine::Vector3 ls = mTrans->get_localScale();
        if (ls.x != s || ls.y != s || ls.z != s)
            mTrans->set_localScale(KestoEngine::Vector3(s, s, s));
        mScaleChecked = s;
        mScaleCheckedAt = KestoEngine::Transform::GetAnyChangeStamp();
    }
}

void UIRoot::Register(brask::ClassBuilder<UIRoot>& c)
{
    using Self = UIRoot;
    c.Name("", "UIRoot")
        .StaticField("mRoots", &UIRoot::mRoots, BRASK_FIELD_PRIVATE)
        .Field("scalingStyle", &Self::scalingStyle)
        .Field("IsFixedRatio16_9", &Self::IsFixedRatio16_9)
        .Field("m_HeightRate", &Self::m_HeightRate, BRASK_FIELD_PRIVATE)
        .Field("automatic", &Self::automatic)
        .Field("manualHeight", &Self::manualHeight)
        .Field("minimumHeight", &Self::minimumHeight)
        .Field("maximumHeight", &Self::maximumHeight)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_list", &Self::get_list)
        .Method("get_HeightRate", &Self::get_HeightRate)
        .Method("get_Scale", &Self::get_Scale)
        .Method("get_activeHeight", &Self::get_activeHeight)
        .Method("get_pixelSizeAdjustment", &Self::get_pixelSizeAdjustment)
        .Method("GetPixelSizeAdjustment", brask::Overload<float(int32_t)>(&Self::GetPixelSizeAdjustment))
        .Method("GetPixelSizeAdjustment",
                brask::Overload<float(KestoEngine::GameObject*)>(&Self::GetPixelSizeAdjustment))
        .Method("Broadcast", brask::Overload<void(brask::String*)>(&Self::Broadcast))
        .Method("Broadcast", brask::Overload<void(brask::String*, brask::Object*)>(&Self::Broadcast))
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIRootClasses()
{
    brask::ClassOf<UIRoot>();
}
} // namespace zunda
