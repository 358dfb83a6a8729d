/*
 * Moves a sprite to the pointer on every Update and lets other code change its picture through the
 * static Set and Clear. Awake puts the component in mInstance, which both static calls work on;
 * Start then finds the sprite and saves its original atlas and sprite name, which Clear brings
 * back. Until Start has found a sprite, Set does nothing.
 */
#include "zunda/examples/UICursor.h"

#include <algorithm>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
using KestoEngine::Vector3;

void UICursor::OnDestroy()
{
    // Another cursor may have taken over the instance in its own Awake, and it must stay
    // registered when this one goes.
    if (mInstance.Get() == this)
        mInstance = nullptr;
}

void UICursor::Start()
{
    mTrans = get_transform();
    mSprite = get_gameObject()->GetComponentInChildren<UISprite>();
    if (mSprite != nullptr)
    {
        // Saved before any Set can change the sprite, because Set needs mSprite, which is assigned
        // just above.
        mAtlas = mSprite->get_atlas();
        mSpriteName = mSprite->get_spriteName();
        mSprite->set_depth(100);
    }
    if (uiCamera == nullptr)
        uiCamera = ZundaTools::FindCameraForLayer(get_gameObject()->get_layer());
}

void UICursor::Update()
{
    if (mSprite == nullptr || mSprite->get_atlas() == nullptr || mTrans == nullptr)
        return;
    const Vector3 pointer = KestoEngine::Input::get_mousePosition();
    const float width = static_cast<float>(KestoEngine::Screen::get_width());
    const float height = static_cast<float>(KestoEngine::Screen::get_height());
    if (brask::IsAlive(uiCamera.Get()))
    {
        // Pixels become a share of the screen, limited to 0 to 1 so that the cursor stops at the
        // edge when the pointer leaves the window. On a screen 800 wide, x = 200 gives 0.25 and x
        // = -20 gives 0.
        const Vector3 viewport(std::clamp(pointer.x / width, 0.0f, 1.0f), std::clamp(pointer.y / height, 0.0f, 1.0f),
                               pointer.z);
        mTrans->set_position(uiCamera->ViewportToWorldPoint(viewport));
        if (uiCamera->get_orthographic())
            mTrans->set_localPosition(
                ZundaMath::ApplyHalfPixelOffset(mTrans->get_localPosition(), mTrans->get_localScale()));
    }
    else
    {
        // Without a camera the local origin is taken as the middle of the screen, so x = 200 of
        // 800 becomes -200.
        const Vector3 local(pointer.x - width * 0.5f, pointer.y - height * 0.5f, pointer.z);
        mTrans->set_localPosition(ZundaMath::ApplyHalfPixelOffset(local, mTrans->get_localScale()));
    }
}

void UICursor::Set(UIAtlas* atlas, brask::String* sprite)
{
    UICursor* cursor = mInstance.Get();
    if (cursor == nullptr || cursor->mSprite == nullptr)
        return;
    cursor->mSprite->set_atlas(atlas);
    cursor->mSprite->set_spriteName(sprite);
    // Comes after the atlas and the name because the fitting depends on the sprite now shown.
    // Update then places the cursor at once, with its new scale, and doesn't wait for the next
    // frame.
    cursor->mSprite->MakePixelPerfect();
    cursor->Update();
}

void UICursor::Clear()
{
    if (UICursor* cursor = mInstance.Get())
        Set(cursor->mAtlas.Get(), cursor->mSpriteName.Get());
}

void UICursor::Register(brask::ClassBuilder<UICursor>& c)
{
    c.Name("", "UICursor")
        .Field("uiCamera", &UICursor::uiCamera)
        .Field("mTrans", &UICursor::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mSprite", &UICursor::mSprite, BRASK_FIELD_PRIVATE)
        .Field("mAtlas", &UICursor::mAtlas, BRASK_FIELD_PRIVATE)
        .Field("mSpriteName", &UICursor::mSpriteName, BRASK_FIELD_PRIVATE)
        .Constructor(&UICursor::Ctor)
        .Method("Awake", &UICursor::Awake)
        .Method("OnDestroy", &UICursor::OnDestroy)
        .Method("Start", &UICursor::Start)
        .Method("Update", &UICursor::Update)
        .Method("Set", &UICursor::Set)
        .Method("Clear", &UICursor::Clear);
}
} // namespace zunda
