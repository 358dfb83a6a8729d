#include "zunda/UIPopupList.h"

#include <algorithm>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/services/Application.h"
#include "stand-ins/brask/BraskApi.h"
#include "zunda/Localization.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICamera.h"
#include "zunda/UIEventListener.h"
#include "zunda/UIFont.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"
#include "zunda/ZundaStrings.h"

BRASK_ENUM_REGISTER(zunda::UIPopupList::Position)
{
    c.Name("", "UIPopupList+Position").EnumOf<int32_t>();
}

namespace zunda
{
using KestoEngine::Color;
using KestoEngine::Vector3;
using KestoEngine::Vector4;

namespace
{
// The highlight glides to a newly hovered item over this many seconds.
constexpr float kHighlightSeconds = 0.1f;

} // namespace

brask::Ref<UIPopupList> UIPopupList::current;

void UIPopupList::OnSelectionChange::Invoke(brask::String* item)
{
    void* args[] = {item};
    DynamicInvoke(args);
}

UIPopupList::OnSelectionChange* UIPopupList::OnSelectionChange::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnSelectionChange*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void UIPopupList::Ctor()
{
    items = StringList::New();
    padding = KestoEngine::Vector2(4.0f, 4.0f);
    textScale = 1.0f;
    textColor = Color::white();
    backgroundColor = Color::white();
    highlightColor = Color(152.0f / 255.0f, 1.0f, 51.0f / 255.0f, 1.0f);
    isAnimated = true;
    functionName = Text("OnSelectionChange");
    mLabelList = LabelList::New();
}

bool UIPopupList::get_isOpen()
{
    return mChild != nullptr;
}

void UIPopupList::set_selection(brask::String* value)
{
    if (brask::String::Equal(mSelectedItem.Get(), value))
        return;
    mSelectedItem = value;
    if (textLabel != nullptr)
        textLabel->set_text(isLocalized ? Localization::Localize(value) : value);
    current = this;
    if (onSelectionChange != nullptr)
        onSelectionChange->Invoke(mSelectedItem.Get());
    if (eventReceiver != nullptr && functionName != nullptr && functionName->Length() > 0 &&
        KestoEngine::Application::get_isPlaying())
        eventReceiver->SendMessage(functionName.Get(), mSelectedItem.Get(),
                                   KestoEngine::SendMessageOptions::DontRequireReceiver);
    current = nullptr;
    // Without a label nothing shows the choice, so every choice is reported, a repeated one too.
    if (textLabel == nullptr)
        mSelectedItem = nullptr;
}

bool UIPopupList::get_handleEvents()
{
    UIButtonKeys* keys = GetComponent<UIButtonKeys>();
    return !brask::IsAlive(keys) || !keys->get_enabled();
}

void UIPopupList::set_handleEvents(bool value)
{
    if (UIButtonKeys* keys = GetComponent<UIButtonKeys>(); brask::IsAlive(keys))
        keys->set_enabled(!value);
}

void UIPopupList::Start()
{
    if (textLabel == nullptr)
        return;
    if (mSelectedItem == nullptr)
    {
        if (items->get_Count() > 0)
            set_selection(items->get_Item(0).Get());
        return;
    }
    // A choice written before start is shown and reported again.
    brask::String* s = mSelectedItem.Get();
    mSelectedItem = nullptr;
    set_selection(s);
}

void UIPopupList::OnLocalize(Localization* loc)
{
    if (isLocalized && textLabel != nullptr)
        textLabel->set_text(loc->Get(mSelectedItem.Get()));
}

void UIPopupList::Highlight(UILabel* lbl, bool instant)
{
    if (mHighlight == nullptr)
        return;
    // A label still sliding in takes no highlight.
    if (TweenPosition* tp = lbl->GetComponent<TweenPosition>(); brask::IsAlive(tp) && tp->get_enabled())
        return;
    mHighlightedLabel = lbl;
    UIAtlas::Sprite* sp = mHighlight->GetAtlasSprite();
    if (sp == nullptr)
        return;
    const float offsetX = sp->inner.xMin() - sp->outer.xMin();
    const float offsetY = sp->inner.yMin() - sp->outer.yMin();
    const Vector3 pos = lbl->get_cachedTransform()->get_localPosition() + Vector3(-offsetX, offsetY, 1.0f);
    if (instant || !isAnimated)
        mHighlight->get_cachedTransform()->set_localPosition(pos);
    else
        TweenPosition::Begin(mHighlight->get_gameObject(), kHighlightSeconds, pos)->method = UITweener::Method::EaseOut;
}

void UIPopupList::Select(UILabel* lbl, bool instant)
{
    Highlight(lbl, instant);
    UIEventListener* listener = lbl->GetComponent<UIEventListener>();
    brask::Object* parameter = brask::IsAlive(listener) ? listener->parameter.Get() : nullptr;
    set_selection(parameter != nullptr &&
                          brask_class_is_subclass_of(parameter->GetClass(), brask::ClassOf<brask::String>(), false)
                      ? static_cast<brask::String*>(parameter)
                      : nullptr);
    brask::Array<brask::Ref<UIButtonSound>>* sounds = get_gameObject()->GetComponents<UIButtonSound>();
    for (uintptr_t i = 0; sounds != nullptr && i < sounds->Length(); ++i)
    {
        UIButtonSound* snd = sounds->Data()[i].Get();
        if (snd->trigger == UIButtonSound::Trigger::OnClick)
            ZundaTools::PlaySound(snd->audioClip.Get(), snd->volume, 1.0f);
    }
}

void UIPopupList::OnItemHover(GameObject* go, bool isOver)
{
    if (isOver)
        if (UILabel* lbl = go->GetComponent<UILabel>(); brask::IsAlive(lbl))
            Highlight(lbl, false);
}

void UIPopupList::OnItemPress(GameObject* go, bool isPressed)
{
    if (isPressed)
        if (UILabel* lbl = go->GetComponent<UILabel>(); brask::IsAlive(lbl))
            Select(lbl, true);
}

void UIPopupList::OnKey(KestoEngine::KeyCode key)
{
    if (!get_enabled() || !get_gameObject()->get_activeInHierarchy() || !get_handleEvents())
        return;
    int32_t index = -1;
    for (int32_t i = 0; i < mLabelList->get_Count(); ++i)
        if (mLabelList->get_Item(i) == mHighlightedLabel)
        {
            index = i;
            break;
        }
    if (key == KestoEngine::KeyCode::UpArrow)
    {
        if (index > 0)
            Select(mLabelList->get_Item(index - 1).Get(), false);
    }
    else if (key == KestoEngine::KeyCode::DownArrow)
    {
        if (index + 1 < mLabelList->get_Count())
            Select(mLabelList->get_Item(index + 1).Get(), false);
    }
    else if (key == KestoEngine::KeyCode::Escape)
        OnSelect(false);
}

void UIPopupList::OnSelect(bool isSelected)
{
    if (isSelected || mChild == nullptr)
        return;
    mLabelList->Clear();
    set_handleEvents(false);
    if (isAnimated)
    {
        brask::Array<brask::Ref<UIWidget>>* widgets = mChild->GetComponentsInChildren<UIWidget>(false);
        for (uintptr_t i = 0; i < widgets->Length(); ++i)
        {
            UIWidget* w = widgets->Data()[i].Get();
            Color c = w->get_color();
            c.a = 0.0f;
            TweenColor::Begin(w->get_gameObject(), animSpeed, c)->method = UITweener::Method::EaseOut;
        }
        brask::Array<brask::Ref<KestoEngine::Collider>>* cols =
            mChild->GetComponentsInChildren<KestoEngine::Collider>(false);
        for (uintptr_t i = 0; i < cols->Length(); ++i)
            cols->Data()[i]->set_enabled(false);
        KestoEngine::Object::Destroy(mChild.Get(), animSpeed);
    }
    else
        KestoEngine::Object::Destroy(mChild.Get());
    mBackground = nullptr;
    mHighlight = nullptr;
    mChild = nullptr;
}

void UIPopupList::AnimateColor(UIWidget* widget)
{
    const Color c = widget->get_color();
    widget->set_color(Color(c.r, c.g, c.b, 0.0f));
    TweenColor::Begin(widget->get_gameObject(), animSpeed, c)->method = UITweener::Method::EaseOut;
}

void UIPopupList::AnimatePosition(UIWidget* widget, bool placeAbove, float bottom)
{
    KestoEngine::Transform* t = widget->get_cachedTransform();
    const Vector3 target = t->get_localPosition();
    t->set_localPosition(Vector3(target.x, placeAbove ? bottom : 0.0f, target.z));
    TweenPosition::Begin(widget->get_gameObject(), animSpeed, target)->method = UITweener::Method::EaseOut;
}

void UIPopupList::AnimateScale(UIWidget* widget, bool placeAbove, float bottom)
{
    (void)bottom;
    KestoEngine::Transform* t = widget->get_cachedTransform();
    const float minSize = static_cast<float>(font->get_size()) * textScale + mBgBorder * 2.0f;
    const Vector3 scale = t->get_localScale();
    t->set_localScale(Vector3(scale.x, minSize, scale.z));
    TweenScale::Begin(widget->get_gameObject(), animSpeed, scale)->method = UITweener::Method::EaseOut;
    if (placeAbove)
    {
        // The background grows upwards.
        const Vector3 pos = t->get_localPosition();
        t->set_localPosition(Vector3(pos.x, pos.y - scale.y + minSize, pos.z));
        TweenPosition::Begin(widget->get_gameObject(), animSpeed, pos)->method = UITweener::Method::EaseOut;
    }
}

void UIPopupList::Animate(UIWidget* widget, bool placeAbove, float bottom)
{
    AnimateColor(widget);
    AnimatePosition(widget, placeAbove, bottom);
}

void UIPopupList::OnClick()
{
    if (mChild == nullptr && atlas != nullptr && font != nullptr && items->get_Count() > 0)
        Open();
    else
        OnSelect(false);
}

void UIPopupList::Open()
{
    mLabelList->Clear();
    set_handleEvents(true);
    if (mPanel == nullptr)
        mPanel = UIPanel::Find(get_transform(), true);
    KestoEngine::Transform* myTrans = get_transform();
    const KestoEngine::Bounds b = ZundaMath::CalculateRelativeWidgetBounds(myTrans->get_parent(), myTrans);

    mChild = GameObject::New(Text("Drop-down List"));
    mChild->set_layer(get_gameObject()->get_layer());
    KestoEngine::Transform* t = mChild->get_transform();
    t->set_parent(myTrans->get_parent());
    t->set_localPosition(b.min());
    t->set_localRotation(KestoEngine::Quaternion::identity());
    t->set_localScale(Vector3::one());

    mBackground = ZundaTools::AddSprite(mChild.Get(), atlas.Get(), backgroundSprite.Get());
    mBackground->set_pivot(UIWidget::Pivot::TopLeft);
    mBackground->set_depth(ZundaTools::CalculateNextDepth(mPanel->get_gameObject()));
    mBackground->set_color(backgroundColor);
    const Vector4 bg = mBackground->get_border();
    mBgBorder = bg.y;
    mBackground->get_cachedTransform()->set_localPosition(Vector3(0.0f, bg.y, 0.0f));

    mHighlight = ZundaTools::AddSprite(mChild.Get(), atlas.Get(), highlightSprite.Get());
    mHighlight->set_pivot(UIWidget::Pivot::TopLeft);
    mHighlight->set_color(highlightColor);
    // Without the highlight's picture the list stays open with its two sprites and no items.
    UIAtlas::Sprite* hlsp = mHighlight->GetAtlasSprite();
    if (hlsp == nullptr)
        return;

    const float hlspHeight = hlsp->inner.yMin() - hlsp->outer.yMin();
    const float fs = static_cast<float>(font->get_size()) * font->get_pixelSize() * textScale;
    const float inset = bg.x + padding.x;
    float x = 0.0f;
    float y = -padding.y;
    for (int32_t i = 0; i < items->get_Count(); ++i)
    {
        brask::String* s = items->get_Item(i).Get();
        UILabel* lbl = ZundaTools::AddWidget<UILabel>(mChild.Get());
        lbl->set_pivot(UIWidget::Pivot::TopLeft);
        lbl->set_font(font.Get());
        lbl->set_text(isLocalized && Localization::get_instance() != nullptr ? Localization::get_instance()->Get(s)
                                                                             : s);
        lbl->set_color(textColor);
        KestoEngine::Transform* lt = lbl->get_cachedTransform();
        lt->set_localPosition(Vector3(inset, y, -1.0f));
        lbl->MakePixelPerfect();
        if (textScale != 1.0f)
            lt->set_localScale(lt->get_localScale() * textScale);
        y -= fs;
        y -= padding.y;
        x = std::max(x, lbl->get_relativeSize().x * fs);

        UIEventListener* listener = UIEventListener::Get(lbl->get_gameObject());
        listener->onHover = UIEventListener::Handler<UIEventListener::BoolDelegate>(this, "OnItemHover", 2);
        listener->onPress = UIEventListener::Handler<UIEventListener::BoolDelegate>(this, "OnItemPress", 2);
        listener->parameter = s;
        if (brask::String::Equal(s, mSelectedItem.Get()))
            Highlight(lbl, true);
        mLabelList->Add(lbl);
    }
    // The list is at least as wide as the popup's own widgets.
    x = std::max(x, b.size().x - inset * 2.0f);
    for (int32_t i = 0; i < mLabelList->get_Count(); ++i)
    {
        // Each item is clickable over the whole width of the list and its padding.
        KestoEngine::BoxCollider* bc = ZundaTools::AddWidgetCollider(mLabelList->get_Item(i)->get_gameObject());
        const Vector3 centre = bc->get_center();
        bc->set_center(Vector3(x * 0.5f / fs, -0.5f, centre.z));
        bc->set_size(Vector3(x / fs, (fs + padding.y) / fs, 1.0f));
    }
    x += inset * 2.0f;
    y -= bg.y;
    mBackground->get_cachedTransform()->set_localScale(Vector3(x, -y + bg.y, 1.0f));
    mHighlight->get_cachedTransform()->set_localScale(
        Vector3(x - inset * 2.0f + (hlsp->inner.xMin() - hlsp->outer.xMin()) * 2.0f, fs + hlspHeight * 2.0f, 1.0f));

    bool placeAbove = position == Position::Above;
    if (position == Position::Auto)
    {
        UICamera* cam = UICamera::FindCameraForLayer(get_gameObject()->get_layer());
        if (brask::IsAlive(cam))
            placeAbove = cam->get_cachedCamera()->WorldToViewportPoint(myTrans->get_position()).y < 0.5f;
    }
    if (isAnimated)
    {
        const float bottom = y + fs;
        Animate(mHighlight.Get(), placeAbove, bottom);
        for (int32_t i = 0; i < mLabelList->get_Count(); ++i)
            Animate(mLabelList->get_Item(i).Get(), placeAbove, bottom);
        AnimateColor(mBackground.Get());
        AnimateScale(mBackground.Get(), placeAbove, bottom);
    }
    if (placeAbove)
        t->set_localPosition(Vector3(b.min().x, b.max().y - y - bg.y, b.min().z));
}

void UIPopupList::OnSelectionChange::Register(brask::ClassBuilder<OnSelectionChange>& c)
{
    c.Name("", "UIPopupList+OnSelectionChange").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnSelectionChange::Invoke);
}

void UIPopupList::Register(brask::ClassBuilder<UIPopupList>& c)
{
    using Self = UIPopupList;
    c.Name("", "UIPopupList")
        .Field("atlas", &Self::atlas)
        .Field("font", &Self::font)
        .Field("textLabel", &Self::textLabel)
        .Field("backgroundSprite", &Self::backgroundSprite)
        .Field("highlightSprite", &Self::highlightSprite)
        .Field("position", &Self::position)
        .Field("items", &Self::items)
        .Field("padding", &Self::padding)
        .Field("textScale", &Self::textScale)
        .Field("textColor", &Self::textColor)
        .Field("backgroundColor", &Self::backgroundColor)
        .Field("highlightColor", &Self::highlightColor)
        .Field("isAnimated", &Self::isAnimated)
        .Field("isLocalized", &Self::isLocalized)
        .Field("eventReceiver", &Self::eventReceiver)
        .Field("functionName", &Self::functionName)
        .Field("onSelectionChange", &Self::onSelectionChange)
        .Field("mSelectedItem", &Self::mSelectedItem, BRASK_FIELD_PRIVATE)
        .Field("mPanel", &Self::mPanel, BRASK_FIELD_PRIVATE)
        .Field("mChild", &Self::mChild, BRASK_FIELD_PRIVATE)
        .Field("mBackground", &Self::mBackground, BRASK_FIELD_PRIVATE)
        .Field("mHighlight", &Self::mHighlight, BRASK_FIELD_PRIVATE)
        .Field("mHighlightedLabel", &Self::mHighlightedLabel, BRASK_FIELD_PRIVATE)
        .Field("mLabelList", &Self::mLabelList, BRASK_FIELD_PRIVATE)
        .Field("mBgBorder", &Self::mBgBorder, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_isOpen", &Self::get_isOpen)
        .Method("get_selection", &Self::get_selection)
        .Method("set_selection", &Self::set_selection)
        .Method("get_handleEvents", &Self::get_handleEvents)
        .Method("set_handleEvents", &Self::set_handleEvents)
        .Method("Start", &Self::Start)
        .Method("OnLocalize", &Self::OnLocalize)
        .Method("OnItemHover", &Self::OnItemHover)
        .Method("OnItemPress", &Self::OnItemPress)
        .Method("OnKey", &Self::OnKey)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnClick", &Self::OnClick)
        .Method("Highlight", &Self::Highlight)
        .Method("Select", &Self::Select)
        .Method("AnimateColor", &Self::AnimateColor)
        .Method("AnimatePosition", &Self::AnimatePosition)
        .Method("AnimateScale", &Self::AnimateScale)
        .Method("Animate", &Self::Animate);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIPopupListClasses()
{
    brask::ClassOf<UIPopupList>();
}
} // namespace zunda
