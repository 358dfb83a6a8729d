/*
 * Drives the battle layer's scene objects by looking up children by path and setting their tweens,
 * labels, sprites and active flags. Awake must run before the rest, as it stores the transform and
 * the backdrop measurements that later calls use. Sides are chosen by the class of the User passed
 * in, and the rival's backdrop positions mirror the player's. Gauges and segments are polled from
 * BattleInfo on each fixed update, while the other parts change only when a method is called.
 * Slides that need a follow-up step get it through the tween's onFinished delegate.
 */
#include "game/battle-ui/BackBarPanelManager.h"

#include <cstdio> // snprintf
#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/UIValues.h" // KeptName
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h" // TutorialManager
#include "game/resources/ResourceManager.h"
#include "game/tables/SkillsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using KTransform = KestoEngine::Transform;
using KestoEngine::Vector3;

// The depth at which the centred label blocks sit (the backdrops keep the depth the content gives them).
constexpr float kCentredLabelZ = -4.0f;

// The panel's names (its parts' paths under the two sides, methods): a few, asked for every turn,
// so each is made once.
brask::String* S(const char* text)
{
    return uivalues::KeptName(text);
}

bool IsPlayerSide(User* player)
{
    // A null user counts as not the player's side, so the lookups built on this test fall to the
    // rival's objects.
    return player != nullptr && player->GetClass()->IsSubclassOf(Player::StaticClass());
}

const char* SideName(User* player)
{
    return IsPlayerSide(player) ? "UserPlayer" : "RivalPlayer";
}

// A named child; a missing one raises the null-reference error at its first use, as a scene
// fault should.
KTransform* Child(KTransform* parent, const char* path)
{
    return brask::Ref<KTransform>(parent)->Find(S(path));
}

void SetActive(KTransform* node, bool active)
{
    brask::Ref<KestoEngine::GameObject>(brask::Ref<KTransform>(node)->get_gameObject())->SetActive(active);
}

template <class T> T* On(KTransform* node)
{
    return brask::Ref<KTransform>(node)->GetComponent<T>();
}

brask::String* Tinted(const char* format, brask::String* text)
{
    std::string pattern = format;
    // The format must contain "{0}": without it find gives npos and replace throws. "[FF351A]{0}"
    // with the text "Shot" becomes "[FF351A]Shot"; the colour is not closed, so it holds to the
    // end of the label.
    pattern.replace(pattern.find("{0}"), 3, brask::Ref<brask::String>(text)->ToUTF8());
    return brask::String::New(pattern);
}

// Thumbnail, name and description of a card's ace skill in one half of a bar.
void FillHalf(KTransform* half, InvenCard* card, Skill* skill)
{
    // The skill must not be null, which the callers check first. The paths are relative to the
    // half, so the same code fills "LeftInfo" and "RightInfo".
    ResourceManager::get_Instance()->SetCharThumbnailImgSpr(On<zunda::UISprite>(Child(half, "SprCard")), card, true,
                                                            nullptr);
    brask::Ref<zunda::UILabel>(On<zunda::UILabel>(Child(half, "LabelInfo/LabelInfoTitle")))
        ->set_text(
            Tinted(BackBarPanelManager::c_strSkillInfoTitle, TableHolders::GetText(skill->get_Sk_na_id_Symbol())));
    // The description passes GetText once more, which gives a text that is no key unchanged.
    brask::Ref<zunda::UILabel>(On<zunda::UILabel>(Child(half, "LabelInfo/LabelInfoDesc")))
        ->set_text(Tinted(BackBarPanelManager::c_strSkillInfoDesc, TableHolders::GetText(skill->GetDescStr(1, 1))));
}

Skill* AceSkillOf(InvenCard* card)
{
    // A missing card and a card without an ace skill both give null, so callers need a single
    // test.
    return card != nullptr ? card->get_AceSkill() : nullptr;
}

void HideCardPicture(KTransform* backPanel, const char* side)
{
    // The sides' names are short: the path fits a small buffer on the stack.
    char path[64];
    // The longer of the two paths, the rival's, takes 37 characters and a terminator.
    std::snprintf(path, sizeof(path), "%s/CommandBGPanel/ImgTexture", side);
    SetActive(Child(backPanel, path), false);
}
} // namespace

// Publishes the instance and takes the measurements before anything moves the backdrops. The scene
// references must be set by then, and BattleInfo and the card panel must exist, because switching
// the goalkeeper marks off already reads the panel's messenger fade.
void BackBarPanelManager::Awake()
{
    s_Instance = this;
    m_transform = get_transform();
    KTransform* backdrop = Child(m_BackPanel.Get(), "UserPlayer/CommandBGPanel");
    // This is the height of "BG" inside the backdrop, while the next value is the height of the
    // backdrop itself. Both are read on the player's side only, and the rival gets them with the
    // sign turned.
    m_fCommandBGCenterPosY = brask::Ref<KTransform>(Child(backdrop, "BG"))->get_localPosition().y;
    m_fCommandBGOriginPosY = brask::Ref<KTransform>(backdrop)->get_localPosition().y;
    m_fCommandBGDepthZ = brask::Ref<KTransform>(backdrop)->get_localPosition().z;
    BattleInfo* info = BattleInfo::get_Instance();
    SetEnableStatusGK(false, info->get_UserPlayer());
    SetEnableStatusGK(false, info->get_RivalPlayer());
}

void BackBarPanelManager::OnDestroy()
{
    // Cleared only while it still points here, so the late destruction of an old manager does not
    // wipe out a newer one that has already registered itself.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void BackBarPanelManager::Initialize()
{
    HideCommandCardTexture();
}

KestoEngine::Transform* BackBarPanelManager::GetCommandBGParent(User* player)
{
    return Child(GetPlayerBackPanel(player), "CommandBGPanel");
}

KestoEngine::Transform* BackBarPanelManager::GetPlayerBackPanel(User* player)
{
    return Child(m_BackPanel.Get(), SideName(player));
}

KestoEngine::Transform* BackBarPanelManager::GetPlayerStatusGK(User* player)
{
    return Child(m_ParentStatusGK.Get(), SideName(player));
}

KestoEngine::Transform* BackBarPanelManager::GetSkillInfoParent(User* player)
{
    // The bars hang directly under this object, so m_transform must have been set by Awake. After
    // EndUnShowSkillInfo has destroyed a bar, callers have to expect null.
    return brask::Ref<KTransform>(m_transform)->Find(S(IsPlayerSide(player) ? "PlayerSkillInfo" : "RivalSkillInfo"));
}

void BackBarPanelManager::EnableCommandBG(User* player, bool bEnable, InvenCard* card,
                                          zunda::UITweener::OnFinished* EndMoveCommandBG)
{
    KTransform* backdrop = GetCommandBGParent(player);
    brask::Ref<zunda::TweenPosition> slide = On<zunda::TweenPosition>(backdrop);
    slide->Play(bEnable);
    slide->Reset();
    // Assigned on every call, even when null. Otherwise the EndDisableAll left on the player's
    // tween by DisableAllCommandBG would run at the end of the next slide in and hide the picture
    // just shown.
    slide->onFinished = EndMoveCommandBG;
    // Sliding out leaves the picture as it is, so it stays visible on the way, and the card is not
    // used and may be null.
    if (!bEnable)
        return;
    KTransform* picture = Child(backdrop, "ImgTexture");
    // HideCommandCardTexture may have switched the picture off, so it is switched on again before
    // the load is started for it.
    SetActive(picture, true);
    AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
        brask::Ref<KTransform>(picture)->get_gameObject(), ResourceManager::get_Instance()->GetCardImageCOName(card),
        KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
}

void BackBarPanelManager::DisableAllCommandBG()
{
    // Only a backdrop that is fully in slides out; one still moving or already out stays.
    brask::Ref<zunda::TweenPosition> user =
        On<zunda::TweenPosition>(Child(m_BackPanel.Get(), "UserPlayer/CommandBGPanel"));
    if (user->get_tweenFactor() >= 1.0f)
    {
        user->Play(false);
        user->Reset();
        // Runs when the player's slide ends and hides the card pictures of both sides.
        user->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndDisableAll");
    }
    brask::Ref<zunda::TweenPosition> rival =
        On<zunda::TweenPosition>(Child(m_BackPanel.Get(), "RivalPlayer/CommandBGPanel"));
    if (rival->get_tweenFactor() >= 1.0f)
    {
        rival->Play(false);
        rival->Reset();
    }
}

void BackBarPanelManager::EndDisableAll(zunda::UITweener* tween)
{
    HideCommandCardTexture();
}

// Overwrites the end points of the same tweens that EnableCommandBG plays. InitPosCommandBG has to
// be called to bring back the usual slide from the rest position to the centre.
void BackBarPanelManager::MoveBGBySpecialAttackDefense(zunda::UITweener::OnFinished* EndMoveBGSpeical)
{
    // Each backdrop moves by the height of its "BG" in the opposite direction: if "BG" sits at 120
    // in the player's backdrop, the backdrop goes to -120 and "BG" ends level with the parent's
    // origin. Only the player's entry carries the callback, so the caller is told once and not
    // twice.
    const struct
    {
        const char* side;
        float toY;
        zunda::UITweener::OnFinished* end;
    } moves[] = {{"UserPlayer/CommandBGPanel", -m_fCommandBGCenterPosY, EndMoveBGSpeical},
                 {"RivalPlayer/CommandBGPanel", m_fCommandBGCenterPosY, nullptr}};
    for (const auto& move : moves)
    {
        brask::Ref<zunda::TweenPosition> slide = On<zunda::TweenPosition>(Child(m_BackPanel.Get(), move.side));
        slide->Reset();
        slide->from = Vector3(0.0f, 0.0f, m_fCommandBGDepthZ);
        slide->to = Vector3(0.0f, move.toY, m_fCommandBGDepthZ);
        slide->set_enabled(true);
        slide->onFinished = move.end;
    }
}

// Puts both backdrops at rest at once, without a slide, and sets the tweens to run from there to
// the centre. With an origin of -200 the player's backdrop rests at -200 and the rival's at 200,
// and both slide to 0.
void BackBarPanelManager::InitPosCommandBG()
{
    for (const auto& [side, restY] :
         {std::pair<const char*, float>{"UserPlayer/CommandBGPanel", m_fCommandBGOriginPosY},
          {"RivalPlayer/CommandBGPanel", -m_fCommandBGOriginPosY}})
    {
        KTransform* backdrop = Child(m_BackPanel.Get(), side);
        const Vector3 rest(0.0f, restY, m_fCommandBGDepthZ);
        brask::Ref<KTransform>(backdrop)->set_localPosition(rest);
        brask::Ref<zunda::TweenPosition> slide = On<zunda::TweenPosition>(backdrop);
        slide->from = rest;
        slide->to = Vector3(0.0f, 0.0f, m_fCommandBGDepthZ);
    }
}

void BackBarPanelManager::HideCommandCardTexture()
{
    HideCardPicture(m_BackPanel.Get(), "UserPlayer");
    HideCardPicture(m_BackPanel.Get(), "RivalPlayer");
}

void BackBarPanelManager::SetEnableStatusGK(bool Enable, User* player)
{
    // Every mark blinks in phase with the card panel's messenger text.
    auto messengerFactor = [] {
        // The card panel and its messenger tween must exist whenever a mark is switched, on or
        // off, since the phase is read in both cases.
        brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
        return brask::Ref<zunda::TweenAlpha>(panel->m_MessengerAlpha)->get_tweenFactor();
    };
    KTransform* mark = Child(GetPlayerBackPanel(player), "StatusGK");
    SetActive(mark, Enable);
    brask::Ref<zunda::TweenAlpha> blink = On<zunda::TweenAlpha>(mark);
    blink->Play(true);
    blink->Reset();
    blink->set_enabled(true);
    // The phase is copied after Play and Reset, so that restarting the tween does not undo it.
    blink->set_tweenFactor(messengerFactor());

    // The side has a second mark under m_ParentStatusGK, which is shown and hidden together with
    // the first.
    KTransform* second = GetPlayerStatusGK(player);
    SetActive(second, Enable);
    brask::Ref<zunda::TweenAlpha> secondBlink = On<zunda::TweenAlpha>(second);
    secondBlink->Play(true);
    secondBlink->Reset();
    secondBlink->set_tweenFactor(messengerFactor());
}

bool BackBarPanelManager::IsEnableStatusGK(User* player)
{
    // Only the mark under the back panel is asked; SetEnableStatusGK gives both marks the same
    // state, so it answers for the pair. The flag is the object's own and does not tell whether
    // its parents are active.
    return brask::Ref<KestoEngine::GameObject>(
               brask::Ref<KTransform>(Child(GetPlayerBackPanel(player), "StatusGK"))->get_gameObject())
        ->get_activeSelf();
}

void BackBarPanelManager::FixedUpdate()
{
    // The values are read afresh on each step, so code that changes a side's Vorns need not notify
    // this panel.
    BattleInfo* info = BattleInfo::get_Instance();
    UpdateVorns(m_ParentUserVorns.Get(), info->get_UserPlayer());
    UpdateVorns(m_ParentRivalVorns.Get(), info->get_RivalPlayer());
    SetEnableVornsEff(m_ParentUserVornsEffs.Get(), info->get_UserPlayer());
    SetEnableVornsEff(m_ParentRivalVornsEffs.Get(), info->get_RivalPlayer());
}

zunda::UISlider* BackBarPanelManager::SliderOf(KestoEngine::Transform* gauge)
{
    // Slot 0 serves the player's gauge, slot 1 any other.
    const int slot = gauge == m_ParentUserVorns.Get() ? 0 : 1;
    // The lookup is repeated when the slot was filled for another gauge or holds no slider. Gauges
    // other than the player's share slot 1, so alternating between two of them costs a lookup each
    // time but still gives the right slider.
    if (m_SliderGauges[slot].Get() != gauge || m_Sliders[slot] == nullptr)
    {
        m_SliderGauges[slot] = gauge;
        m_Sliders[slot] = On<zunda::UISlider>(gauge);
    }
    return m_Sliders[slot].Get();
}

BackBarPanelManager::FlipBooks* BackBarPanelManager::FlipBooksOf(TransformArray* segments)
{
    const int slot = segments == m_ParentUserVornsEffs.Get() ? 0 : 1;
    // The cache is tied to the array object, not to its contents: putting another transform into
    // the same array goes unnoticed while the slot is filled.
    if (m_FlipBookSegments[slot].Get() != segments || m_FlipBooks[slot] == nullptr)
    {
        brask::Ref<TransformArray> parents = segments;
        FlipBooks* books = FlipBooks::New(parents->Length());
        // Keeps the order of the segments, as SetEnableVornsEff pairs the two arrays by index.
        for (uintptr_t i = 0; i < parents->Length(); ++i)
            (*books)[i] = On<zunda::UISpriteAnimation>((*parents)[i].Get());
        m_FlipBookSegments[slot] = segments;
        m_FlipBooks[slot] = books;
    }
    return m_FlipBooks[slot].Get();
}

void BackBarPanelManager::UpdateVorns(KestoEngine::Transform* ParentSlider, User* player)
{
    // Both numbers are made float before dividing: 150 of 300 gives 0.5, where integer division
    // would give 0. Nothing is clamped here, so more than 300 Vorns passes a value above 1 to the
    // slider.
    brask::Ref<zunda::UISlider>(SliderOf(ParentSlider))
        ->set_sliderValue(static_cast<float>(brask::Ref<User>(player)->get_BattleVorns()) /
                          static_cast<float>(c_nMaxVorns));
}

void BackBarPanelManager::SetEnableVornsEff(TransformArray* ParentEffs, User* player)
{
    brask::Ref<TransformArray> segments = ParentEffs;
    brask::Ref<FlipBooks> flipbooks = FlipBooksOf(segments.Get());
    // All lit segments show the frame segment 0 shows, so they run in step.
    const int32_t frame = brask::Ref<zunda::UISpriteAnimation>((*flipbooks)[0])->GetCurIndex();
    // Integer division counts full segments only: 250 Vorns light segments 0 and 1 and leave
    // segment 2 off, and 99 light none. A count beyond the array's length does no harm, as the
    // loop ends with the segments.
    const int32_t lit = brask::Ref<User>(player)->get_BattleVorns() / c_nVornsPerSegment;
    for (uintptr_t i = 0; i < segments->Length(); ++i)
    {
        KTransform* segment = (*segments)[i].Get();
        // Compared as signed numbers: converted to unsigned, a negative count would become huge
        // and light every segment.
        if (static_cast<int32_t>(i) < lit)
        {
            SetActive(segment, true);
            // A segment already on that frame shows it (its flip-book put it there): only one out of
            // step is set, which spares re-dressing every lit sprite on every fixed update.
            brask::Ref<zunda::UISpriteAnimation> flipbook = (*flipbooks)[i];
            if (flipbook->GetCurIndex() != frame)
                flipbook->SetIndex(frame);
        }
        else
            SetActive(segment, false);
    }
}

// Fills the left half from the side's own ace card and the right half from the helper's card.
// Either may be missing: a null card, a null friend or a card without an ace skill just hides that
// half.
void BackBarPanelManager::ShowAceSkillInfoBar(User* player, Card* AceCard, FriendInfo* _FriendInfo,
                                              std::optional<eHELPCARD> eHelp)
{
    KTransform* bar = GetSkillInfoParent(player);
    bool shownLeft = false;
    bool shownRight = false;
    KTransform* left = Child(bar, "LeftInfo");
    InvenCard* aceCard = AceCard != nullptr ? AceCard->data.Get() : nullptr;
    if (Skill* skill = AceSkillOf(aceCard))
    {
        SetActive(left, true);
        SetActive(Child(bar, "SprText/LeftSprText"), true);
        FillHalf(left, aceCard, skill);
        shownLeft = true;
    }
    else
        SetActive(left, false);

    KTransform* right = Child(bar, "RightInfo");
    InvenCard* helpCard = _FriendInfo != nullptr ? _FriendInfo->CardInfo.Get() : nullptr;
    Skill* helpSkill = AceSkillOf(helpCard);
    // A helper skill can only come from a non-null _FriendInfo, so reading State after the first
    // test is safe from null. A helper in the ADVENTURER state is not shown even when the card has
    // an ace skill.
    if (helpSkill != nullptr && _FriendInfo->State != FriendState::ADVENTURER)
    {
        SetActive(right, true);
        KTransform* caption = Child(bar, "SprText/RightSprText");
        SetActive(caption, true);
        // The right caption's sprite depends on the kind of help, so it is chosen on each call.
        brask::Ref<zunda::UISprite>(On<zunda::UISprite>(caption))
            ->set_spriteName(ResourceManager::get_Instance()->GetHelpCardTypeSprName(eHelp));
        FillHalf(right, helpCard, helpSkill);
        shownRight = true;
    }
    else
        SetActive(right, false);

    // One filled half centres its label block in the bar.
    if (shownLeft != shownRight)
        brask::Ref<KTransform>(Child(shownLeft ? left : right, "LabelInfo"))
            ->set_localPosition(Vector3(0.0f, 0.0f, kCentredLabelZ));
    SetActive(bar, shownLeft || shownRight);
}

// Variant for a skill known by its id: the texts come from the skill table, and the side's ace
// card supplies only the thumbnail. It fills just the left half.
void BackBarPanelManager::ShowAceSkillInfoBar(User* player, int32_t nAceSkillId)
{
    KTransform* bar = GetSkillInfoParent(player);
    Skill* skill = TableHolders::GetSkill(nAceSkillId);
    // An id without a table row hides the whole bar and leaves its contents untouched.
    if (skill == nullptr)
    {
        SetActive(bar, false);
        return;
    }
    SetActive(Child(bar, "RightInfo"), false);
    KTransform* left = Child(bar, "LeftInfo");
    SetActive(left, true);
    SetActive(Child(bar, "SprText/LeftSprText"), true);
    // The side must have an ace card at this point, because its data is read without a null test.
    Card* ace = brask::Ref<User>(player)->GetAceCard();
    FillHalf(left, brask::Ref<Card>(ace)->data.Get(), skill);
    brask::Ref<KTransform>(Child(left, "LabelInfo"))->set_localPosition(Vector3(0.0f, 0.0f, kCentredLabelZ));
    SetActive(bar, true);
}

void BackBarPanelManager::SetShowAceSkillInfo()
{
    // Both bars must still exist here, unlike in UnShowAceSkillInfo, which accepts that they are
    // gone.
    brask::Ref<zunda::TweenPosition>(On<zunda::TweenPosition>(m_ParentUserSkillInfo.Get()))->set_enabled(true);
    brask::Ref<zunda::TweenPosition>(On<zunda::TweenPosition>(m_ParentRivalSkillInfo.Get()))->set_enabled(true);
}

void BackBarPanelManager::UnShowAceSkillInfo()
{
    // A bar that is gone (destroyed by an earlier call) is passed over.
    for (KTransform* bar : {m_ParentUserSkillInfo.Get(), m_ParentRivalSkillInfo.Get()})
    {
        if (brask::Ref<KTransform>(bar) == nullptr)
            continue;
        brask::Ref<zunda::TweenPosition> slide = On<zunda::TweenPosition>(bar);
        slide->Play(false);
        // Both bars share this delegate; the callback learns which bar has finished from the tween
        // it is given.
        slide->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndUnShowSkillInfo");
    }
}

void BackBarPanelManager::EndUnShowSkillInfo(zunda::UITweener* tween)
{
    // Destroys the bar the tween sits on, not this panel. The bars are therefore good for one
    // showing, and later lookups by name no longer find them.
    KestoEngine::Object::Destroy(
        reinterpret_cast<KestoEngine::Object*>(brask::Ref<zunda::UITweener>(tween)->get_gameObject()));
}

void BackBarPanelManager::SetMenuBtns()
{
    // The two buttons go together: both are hidden while the NORMAL tutorial is in progress and
    // shown otherwise.
    const bool show = !TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
    ShowAuto(show);
    ShowMenu(show);
}

void BackBarPanelManager::ShowAuto(bool bShow)
{
    SetActive(Child(m_transform.Get(), "Auto"), bShow);
}

void BackBarPanelManager::ShowMenu(bool bShow)
{
    SetActive(Child(m_transform.Get(), "Menu"), bShow);
}

void BackBarPanelManager::EnableKickOff(bool bEnable, zunda::UITweener::OnFinished* EndKickOff)
{
    // Switched on in both directions, because the closing animation has to be visible too. Turning
    // the object off is left to HideKickOffBG.
    SetActive(m_BackKickOff.Get(), true);
    brask::Ref<zunda::TweenScale> scale = On<zunda::TweenScale>(m_BackKickOff.Get());
    scale->Play(bEnable);
    scale->Reset();
    // Only the scale tween reports its end, so the callback comes once although two tweens run.
    scale->onFinished = EndKickOff;
    brask::Ref<zunda::TweenAlpha> fade = On<zunda::TweenAlpha>(m_BackKickOff.Get());
    fade->Play(bEnable);
    fade->Reset();
}

void BackBarPanelManager::HideKickOffBG()
{
    SetActive(m_BackKickOff.Get(), false);
}

void BackBarPanelManager::SetCameraShake()
{
    brask::Ref<CCameraShakeLocal> shake = m_CameraShake;
    // The component is enabled before the shake is requested, so it may be left disabled between
    // shakes.
    shake->set_enabled(true);
    shake->Shake(false);
}

void BackBarPanelManager::Register(brask::ClassBuilder<BackBarPanelManager>& c)
{
    using Self = BackBarPanelManager;
    // The strings must match what other code asks for: "EndDisableAll" and "EndUnShowSkillInfo"
    // are also named where their delegates are made, so renaming either means changing both
    // places.
    c.Name("", "BackBarPanelManager")
        .Field("m_transform", &Self::m_transform)
        .Field("m_BackPanel", &Self::m_BackPanel)
        .Field("m_BackKickOff", &Self::m_BackKickOff)
        .Field("m_ParentStatusGK", &Self::m_ParentStatusGK)
        .Field("m_ParentUserSkillInfo", &Self::m_ParentUserSkillInfo)
        .Field("m_ParentRivalSkillInfo", &Self::m_ParentRivalSkillInfo)
        .Field("m_ParentUserVorns", &Self::m_ParentUserVorns)
        .Field("m_ParentRivalVorns", &Self::m_ParentRivalVorns)
        .Field("m_ParentUserVornsEffs", &Self::m_ParentUserVornsEffs)
        .Field("m_ParentRivalVornsEffs", &Self::m_ParentRivalVornsEffs)
        .Field("m_CameraShake", &Self::m_CameraShake)
        .Field("m_fCommandBGCenterPosY", &Self::m_fCommandBGCenterPosY)
        .Field("m_fCommandBGOriginPosY", &Self::m_fCommandBGOriginPosY)
        .Field("m_fCommandBGDepthZ", &Self::m_fCommandBGDepthZ)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("Initialize", &Self::Initialize)
        .Method("DisableAllCommandBG", &Self::DisableAllCommandBG)
        .Method("EndDisableAll", &Self::EndDisableAll)
        .Method("InitPosCommandBG", &Self::InitPosCommandBG)
        .Method("HideCommandCardTexture", &Self::HideCommandCardTexture)
        .Method("SetShowAceSkillInfo", &Self::SetShowAceSkillInfo)
        .Method("UnShowAceSkillInfo", &Self::UnShowAceSkillInfo)
        .Method("EndUnShowSkillInfo", &Self::EndUnShowSkillInfo)
        .Method("SetMenuBtns", &Self::SetMenuBtns)
        .Method("ShowAuto", &Self::ShowAuto)
        .Method("ShowMenu", &Self::ShowMenu)
        .Method("HideKickOffBG", &Self::HideKickOffBG)
        .Method("SetCameraShake", &Self::SetCameraShake);
}
} // namespace game
