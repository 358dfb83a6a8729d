/*
 * Draws a card thumbnail in the team formation view and handles picking it up, putting it down and
 * its slide effects. The Init variants store the card and its flags through Bind and then draw it
 * with RefreshCardImg. SetMoving is the centre of the moving state: it keeps one shared reference
 * to the thumbnail picked up last and puts that one down before another is lifted. The slide
 * methods start tweens that report back through handlers registered by name, and EndMoveOutAction
 * runs when a slide into place has ended.
 */
#include "game/modes/MenuCardThumb.h"

#include <cmath>
#include <string>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/ChainViews.h"
#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h"
#include "game/player/ScreenServices.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // MainBattleTeamFormationViewExt
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UIDragObjectLimit.h"
#include "game/ui-widgets/controls/UIFrameAnimation.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// A global: the collector scans it.
brask::StaticRef<MenuCardThumbBase>& Moving()
{
    // Shared by all thumbnails, whichever class they have, so picking up a card in one slot can
    // put down the card of another.
    static brask::StaticRef<MenuCardThumbBase> moving;
    return moving;
}

// Puts the level into the localized text. With level 12, "Lv {0}" becomes "Lv 12", a text without
// the marker gets 12 appended, and a missing text leaves just "12". A null card counts as level 0.
brask::String* LevelText(InvenCard* card)
{
    DBManager* db = DBManager::get_Instance();
    brask::String* format = brask::IsAlive(db) ? db->GetText(brask::String::New("ui_ch_level")) : nullptr;
    const std::string level = std::to_string(card != nullptr ? card->get_Lv() : 0);
    if (format == nullptr)
        return brask::String::New(level);
    std::string text = format->ToUTF8();
    const size_t at = text.find("{0}");
    if (at == std::string::npos)
        return brask::String::New(text + level);
    // 3 is the length of the marker "{0}"; only its first occurrence is replaced.
    return brask::String::New(text.replace(at, 3, level));
}
} // namespace

// The base variant leaves the ace mark alone; the variants below differ from it just in how they
// treat AceMarkObject.
void MenuCardThumbBase::Init(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser,
                             eWEATHER eMatchWeather, bool bForum)
{
    Bind(card, pos, idx, ace, bFriend, bUser, eMatchWeather, bForum);
    RefreshCardImg();
}

void MenuCardThumb::Init(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser,
                         eWEATHER eMatchWeather, bool bForum)
{
    Bind(card, pos, idx, ace, bFriend, bUser, eMatchWeather, bForum);
    if (brask::IsAlive(AceMarkObject.Get()))
        AceMarkObject->SetActive(ace);
    RefreshCardImg();
}

// Drops the reference to the ace mark instead of hiding the object, so the mark keeps whatever
// visibility it had.
void MenuCardThumbFriend::Init(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser,
                               eWEATHER eMatchWeather, bool bForum)
{
    Bind(card, pos, idx, ace, bFriend, bUser, eMatchWeather, bForum);
    AceMarkObject = nullptr;
    RefreshCardImg();
}

// Stores the state the other methods rely on and sets the weather parts, but draws neither picture
// nor level. RefreshCardImg has to follow it.
void MenuCardThumbBase::Bind(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser,
                             eWEATHER eMatchWeather, bool bForum)
{
    m_InvenCard = card;
    m_nPos = pos;
    m_nIndex = idx;
    m_bAce = ace;
    m_bFriend = bFriend;
    m_bUser = bUser;
    m_eWeather = eMatchWeather;
    m_bForum = bForum;
    if (ParentWeatherImmunity != nullptr)
    {
        // A null card is never immune, which hides the mark for an empty slot.
        const bool immune = card != nullptr && MatchManager::IsWeatherImmunity(card->get_CharInfo(), eMatchWeather);
        brask::Ref<KestoEngine::GameObject>(ParentWeatherImmunity->get_gameObject())->SetActive(immune);
    }
    // Set whether or not the card is immune, as the parent object decides if it is seen. A weather
    // value of 2 gives "weatherCon_2".
    if (SprWeatherImmunity != nullptr)
        SprWeatherImmunity->set_spriteName(
            brask::String::New("weatherCon_" + std::to_string(static_cast<int32_t>(eMatchWeather))));
}

// Both ends count: if c_fDistance were 40 and ColliderPosX 100, any x from 60 to 140 would match.
bool MenuCardThumbBase::IsMoveCollider(float x) const
{
    return std::fabs(ColliderPosX - x) <= c_fDistance;
}

// There is no separate flag: the thumbnail counts as moving while MovingParentObj itself is
// switched on. Code that toggles that object elsewhere would change what a tap does, and without
// the object a thumbnail never counts as moving.
bool MenuCardThumbBase::get_IsMoving()
{
    return brask::IsAlive(MovingParentObj.Get()) && MovingParentObj->get_activeSelf();
}

// The shared reference can outlive its thumbnail, so one that is no longer alive is reported as
// null.
MenuCardThumbBase* MenuCardThumbBase::get_PrevMovingThumb()
{
    MenuCardThumbBase* thumb = Moving().Get();
    return brask::IsAlive(thumb) ? thumb : nullptr;
}

void MenuCardThumbBase::ClearPrevMovingThumb()
{
    Moving() = brask::Ref<MenuCardThumbBase>();
}

// Called on each SetMoving, in both directions. The event count shows whether the handlers are
// already in place, so they are set up once per animation.
void MenuCardThumbBase::InitMovingAni()
{
    if (!brask::IsAlive(MovingAni.Get()) || MovingAni->GetFrameEventCnt() > 0)
        return;
    // The notice blinks with the animation: hidden at frame 4 and shown again at frame 7. The
    // handlers are looked up by the names given in Register.
    MovingAni->SetFrameEvent(4, boxes::ActionOf(this, StaticClass(), "HideMovingNotice"));
    MovingAni->SetFrameEvent(7, boxes::ActionOf(this, StaticClass(), "ShowMovingNotice"));
}

void MenuCardThumbBase::HideMovingNotice()
{
    if (brask::IsAlive(MovingNoticeLabelObj.Get()))
        MovingNoticeLabelObj->SetActive(false);
}

void MenuCardThumbBase::ShowMovingNotice()
{
    if (brask::IsAlive(MovingNoticeLabelObj.Get()))
        MovingNoticeLabelObj->SetActive(true);
}

// Lifts the thumbnail (true) or puts it down (false). Lifting gives it a panel of its own, a local
// z of -1, the drag handler and the moving notice; putting it down takes these back. x and y stay
// as they are either way, so moving the card to another slot is left to the caller.
void MenuCardThumbBase::SetMoving(bool flag)
{
    InitMovingAni();
    KestoEngine::Transform* at = get_transform();
    const KestoEngine::Vector3 p = at->get_localPosition();
    KestoEngine::GameObject* go = get_gameObject();
    zunda::UIPanel* panel = go->GetComponent<zunda::UIPanel>();
    if (!flag)
    {
        if (brask::IsAlive(MovingAni.Get()))
        {
            MovingAni->set_enabled(false);
            brask::Ref<KestoEngine::GameObject>(MovingAni->get_gameObject())->SetActive(false);
        }
        if (brask::IsAlive(MovingParentObj.Get()))
            MovingParentObj->SetActive(false);
        at->set_localPosition(KestoEngine::Vector3(p.x, p.y, 0.0f));
        // Removed at once and not at the end of the frame, so a SetMoving(true) in the same frame
        // finds no panel and adds a new one.
        if (panel != nullptr)
            KestoEngine::Object::DestroyImmediate(panel);
        if (brask::IsAlive(DragObj.Get()))
            DragObj->set_enabled(false);
        // The view forgets a thumbnail it puts down itself.
        if (get_PrevMovingThumb() == this)
            ClearPrevMovingThumb();
        return;
    }
    // Has to come before the shared reference is overwritten, or the earlier thumbnail would stay
    // lifted with nothing pointing to it. The nested call takes the branch above and goes no
    // deeper. Lifting the same thumbnail twice skips this.
    if (MenuCardThumbBase* prev = get_PrevMovingThumb(); prev != nullptr && prev != this)
    {
        prev->SetMoving(false);
    }
    Moving() = brask::Ref<MenuCardThumbBase>(this);
    if (brask::IsAlive(MovingParentObj.Get()))
        MovingParentObj->SetActive(true);
    // The animation may have been stopped between its hide and show frames, so the notice is
    // switched on explicitly.
    ShowMovingNotice();
    if (brask::IsAlive(MovingAni.Get()))
        MovingAni->Reset();
    at->set_localPosition(KestoEngine::Vector3(p.x, p.y, -1.0f));
    // A thumbnail that is already lifted keeps its panel and does not get a second one.
    if (panel == nullptr)
        go->AddComponent<zunda::UIPanel>();
    if (brask::IsAlive(DragObj.Get()))
        DragObj->set_enabled(true);
    // Off and on again: its widgets are drawn by the new panel from now on.
    go->SetActive(false);
    go->SetActive(true);
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    MainBattleTeamFormationViewExt::ResetMovThumbDragObjectSafe(lobby != nullptr ? lobby->get_teamformationView()
                                                                                 : nullptr);
}

// The first tap on the player's own card lifts it and a second tap, while it is lifted, opens its
// details. Cards of the other sides open their details straight away.
void MenuCardThumbBase::OnClickThumb()
{
    if (m_bUser && !get_IsMoving())
    {
        SetMoving(true);
        return;
    }
    OpenInfoPopup();
}

// Opens the details without changing the moving state, so the player's own card can be inspected
// without lifting it first.
void MenuCardThumbBase::OnLongPressThumb()
{
    OpenInfoPopup();
}

// An empty slot opens nothing, and neither does a popup reference of another class, since the cast
// then gives null.
void MenuCardThumbBase::OpenInfoPopup()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    CardInfoPopup* popup = brask::IsAlive(boxes) ? As<CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    if (brask::IsAlive(popup) && m_InvenCard != nullptr)
    {
        // The player's own card speaks (with a notice when muted); another side's card stays muted
        // and offers the forum only when the match allows it.
        popup->Open(m_InvenCard.Get(), false, true, nullptr, !m_bUser, false, m_bUser, false, m_bUser || m_bForum);
    }
}

// Leaves a fading copy of the picture behind so the thumbnail itself is free to show another card.
// The copy slides by fMove along x while its alpha falls to 0 over the same fTime.
void MenuCardThumbBase::CopyAndFadeOut(float fMove, float fTime)
{
    if (!brask::IsAlive(SprTexCard.Get()))
        return;
    brask::Ref<KestoEngine::GameObject> picture = SprTexCard->get_gameObject();
    brask::Ref<KestoEngine::Transform> pictureAt = picture->get_transform();
    brask::Ref<KestoEngine::Transform> at = get_transform();
    auto* copyObj = As<KestoEngine::GameObject>(
        KestoEngine::Object::Instantiate(picture.Get(), at->get_position(), KestoEngine::Quaternion::identity()));
    if (!brask::IsAlive(copyObj))
        return;
    brask::Ref<KestoEngine::Transform> copyAt = copyObj->get_transform();
    // The copy becomes a sibling of the thumbnail, not its child, so it does not follow the
    // thumbnail's own movement.
    copyAt->set_parent(at->get_parent());
    // Set after the new parent, because changing the parent may recompute the local scale.
    copyAt->set_localScale(pictureAt->get_localScale());
    // One depth below the original, so the copy is drawn behind the picture it was made from.
    if (zunda::UISprite* sprite = copyObj->GetComponent<zunda::UISprite>(); brask::IsAlive(sprite))
        sprite->set_depth(SprTexCard->get_depth() - 1);
    // Read only now, as the local position depends on the parent set above. From x 100 with fMove
    // -50 the copy ends at x 50.
    const KestoEngine::Vector3 from = copyAt->get_localPosition();
    zunda::TweenPosition* slide =
        zunda::TweenPosition::Begin(copyObj, fTime, KestoEngine::Vector3(from.x + fMove, from.y, from.z));
    zunda::TweenAlpha::Begin(copyObj, fTime, 0.0f);
    if (brask::IsAlive(slide))
        slide->onFinished = zunda::UITweener::OnFinished::Create(this, "EndCopyFadeOut");
}

// Destroys the copy's whole object, which takes the alpha tween along with the slide.
void MenuCardThumbBase::EndCopyFadeOut(zunda::UITweener* tween)
{
    if (brask::IsAlive(tween))
        KestoEngine::Object::Destroy(tween->get_gameObject());
}

// Despite its name the target slides in: it starts fMove away from its place, fully transparent,
// and ends in place at alpha 1. With a home x of 200 and fMove 50 it runs from 250 to 200.
void MenuCardThumbBase::MoveFadeOut(KestoEngine::GameObject* TargetObject, float fMove, float fTime)
{
    // With nothing to slide the end handler is called directly, so a waiting EndMoveOutAction
    // still runs.
    if (!brask::IsAlive(TargetObject))
    {
        EndMoveFadeOut(nullptr);
        return;
    }
    brask::Ref<KestoEngine::Transform> target = TargetObject->get_transform();
    const KestoEngine::Vector3 home = target->get_localPosition();
    zunda::TweenPosition* slide = zunda::TweenPosition::Begin(TargetObject, fTime, home);
    slide->Reset();
    slide->from = KestoEngine::Vector3(home.x + fMove, home.y, home.z);
    slide->to = home;
    slide->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMoveFadeOut");
    TweenAlphaGroup* fade = TweenAlphaGroup::Begin(TargetObject, fTime, 1.0f);
    fade->Reset();
    // Makes the target transparent at once, before the tween's first update, so it does not flash
    // at full alpha.
    fade->set_alpha(0.0f);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->onFinished = zunda::UITweener::OnFinished::Create(this, "EndAlphaFadeOut");
}

void MenuCardThumbBase::EndMoveFadeOut(zunda::UITweener* tween)
{
    // The glide tween serves the view's swaps afterwards.
    if (brask::IsAlive(tween))
        tween->onFinished = nullptr;
    // Taken out of the field before it runs, so it runs once and the action may set a new
    // EndMoveOutAction without having it wiped afterwards.
    brask::Ref<System::Action> action = EndMoveOutAction;
    EndMoveOutAction = nullptr;
    boxes::Run(action.Get());
}

// Removes just the alpha tween component and leaves the target object in place, unlike
// EndCopyFadeOut, which destroys the object.
void MenuCardThumbBase::EndAlphaFadeOut(zunda::UITweener* tween)
{
    if (brask::IsAlive(tween))
        KestoEngine::Object::Destroy(tween);
}

// Uses the card stored by Bind. With no card the picture is left as it was, while the level label
// is still written, with level 0.
void MenuCardThumbBase::RefreshCardImg()
{
    ResourceManager* resources = ResourceManager::get_Instance();
    if (SprTexCard != nullptr && m_InvenCard != nullptr && brask::IsAlive(resources))
        resources->SetCharThumbnailImgSpr(SprTexCard.Get(), m_InvenCard.Get(), true, nullptr);
    if (LabelLevel != nullptr)
        LabelLevel->set_text(LevelText(m_InvenCard.Get()));
}

void MenuCardThumbBase::ClearChainEff()
{
    chainviews::ClearEffectIcons(ChainEffGrid.Get());
}

// Recomputes the card's chain effects against the given team, friend and rivals, then shows them
// as icons. The icons are cleared before the checks, so a card that fails them ends with an empty
// grid and not with stale icons.
void MenuCardThumbBase::UpdateChainEff(TeamFormation* userTeam, InvenCard* friendCard,
                                       System::Collections::Generic::List<brask::Ref<InvenCard>>* rivalCardList,
                                       bool bIncludePVP)
{
    ClearChainEff();
    // A card without its character row has no chains to show.
    if (!m_bUser || m_InvenCard == nullptr || userTeam == nullptr || m_InvenCard->get_CharInfo() == nullptr)
        return;
    // Must come before ShowEffectIcons, which is given just the grid and the card and so relies on
    // the effects worked out here.
    m_InvenCard->CalcChainEff(userTeam, friendCard, rivalCardList, true, bIncludePVP);
    chainviews::ShowEffectIcons(ChainEffGrid.Get(), m_InvenCard.Get());
}

void MenuCardThumbBase::Register(brask::ClassBuilder<MenuCardThumbBase>& c)
{
    using Self = MenuCardThumbBase;
    // The method names serve the animation and tween callbacks above, which name their handlers as
    // strings; renaming one means changing both places.
    c.Name("", "MenuCardThumbBase")
        .Field("m_InvenCard", &Self::m_InvenCard)
        .Field("m_nPos", &Self::m_nPos)
        .Field("m_nIndex", &Self::m_nIndex)
        .Field("ColliderPosX", &Self::ColliderPosX)
        .Field("m_bAce", &Self::m_bAce)
        .Field("m_bFriend", &Self::m_bFriend)
        .Field("m_bUser", &Self::m_bUser)
        .Field("m_bForum", &Self::m_bForum)
        .Field("m_eWeather", &Self::m_eWeather)
        .Field("EndMoveOutAction", &Self::EndMoveOutAction)
        .Field("SprTexCard", &Self::SprTexCard)
        .Field("LabelLevel", &Self::LabelLevel)
        .Field("AceMarkObject", &Self::AceMarkObject)
        .Field("MovingParentObj", &Self::MovingParentObj)
        .Field("MovingAni", &Self::MovingAni)
        .Field("MovingNoticeLabelObj", &Self::MovingNoticeLabelObj)
        .Field("DragObj", &Self::DragObj)
        .Field("ParentWeatherImmunity", &Self::ParentWeatherImmunity)
        .Field("SprWeatherImmunity", &Self::SprWeatherImmunity)
        .Field("ChainEffGrid", &Self::ChainEffGrid)
        .Method("OnClickThumb", &Self::OnClickThumb)
        .Method("OnLongPressThumb", &Self::OnLongPressThumb)
        .Method("get_IsMoving", &Self::get_IsMoving)
        .Method("HideMovingNotice", &Self::HideMovingNotice)
        .Method("ShowMovingNotice", &Self::ShowMovingNotice)
        .Method("EndCopyFadeOut", &Self::EndCopyFadeOut)
        .Method("EndMoveFadeOut", &Self::EndMoveFadeOut)
        .Method("EndAlphaFadeOut", &Self::EndAlphaFadeOut);
}

// Adds no fields or methods of its own here; those of the thumbnail are listed with the base
// class.
void MenuCardThumb::Register(brask::ClassBuilder<MenuCardThumb>& c)
{
    c.Name("", "MenuCardThumb");
}

void MenuCardThumbFriend::Register(brask::ClassBuilder<MenuCardThumbFriend>& c)
{
    c.Name("", "MenuCardThumbFriend");
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuCardThumbClasses()
{
    brask::ClassOf<MenuCardThumbBase>();
    brask::ClassOf<MenuCardThumb>();
    brask::ClassOf<MenuCardThumbFriend>();
}
} // namespace game
