/*
 * Puts a story scene's characters on stage, then moves, tints, shakes and decorates them as the
 * data rows ask. A row enters at SE_SceneCard::SetData, which picks a card by position or
 * character and calls SetData for a new character or UpdateData for a change to the same one. Both
 * store the row and Pos before running the helpers that read them. StoryEventManager supplies the
 * speaker's id, which decides offsets and darkening, and comes back later for cards whose row
 * waits for the caption. Tweens and animations end in methods bound by their registered names.
 */
#include "game/modes/StoryCardParts.h"

#include <string>

#include "game/core/AssetBundleManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/StoryEventManager.h"
#include "game/modes/StoryPartSupport.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/ScenarioTables.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/ZundaTools.h"

namespace game
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;
using storyparts::As;

namespace
{
using CardPos = eSE_SCENECARD_POS;

// Off-stage points of the slides, whatever the card's position.
const Vector3 kOffLeft(-SP_SceneCard::c_fStartPosX, 0.0f, SP_SceneCard::c_fDepthZ);
const Vector3 kOffRight(SP_SceneCard::c_fStartPosX, 0.0f, SP_SceneCard::c_fDepthZ);

// A side point of the stage at distance x from the centre; the centre for any other position.
Vector3 SidePoint(CardPos ePos, float x)
{
    // x is a distance and is expected to be positive: with 248, LEFT gives (-248, 0, -4), RIGHT
    // gives (248, 0, -4) and CENTER ignores it.
    switch (ePos)
    {
        case CardPos::LEFT: return Vector3(-x, 0.0f, SP_SceneCard::c_fDepthZ);
        case CardPos::RIGHT: return Vector3(x, 0.0f, SP_SceneCard::c_fDepthZ);
        default: return Vector3(0.0f, 0.0f, SP_SceneCard::c_fDepthZ);
    }
}

// The name of an effect's children under the card's effect holders.
const char* EffectName(eSE_SCENECARD_EFFECT e)
{
    // SetEffect looks the children up by these strings, so they must equal the child names under
    // the holders. NONE and out-of-range values share "NONE".
    switch (e)
    {
        case eSE_SCENECARD_EFFECT::HIT1: return "HIT1";
        case eSE_SCENECARD_EFFECT::HIT2: return "HIT2";
        case eSE_SCENECARD_EFFECT::CHAOS: return "CHAOS";
        case eSE_SCENECARD_EFFECT::SWEAT: return "SWEAT";
        case eSE_SCENECARD_EFFECT::HEART: return "HEART";
        case eSE_SCENECARD_EFFECT::NOTE: return "NOTE";
        default: return "NONE";
    }
}

// The bubble prefab of an emotion effect; null for the others.
const char* BubblePrefab(eSE_SCENECARD_EFFECT e)
{
    // Null tells SetEffect to stop before it loads anything, so NONE and the two hits have to stay
    // out of this switch.
    switch (e)
    {
        case eSE_SCENECARD_EFFECT::CHAOS: return Effect_Chaos::c_strPrefab;
        case eSE_SCENECARD_EFFECT::SWEAT: return Effect_Sweat::c_strPrefab;
        case eSE_SCENECARD_EFFECT::HEART: return Effect_Heart::c_strPrefab;
        case eSE_SCENECARD_EFFECT::NOTE: return Effect_Note::c_strPrefab;
        default: return nullptr;
    }
}

// The alive test filters out references to things that are already gone, so a caller may pass an
// object that could have ended by another route.
void DestroyObject(KestoEngine::Object* o)
{
    if (brask::IsAlive(o))
        KestoEngine::Object::Destroy(o);
}

// Switches off the children and leaves the holder itself active, so that a later SetEffect can
// show one of them again.
void DeactivateChildren(Transform* parent)
{
    if (!brask::IsAlive(parent))
        return;
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
        parent->GetChild(i)->get_gameObject()->SetActive(false);
}

// A shake of constant strength on the holder, removed when it ends.
void ShakeHolder(Transform* holder, float pos, float rot, float time, float tick)
{
    if (!brask::IsAlive(holder))
        return;
    // A new component is added per call, so a running SHAKE2 and the shake of a hit can sit on the
    // same holder side by side.
    holder->get_gameObject()->AddComponent<CCameraShake2>()->StartShake(pos, rot, time, tick, true);
}

// Null stands both for a missing row and for an id without a character; callers must test for it.
Character* CharacterOf(SceneCard* row)
{
    return row != nullptr ? DBManager::get_Instance()->GetCharacter(row->get_ID()) : nullptr;
}
} // namespace

// ---- SP_SceneCard

void SP_SceneCard::Ctor()
{
    // Neutral values until SetData reads the row. IsCaptionSceneCard starts as false and is first
    // worked out by FixedUpdate, about 0.2 seconds into the card's life.
    m_fLocalTime = 0.0f;
    Pos = eSE_SCENECARD_POS::LEFT;
    ShowTime = 0;
    IsCaptionSceneCard = false;
    IsNewSceneCard = false;
}

// LEFT gives x -248 and RIGHT gives 248. SetFxAndPosition and UpdateFxAndPosition add
// GetRevisionPos to this, which moves a card outward while another one speaks.
Vector3 SP_SceneCard::GetEndPosition(eSE_SCENECARD_POS ePos)
{
    return SidePoint(ePos, c_fEndPosX);
}

// Uses 400 where GetEndPosition uses 248, so a card that makes room at the centre ends further out
// than one that changes sides.
Vector3 SP_SceneCard::GetEndPosition2(eSE_SCENECARD_POS ePos)
{
    return SidePoint(ePos, c_fEndPosX2);
}

// 278 lies 30 units further out than the 248 of GetEndPosition; that difference is the step
// SetCurrentCaptionSceneCard makes.
Vector3 SP_SceneCard::GetDisablePosition(eSE_SCENECARD_POS ePos)
{
    return SidePoint(ePos, c_fDisableEndPosX);
}

// Compares the speaker with the stored row, so m_SceneCardData must be current before the call.
// The speaker and the centre card get no offset; for the others the sign points away from the
// centre.
Vector3 SP_SceneCard::GetRevisionPos(eSE_SCENECARD_POS ePos)
{
    const bool speaking = m_SceneCardData != nullptr &&
                          StoryEventManager::get_Instance()->GetCurrentCaptionCardID() == m_SceneCardData->get_ID();
    if (speaking || (ePos != CardPos::LEFT && ePos != CardPos::RIGHT))
        return Vector3(0.0f, 0.0f, 0.0f);
    const float x = StoryEventManager::c_fCaptionCardRevisionX;
    return Vector3(ePos == CardPos::LEFT ? -x : x, 0.0f, 0.0f);
}

const char* SP_SceneCard::PrefabOf(int32_t position)
{
    switch (static_cast<CardPos>(position))
    {
        case CardPos::RIGHT: return c_strPrefabRight;
        case CardPos::CENTER: return c_strPrefabCenter;
        default: return c_strPrefabLeft;
    }
}

// Works from the stored row, so m_SceneCardData has to be set first. Gives null when the character
// cannot be found.
brask::String* SP_SceneCard::CardImageName()
{
    Character* character = CharacterOf(m_SceneCardData.Get());
    return character != nullptr ? ResourceManager::get_Instance()->GetCardImageCSName(character, 0, 0) : nullptr;
}

// Runs for a new object and also when SE_SceneCard hands a standing card to another character.
// IsNewSceneCard marks that the whole row has been applied, so a waiting card later needs just to
// be switched on.
void SP_SceneCard::SetData(brask::Object* data)
{
    m_transform = get_transform();
    m_SceneCardData = As<SceneCard>(data);
    IsNewSceneCard = true;
    if (m_SceneCardData == nullptr)
        return;
    Character* character = CharacterOf(m_SceneCardData.Get());
    if (character == nullptr)
    {
        // Without the character there is no picture, frame or name to show: the card stays as
        // its prefab made it.
        KestoEngine::Debug::LogError(
            brask::String::New(("SP_SceneCard: character " + std::to_string(m_SceneCardData->get_ID()) +
                                " has no row; the card is not set")
                                   .c_str()));
        return;
    }
    if (brask::IsAlive(SprCardBG.Get()))
        SprCardBG->set_spriteName(ResourceManager::get_Instance()->GetCardFrameBackSpriteName(
            character->get_Ch_Element(), character->get_Ch_Value(),
            eChPositionExt::IsManager(character->get_Ch_Position()), false));
    // The row passed its null test above, and the helpers from here on rely on that. Pos has to be
    // set before SetEffect, because a bubble is placed by Pos and not by an argument.
    ApplyReverse();
    ShowTime = m_SceneCardData->get_Show();
    Pos = static_cast<eSE_SCENECARD_POS>(m_SceneCardData->get_Position());
    LoadTextureAndColor(CardImageName(), static_cast<eSE_SCENECARD_COLOR>(m_SceneCardData->get_EffColor()));
    SetFxAndPosition(static_cast<eSE_SCENECARD_FX>(m_SceneCardData->get_Fx()), Pos);
    SetShake(static_cast<eSE_SCENECARD_SHAKE>(m_SceneCardData->get_Shake()));
    SetEffect(static_cast<eSE_SCENECARD_EFFECT>(m_SceneCardData->get_Effect()));
    // Shown by the story player once the caption on screen has finished typing.
    if (ShowTime == 1)
        get_gameObject()->SetActive(false);
}

// A waiting row (Show is 1) is stored but not yet applied. The stored row, ShowTime and the
// cleared IsNewSceneCard are what EndActionCaptionTypeWirterEffect needs to repeat the call with
// bForce; until then the card keeps its old picture and place.
void SP_SceneCard::UpdateData(brask::Object* data, bool bForce)
{
    SceneCard* row = As<SceneCard>(data);
    if (row == nullptr)
        return;
    m_SceneCardData = row;
    IsNewSceneCard = false;
    ShowTime = row->get_Show();
    if (ShowTime == 1 && !bForce)
        return;
    ApplyReverse();
    const eSE_SCENECARD_POS position = static_cast<eSE_SCENECARD_POS>(row->get_Position());
    // ChangePosition needs the old Pos to choose its target, so Pos is overwritten after the call.
    // This move starts before UpdateFxAndPosition, whose slide may then give the same object
    // another target.
    if (Pos != position)
    {
        ChangePosition(Pos, position);
        Pos = position;
    }
    LoadTextureAndColor(CardImageName(), static_cast<eSE_SCENECARD_COLOR>(row->get_EffColor()));
    UpdateFxAndPosition(static_cast<eSE_SCENECARD_FX>(row->get_Fx()), position);
    SetShake(static_cast<eSE_SCENECARD_SHAKE>(row->get_Shake()));
    SetEffect(static_cast<eSE_SCENECARD_EFFECT>(row->get_Effect()));
}

// Mirrors through the x scale: a Reverse of 1 gives (-1, 1, 1) and 0 gives (1, 1, 1), which also
// undoes an earlier row's mirroring. The row is read without a test, so callers must have checked
// it.
void SP_SceneCard::ApplyReverse()
{
    if (brask::IsAlive(ParentReverse.Get()))
        ParentReverse->set_localScale(Vector3(m_SceneCardData->get_Reverse() != 0 ? -1.0f : 1.0f, 1.0f, 1.0f));
}

// From CENTER to RIGHT the target is x 400, from LEFT to RIGHT it is 248, and a move to CENTER
// ends at 0 from either side.
void SP_SceneCard::ChangePosition(eSE_SCENECARD_POS ePrevPosition, eSE_SCENECARD_POS eChangePosition)
{
    const Vector3 to =
        ePrevPosition == CardPos::CENTER ? GetEndPosition2(eChangePosition) : GetEndPosition(eChangePosition);
    zunda::TweenPosition::Begin(get_gameObject(), c_fMoveTwPosTime, to)->method = zunda::UITweener::Method::EaseInOut;
}

// The tint goes back to white first, or the grey of an earlier DARK row would remain on a card
// that is used again. The texture is switched off before the load, so the former picture does not
// stand there under the new row.
void SP_SceneCard::LoadTextureAndColor(brask::String* CSFileName, eSE_SCENECARD_COLOR eColor)
{
    zunda::UITexture* texture = TexCardMain.Get();
    if (!brask::IsAlive(texture))
        return;
    texture->set_color(KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    texture->set_enabled(false);
    eASSETSHADER shader = eASSETSHADER::NONE;
    // BLACK and WHITE come from a shader chosen at load time. DARK keeps the plain shader and
    // halves red, green and blue by the tint, with alpha at 1. ALPHA loads exactly as NONE does.
    switch (eColor)
    {
        case eSE_SCENECARD_COLOR::NONE:
        case eSE_SCENECARD_COLOR::ALPHA: break;
        case eSE_SCENECARD_COLOR::BLACK: shader = eASSETSHADER::BLACK; break;
        case eSE_SCENECARD_COLOR::WHITE: shader = eASSETSHADER::WHITE; break;
        case eSE_SCENECARD_COLOR::DARK: texture->set_color(KestoEngine::Color(0.5f, 0.5f, 0.5f, 1.0f)); break;
        default: return; // no such colour: the picture stays empty
    }
    AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
        texture->get_gameObject(), CSFileName, KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), shader);
}

// Begin takes just the target alpha, so the start value is set on the tween it returns. With
// destroyAtEnd the card object goes once the 0.5 seconds are over; without it the card stays on
// stage even at alpha 0.
void SP_SceneCard::Fade(float from, float to, bool destroyAtEnd)
{
    TweenAlphaGroup* fade = TweenAlphaGroup::Begin(get_gameObject(), c_fAlphaTime, to);
    fade->from = from;
    if (destroyAtEnd)
        fade->onFinished = zunda::UITweener::OnFinished::Create(this, "DestroySceneCard");
}

// Places the card at the start point at once and tweens from there. A speaker sliding in from the
// left covers x -680 to -248, which is 432 units in 0.25 seconds.
void SP_SceneCard::Slide(Vector3 from, Vector3 to, bool destroyAtEnd)
{
    get_transform()->set_localPosition(from);
    zunda::TweenPosition* slide = zunda::TweenPosition::Begin(get_gameObject(), c_fMoveTwPosTime, to);
    slide->method = zunda::UITweener::Method::EaseInOut;
    if (destroyAtEnd)
        slide->onFinished = zunda::UITweener::OnFinished::Create(this, "DestroySceneCard");
}

// Serves rows set by SetData. A slide in begins off stage wherever the card was before; a slide
// out begins at the present place and destroys the card on arrival.
void SP_SceneCard::SetFxAndPosition(eSE_SCENECARD_FX eFx, eSE_SCENECARD_POS ePosition)
{
    Transform* t = get_transform();
    // With the offset included, a card that enters while another speaks goes straight to its
    // outward place and needs no second step.
    const Vector3 target = GetEndPosition(ePosition) + GetRevisionPos(ePosition);
    switch (eFx)
    {
        case eSE_SCENECARD_FX::FADEIN:
            t->set_localPosition(target);
            Fade(0.0f, 1.0f, false);
            break;
        case eSE_SCENECARD_FX::FADEOUT:
            // The card stays in place, invisible.
            t->set_localPosition(target);
            Fade(1.0f, 0.0f, false);
            break;
        case eSE_SCENECARD_FX::SLIDEIN_LEFT: Slide(kOffLeft, target, false); break;
        case eSE_SCENECARD_FX::SLIDEOUT_LEFT: Slide(t->get_localPosition(), kOffLeft, true); break;
        case eSE_SCENECARD_FX::SLIDEIN_RIGHT: Slide(kOffRight, target, false); break;
        case eSE_SCENECARD_FX::SLIDEOUT_RIGHT: Slide(t->get_localPosition(), kOffRight, true); break;
        default: t->set_localPosition(target); break;
    }
}

// Serves a character who is already on stage, so a slide in starts from the present place and not
// from off stage. A fade-out destroys the card here, while SetFxAndPosition keeps it invisible.
void SP_SceneCard::UpdateFxAndPosition(eSE_SCENECARD_FX eFx, eSE_SCENECARD_POS ePosition)
{
    const Vector3 here = get_transform()->get_localPosition();
    switch (eFx)
    {
        case eSE_SCENECARD_FX::FADEIN: Fade(0.0f, 1.0f, false); break;
        case eSE_SCENECARD_FX::FADEOUT: Fade(1.0f, 0.0f, true); break;
        case eSE_SCENECARD_FX::SLIDEIN_LEFT:
        case eSE_SCENECARD_FX::SLIDEIN_RIGHT:
            Slide(here, GetEndPosition(ePosition) + GetRevisionPos(ePosition), false);
            break;
        case eSE_SCENECARD_FX::SLIDEOUT_LEFT: Slide(here, kOffLeft, true); break;
        case eSE_SCENECARD_FX::SLIDEOUT_RIGHT: Slide(here, kOffRight, true); break;
        default: break; // a change of position is already under way
    }
}

// The shakes act on the holder and not on the card object, so they can run during a slide of the
// card and do not hold up IsEndSceneCardMoveEffect.
void SP_SceneCard::SetShake(eSE_SCENECARD_SHAKE eShake)
{
    if (!brask::IsAlive(ParentSceneCard.Get()))
        return;
    GameObject* holder = ParentSceneCard->get_gameObject();
    switch (eShake)
    {
        case eSE_SCENECARD_SHAKE::SHAKE1: holder->AddComponent<CCameraShakeLocal>()->StartShake(32.0f, true); break;
        case eSE_SCENECARD_SHAKE::SHAKE2:
            // Runs until the next caption stops it.
            ShakeHolder(ParentSceneCard.Get(), 5.0f, 1.0f, 10000.0f, 0.03f);
            break;
        case eSE_SCENECARD_SHAKE::SHAKE3:
        {
            // First half of a dip: 50 units down in 0.1 seconds. EndSpringDown takes the holder
            // back up in another 0.1 and EndSpringUp removes the tween, so the whole dip lasts 0.2
            // seconds.
            zunda::TweenPosition* dip = zunda::TweenPosition::Begin(holder, c_fSpringTime, Vector3(0.0f, -50.0f, 0.0f));
            dip->method = zunda::UITweener::Method::EaseIn;
            dip->onFinished = zunda::UITweener::OnFinished::Create(this, "EndSpringDown");
            break;
        }
        default: break;
    }
}

// Takes the holder back to zero, which is assumed to be its rest place. The fall gathers speed and
// the rise loses it, which together look like a spring.
void SP_SceneCard::EndSpringDown(zunda::UITweener* tween)
{
    if (!brask::IsAlive(ParentSceneCard.Get()))
        return;
    zunda::TweenPosition* back =
        zunda::TweenPosition::Begin(ParentSceneCard->get_gameObject(), c_fSpringTime, Vector3(0.0f, 0.0f, 0.0f));
    back->method = zunda::UITweener::Method::EaseOut;
    back->onFinished = zunda::UITweener::OnFinished::Create(this, "EndSpringUp");
}

// The argument is the tween component on the holder, so destroying it ends the dip and leaves the
// card standing.
void SP_SceneCard::EndSpringUp(zunda::UITweener* tween)
{
    DestroyObject(reinterpret_cast<KestoEngine::Object*>(tween));
}

// GetComponent does not tell who added the shake, so that of a hit can be ended here as well as
// SHAKE2. InitShake has to come before the destruction, while the component can still act on the
// holder.
void SP_SceneCard::InitSceneCardByNextCaption()
{
    if (!brask::IsAlive(ParentSceneCard.Get()))
        return;
    if (CCameraShake2* shake = ParentSceneCard->get_gameObject()->GetComponent<CCameraShake2>())
    {
        shake->InitShake();
        DestroyObject(reinterpret_cast<KestoEngine::Object*>(shake));
    }
}

// Hits shake the holder and play a sprite flash that EndEffect clears. Emotions add a bubble that
// removes itself. NONE does the two name lookups and then leaves, as it has no bubble path.
void SP_SceneCard::SetEffect(eSE_SCENECARD_EFFECT eEffect)
{
    brask::String* name = brask::String::New(EffectName(eEffect));
    Transform* shown =
        brask::IsAlive(ParentEffect.Get()) ? UIUtil::ActivateChildWithName(ParentEffect.Get(), name) : nullptr;
    if (brask::IsAlive(ParentEffectColor.Get()))
        UIUtil::ActivateChildWithName(ParentEffectColor.Get(), name);
    if (eEffect == eSE_SCENECARD_EFFECT::HIT1 || eEffect == eSE_SCENECARD_EFFECT::HIT2)
    {
        if (eEffect == eSE_SCENECARD_EFFECT::HIT1)
            ShakeHolder(ParentSceneCard.Get(), 6.0f, 1.0f, 0.4f, 0.01f);
        else
            ShakeHolder(ParentSceneCard.Get(), 16.0f, 1.5f, 0.7f, 0.01f);
        Transform* anim = brask::IsAlive(shown) ? shown->Find(brask::String::New("SprAnim")) : nullptr;
        if (anim == nullptr)
            return;
        anim->get_gameObject()->SetActive(true);
        if (UISpriteAnimationInstant* flash = anim->get_gameObject()->GetComponent<UISpriteAnimationInstant>())
        {
            // The animation may have come to its end in an earlier hit, so it is enabled and reset
            // before its end is bound to EndEffect.
            brask::Ref<UISpriteAnimationInstant>(flash)->set_enabled(true);
            flash->Reset();
            flash->set_OnFinished(boxes::ActionOf(this, GetClass(), "EndEffect"));
        }
        return;
    }
    const char* bubblePath = BubblePrefab(eEffect);
    if (bubblePath == nullptr || !brask::IsAlive(ParentSceneCard.Get()))
        return;
    brask::Ref<KestoEngine::Object> prefab = KestoEngine::Resources::Load(brask::String::New(bubblePath));
    if (prefab == nullptr)
    {
        KestoEngine::Debug::LogError(brask::String::New(
            (std::string("SP_SceneCard: no prefab \"") + bubblePath + "\" in the resources").c_str()));
        return;
    }
    // The search has to run before the new bubble is added; afterwards it could find the new one
    // and destroy that. It keeps bubbles from piling up when rows follow each other quickly.
    if (Effect_Base* earlier = ParentSceneCard->get_gameObject()->GetComponentInChildren<Effect_Base>())
        DestroyObject(reinterpret_cast<KestoEngine::Object*>(earlier->get_gameObject()));
    GameObject* go =
        zunda::ZundaTools::AddChild(ParentSceneCard->get_gameObject(), reinterpret_cast<GameObject*>(prefab.Get()));
    if (go == nullptr)
        return;
    // Must precede the bubble's own SetEffect, which adds to this position: on a centre card the
    // bubble ends at (180, 180, -2). Setting the position afterwards would erase that shift.
    go->get_transform()->set_localPosition(Vector3(0.0f, 180.0f, -2.0f));
    if (Effect_Base* bubble = go->GetComponent<Effect_Base>())
        bubble->SetEffect(Pos);
}

// Bound to the end of the hit flash. Both holders are cleared because SetEffect asks for a child
// in each of them.
void SP_SceneCard::EndEffect()
{
    DeactivateChildren(ParentEffect.Get());
    DeactivateChildren(ParentEffectColor.Get());
}

// Destroys the game object and not just this component, so everything that hangs under the card
// goes too.
void SP_SceneCard::DestroySceneCard(zunda::UITweener* tween)
{
    DestroyObject(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
}

// Checks the speaker about five times a second instead of on each physics step. The time left over
// is dropped: with a step of 0.03 seconds the check comes on the seventh step, at 0.21, and
// counting restarts from 0. The black cover is shown while someone else speaks.
void SP_SceneCard::FixedUpdate()
{
    m_fLocalTime += KestoEngine::Time::get_fixedDeltaTime();
    if (m_fLocalTime < c_fUpdateTime)
        return;
    m_fLocalTime = 0.0f;
    IsCaptionSceneCard = m_SceneCardData != nullptr &&
                         StoryEventManager::get_Instance()->GetCurrentCaptionCardID() == m_SceneCardData->get_ID();
    if (brask::IsAlive(SprCardBlack.Get()))
        SprCardBlack->get_gameObject()->SetActive(!IsCaptionSceneCard);
}

// Cards already in the wanted role are skipped by the comparison with IsCaptionSceneCard, a flag
// that FixedUpdate refreshes and this method leaves alone. A LEFT card that becomes the speaker
// moves from x -278 to -248 in 0.1 seconds.
void SP_SceneCard::SetCurrentCaptionSceneCard(bool Enable)
{
    if (IsCaptionSceneCard == Enable || !get_gameObject()->get_activeSelf() || ShowTime == 1 || Pos == CardPos::CENTER)
        return;
    zunda::TweenPosition::Begin(get_gameObject(), c_fTalkTwPosTime,
                                Enable ? GetEndPosition(Pos) : GetDisablePosition(Pos));
}

void SP_SceneCard::Register(brask::ClassBuilder<SP_SceneCard>& c)
{
    using Self = SP_SceneCard;
    // The finished callbacks above are bound by these method names as strings, so a renamed method
    // has to be changed in both places.
    c.Name("", "SP_SceneCard")
        .Constructor(&Self::Ctor)
        .Field("ParentSceneCard", &Self::ParentSceneCard)
        .Field("ParentReverse", &Self::ParentReverse)
        .Field("TexCardMain", &Self::TexCardMain)
        .Field("SprCardBG", &Self::SprCardBG)
        .Field("SprCardBlack", &Self::SprCardBlack)
        .Field("ParentEffect", &Self::ParentEffect)
        .Field("ParentEffectColor", &Self::ParentEffectColor)
        .Field("m_fLocalTime", &Self::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("Pos", &Self::Pos)
        .Field("ShowTime", &Self::ShowTime)
        .Field("m_SceneCardData", &Self::m_SceneCardData)
        .Field("IsCaptionSceneCard", &Self::IsCaptionSceneCard)
        .Field("IsNewSceneCard", &Self::IsNewSceneCard)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("SetCurrentCaptionSceneCard", &Self::SetCurrentCaptionSceneCard)
        .Method("InitSceneCardByNextCaption", &Self::InitSceneCardByNextCaption)
        .Method("EndEffect", &Self::EndEffect)
        .Method("DestroySceneCard", &Self::DestroySceneCard)
        .Method("EndSpringDown", &Self::EndSpringDown)
        .Method("EndSpringUp", &Self::EndSpringUp);
}

// ---- SE_SceneCard

void SE_SceneCard::SetData(brask::Object* data)
{
    SceneCard* row = As<SceneCard>(data);
    if (row == nullptr)
        return;
    StoryEventManager* story = StoryEventManager::get_Instance();
    // Position is checked before character. Take a row for character 7 at LEFT: if 7 stands there
    // it is updated, if 9 stands there its object is given to 7, and if LEFT is empty but 7 stands
    // at RIGHT, that card moves over.
    SP_SceneCard* samePos = story->GetSamePosSceneCard(static_cast<eSE_SCENECARD_POS>(row->get_Position()));
    SP_SceneCard* sameID = story->GetSameIDSceneCard(row->get_ID());
    if (samePos == nullptr)
    {
        // The character on stage elsewhere moves over; else a new card comes on.
        if (sameID != nullptr)
        {
            sameID->UpdateData(row, false);
            return;
        }
        // The prefab follows from the position. When no object comes back, or it has no
        // SP_SceneCard, the row is dropped and the scene goes on without it.
        GameObject* go = storyparts::AddPart(SP_SceneCard::PrefabOf(row->get_Position()));
        if (SP_SceneCard* card = go != nullptr ? go->GetComponent<SP_SceneCard>() : nullptr)
            card->SetData(row);
        return;
    }
    // The card standing there: the same character changes, another takes the card over.
    if (samePos->m_SceneCardData != nullptr && samePos->m_SceneCardData->get_ID() == row->get_ID())
        samePos->UpdateData(row, false);
    else
        samePos->SetData(row);
}

void SE_SceneCard::Register(brask::ClassBuilder<SE_SceneCard>& c)
{
    c.Name("", "SE_SceneCard").Constructor(&SE_SceneCard::Ctor);
}

// ---- Effect_Base and its kinds

void Effect_Base::Start()
{
    // Binds the end of the alpha tweens to DestroyBubble. Without a tween list nothing here ends
    // the bubble; it then stays until the card shows another bubble or is destroyed.
    if (brask::IsAlive(ListTweenAlpha.Get()))
        ListTweenAlpha->EndListTween = CListTween::OnFinished::Create(this, "DestroyBubble");
}

void Effect_Base::SetEffect(eSE_SCENECARD_POS ePos)
{
    if (ePos == eSE_SCENECARD_POS::RIGHT && brask::IsAlive(SprBubble.Get()))
    {
        // Turns the sign around instead of writing -1, which keeps the prefab's size. A second
        // call would turn it back, so a bubble should get this call once.
        Transform* t = SprBubble->get_transform();
        Vector3 scale = t->get_localScale();
        scale.x = -scale.x;
        t->set_localScale(scale);
    }
    else if (ePos == eSE_SCENECARD_POS::CENTER)
    {
        Transform* t = get_transform();
        t->set_localPosition(t->get_localPosition() + Vector3(180.0f, 0.0f, 0.0f));
    }
}

void Effect_Base::DestroyBubble(CListTween* tween)
{
    DestroyObject(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
}

void Effect_Base::Register(brask::ClassBuilder<Effect_Base>& c)
{
    c.Name("", "Effect_Base")
        .Constructor(&Effect_Base::Ctor)
        .Field("SprBubble", &Effect_Base::SprBubble)
        .Field("ListTweenAlpha", &Effect_Base::ListTweenAlpha)
        .Method("Start", &Effect_Base::Start)
        .Method("SetEffect", &Effect_Base::SetEffect)
        .Method("DestroyBubble", &Effect_Base::DestroyBubble);
}

// The four kinds differ from Effect_Base in name and prefab path alone, so one macro writes their
// Register. #name turns the class token into the registered string, which keeps the two from
// drifting apart.
#define KESTO_STORY_BUBBLE_REGISTER(name) \
    void name::Register(brask::ClassBuilder<name>& c) \
    { \
        c.Name("", #name).Constructor(&name::Ctor); \
    }
KESTO_STORY_BUBBLE_REGISTER(Effect_Chaos)
KESTO_STORY_BUBBLE_REGISTER(Effect_Sweat)
KESTO_STORY_BUBBLE_REGISTER(Effect_Heart)
KESTO_STORY_BUBBLE_REGISTER(Effect_Note)
#undef KESTO_STORY_BUBBLE_REGISTER

// ---- EffectZoom

void EffectZoom::Start()
{
    // The object's life ends with its animation. With no animation set, nothing is bound and the
    // object stays until its parent is cleared.
    if (brask::IsAlive(SprAnimInstant.Get()))
        SprAnimInstant->set_OnFinished(boxes::ActionOf(this, GetClass(), "DestroyZoom"));
}

void EffectZoom::DestroyZoom()
{
    DestroyObject(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
}

void EffectZoom::Register(brask::ClassBuilder<EffectZoom>& c)
{
    c.Name("", "EffectZoom")
        .Constructor(&EffectZoom::Ctor)
        .Field("SprAnimInstant", &EffectZoom::SprAnimInstant)
        .Method("Start", &EffectZoom::Start)
        .Method("DestroyZoom", &EffectZoom::DestroyZoom);
}

// StoryEventManager::Awake calls this ahead of any scene, because NewLoader later searches for
// SE_SceneCard by a name it puts together as text.
void RegisterStoryCardParts()
{
    SP_SceneCard::StaticClass();
    SE_SceneCard::StaticClass();
    Effect_Base::StaticClass();
    Effect_Chaos::StaticClass();
    Effect_Sweat::StaticClass();
    Effect_Heart::StaticClass();
    Effect_Note::StaticClass();
    EffectZoom::StaticClass();
}
} // namespace game

// The type given here and in the four registrations below must match the int32_t behind the enums
// in the header; row values are plain integers that are cast to them.
BRASK_ENUM_REGISTER(game::eSE_SCENECARD_POS)
{
    c.Name("", "eSE_SCENECARD_POS").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eSE_SCENECARD_COLOR)
{
    c.Name("", "eSE_SCENECARD_COLOR").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eSE_SCENECARD_FX)
{
    c.Name("", "eSE_SCENECARD_FX").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eSE_SCENECARD_SHAKE)
{
    c.Name("", "eSE_SCENECARD_SHAKE").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eSE_SCENECARD_EFFECT)
{
    c.Name("", "eSE_SCENECARD_EFFECT").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterStoryCardPartsClasses()
{
    // Lists the same eight classes as RegisterStoryCardParts, so a class added to one list belongs
    // in the other too.
    brask::ClassOf<SP_SceneCard>();
    brask::ClassOf<SE_SceneCard>();
    brask::ClassOf<Effect_Base>();
    brask::ClassOf<Effect_Chaos>();
    brask::ClassOf<Effect_Sweat>();
    brask::ClassOf<Effect_Heart>();
    brask::ClassOf<Effect_Note>();
    brask::ClassOf<EffectZoom>();
}
} // namespace game
