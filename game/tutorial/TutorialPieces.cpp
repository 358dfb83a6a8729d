/*
 * Implements the behaviour behind the tutorial's on-screen pieces. Setter calls fill a placed
 * piece with its position, text or card, and the taps then lead back to TutorialManager: the
 * caption and the touch catcher ask for the next step, the skip button asks for a skip. Texts and
 * card rows come from DBManager, while the illustration atlas comes from the list the manager
 * holds. Label, sprite and writer references are checked for being alive before use, so a piece
 * lacking one still sets up the rest. The arrow alone keeps running state, the counters its rewind
 * coroutine works through.
 */
#include "game/tutorial/TutorialPieces.h"

#include <cstdlib>
#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/player/PlayerState.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharacterTables.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // boxes::ActionOf
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/TypewriterEffect.h"
#include "zunda/UIAtlas.h"
#include "zunda/UILabel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::Transform;
using KestoEngine::Vector3;

brask::String* TextOf(brask::String* key)
{
    return DBManager::get_Instance()->GetText(key);
}
} // namespace

// ---- TP_Arrow

void TP_Arrow::PlaceOn(KestoEngine::GameObject* arrow, Vector3 Position, float fRotZ)
{
    // Both the object and the component are tested with IsAlive, so a null or already destroyed
    // arrow is passed over quietly.
    TP_Arrow* piece = brask::IsAlive(arrow) ? arrow->GetComponent<TP_Arrow>() : nullptr;
    if (brask::IsAlive(piece))
        piece->SetPosAndRot(Position, fRotZ);
}

void TP_Arrow::SetPosAndRot(Vector3 Position, float fRotZ)
{
    Transform* t = get_transform();
    // The offset is added to the caller's own z: a Position with z -2 ends at z -8.
    t->set_localPosition(Position + Vector3(0.0f, 0.0f, -6.0f));
    t->set_localRotation(KestoEngine::Quaternion::Euler(0.0f, 0.0f, fRotZ));
    // The child is looked up again on each placement and may be null; AnimSprite and the coroutine
    // test m_SprAnim for that reason.
    m_SprAnim = t->Find(brask::String::New("SprAnim"));
    if (m_SprAnim == nullptr)
        return;
    auto* anim = m_SprAnim->get_gameObject()->GetComponent<zunda::UIPauseSpriteAnimation>();
    if (!brask::IsAlive(anim))
        return;
    anim->Reset();
    // The callback is bound by method name, so this string has to match the name given in
    // Register. It fires when the animation reaches its last index and starts the blank between
    // two plays.
    anim->SetActionLastIndex(boxes::ActionOf(this, StaticClass(), "EndActionLastIndex"), nullptr);
}

zunda::UISprite* TP_Arrow::AnimSprite()
{
    zunda::UISprite* sprite =
        m_SprAnim != nullptr ? m_SprAnim->get_gameObject()->GetComponent<zunda::UISprite>() : nullptr;
    return brask::IsAlive(sprite) ? sprite : nullptr;
}

void TP_Arrow::BeginRewind()
{
    // The time is shared by all blanks under way, so a new request also sets an older blank back
    // to zero.
    fRewindTime = 0.0f;
    if (zunda::UISprite* sprite = AnimSprite())
        sprite->set_enabled(false);
}

void TP_Arrow::EndActionLastIndex()
{
    // The rewind's start, as a new coroutine's first step would make it; the running coroutine
    // counts it among its blanks at its next step, else one is started.
    BeginRewind();
    // The request is only counted here; the coroutine moves it into m_RewindBlanks at its next
    // step.
    ++m_RewindAsked;
    if (m_RewindRunning)
        return;
    m_RewindRunning = true;
    m_RewindBlanks = 0;
    StartCoroutine(RewindSprAnim());
}

void TP_Arrow::OnDisable()
{
    // m_RewindLoop is deliberately left out of this reset: its number must keep rising, so that an
    // older coroutine that did resume would see a newer number and end.
    m_RewindRunning = false;
    m_RewindBlanks = 0;
    m_RewindAsked = 0;
}

brask::Enumerator TP_Arrow::RewindSprAnim()
{
    // The number this coroutine was started with, compared after each yield to find out whether a
    // later one has taken over.
    const int32_t loop = ++m_RewindLoop;
    for (;;)
    {
        co_yield nullptr;
        if (loop != m_RewindLoop)
            co_return;
        // The blanks under way each add this frame's time in turn; once fRewindTime reaches the
        // delay, that blank and those after it end: the sprite shows and its animation restarts.
        // A blank asked since the last step counts from the next frame on.
        const float dt = KestoEngine::Time::get_deltaTime();
        // Two blanks under way advance the shared time twice per frame: with a frame time of 0.02
        // they add 0.04, so the 0.5 delay is reached in about 13 frames instead of 25.
        for (int32_t i = 0; i < m_RewindBlanks; ++i)
        {
            fRewindTime += dt;
            if (fRewindTime < c_fRewindDelay)
                continue;
            // Only the blanks before this one stay counted. With two under way, if the first
            // reaches the delay, i is 0 and both end; if the second does, i is 1 and the first
            // remains.
            m_RewindBlanks = i;
            if (zunda::UISprite* sprite = AnimSprite())
                sprite->set_enabled(true);
            if (m_SprAnim != nullptr)
                if (auto* anim = m_SprAnim->get_gameObject()->GetComponent<zunda::UIPauseSpriteAnimation>();
                    brask::IsAlive(anim))
                    anim->Reset();
            break;
        }
        // New requests are added after the loop, so they do not receive the frame time that was
        // just handed out.
        m_RewindBlanks += m_RewindAsked;
        m_RewindAsked = 0;
    }
}

void TP_Arrow::Register(brask::ClassBuilder<TP_Arrow>& c)
{
    // EndActionLastIndex and OnDisable are listed because they are reached by name. The rewind
    // counters stay out, being plain C++ state.
    c.Name("", "TP_Arrow")
        .Field("fRewindTime", &TP_Arrow::fRewindTime)
        .Field("m_SprAnim", &TP_Arrow::m_SprAnim, BRASK_FIELD_PRIVATE)
        .Method("SetPosAndRot", &TP_Arrow::SetPosAndRot)
        .Method("EndActionLastIndex", &TP_Arrow::EndActionLastIndex)
        .Method("OnDisable", &TP_Arrow::OnDisable);
}

// ---- TP_Caption

void TP_Caption::SetCaption(brask::String* strTitle, brask::String* strDesc)
{
    // The keys are kept, not the looked-up texts, because CaptionClick needs the description again
    // to show it in full.
    m_strTitle = strTitle;
    m_strDesc = strDesc;
    if (brask::IsAlive(LabelName.Get()))
        LabelName->set_text(TextOf(strTitle));
    if (brask::IsAlive(LabelCaption.Get()))
    {
        LabelCaption->set_text(TextOf(strDesc));
        // The label already holds the whole text, so it is hidden before the writer restarts;
        // otherwise the full caption could show ahead of its typing.
        LabelCaption->set_enabled(false);
    }
    zunda::TypewriterEffect* writer = WriterEffect.Get();
    if (!brask::IsAlive(writer))
        return;
    // The piece outlives its step: the next step's caption task finds it by name and re-texts it,
    // so the writer must survive the end of its typing (only disabling itself) and, when it is
    // still typing the old text, start over on the new one (disabling forgets the old text).
    writer->EndDestory = false;
    if (writer->get_enabled())
        writer->set_enabled(false);
    writer->set_enabled(true);
}

void TP_Caption::CaptionClick()
{
    zunda::TypewriterEffect* writer = WriterEffect.Get();
    if (!brask::IsAlive(writer))
        return;
    // One tap does one thing: while the writer is enabled it finishes the text, and only a later
    // tap can reach ExecuteNextStep. A tap before typing has begun does neither.
    if (writer->get_enabled())
    {
        writer->Disablebyforce();
        // The full text is put back after the writer is stopped, since the label may hold only the
        // part typed so far, and before slicing, which then works on the whole text.
        if (brask::IsAlive(LabelCaption.Get()))
            LabelCaption->set_text(TextOf(m_strDesc.Get()));
        if (writer->AutoSlice && !writer->get_EndAutoSlice())
            writer->ForceAutoSlice();
        // Disabling the writer last is what lets the next tap pass the test above and move the
        // tutorial on.
        writer->set_enabled(false);
        return;
    }
    if (!writer->get_StartEffect())
        return;
    TutorialManager::ExecuteNextStep();
}

void TP_Caption::Register(brask::ClassBuilder<TP_Caption>& c)
{
    c.Name("", "TP_Caption")
        .Field("LabelName", &TP_Caption::LabelName)
        .Field("LabelCaption", &TP_Caption::LabelCaption)
        .Field("WriterEffect", &TP_Caption::WriterEffect)
        .Field("m_strTitle", &TP_Caption::m_strTitle, BRASK_FIELD_PRIVATE)
        .Field("m_strDesc", &TP_Caption::m_strDesc, BRASK_FIELD_PRIVATE)
        .Method("SetCaption", &TP_Caption::SetCaption)
        .Method("CaptionClick", &TP_Caption::CaptionClick);
}

// ---- TP_Card

Vector3 TP_Card::GetEndPosition(eSE_SCENECARD_POS ePos)
{
    switch (ePos)
    {
        case eSE_SCENECARD_POS::LEFT: return Vector3(-c_fEndPosX, 0.0f, 0.0f);
        case eSE_SCENECARD_POS::RIGHT: return Vector3(c_fEndPosX, 0.0f, 0.0f);
        default: return Vector3(0.0f, 0.0f, 0.0f);
    }
}

void TP_Card::SetPosition(eSE_SCENECARD_POS ePos)
{
    // The side is recorded even when the card does not slide, so get_Pos reports it for every
    // position.
    m_Pos = ePos;
    if (ePos != eSE_SCENECARD_POS::LEFT && ePos != eSE_SCENECARD_POS::RIGHT)
        return;
    if (ParentCard == nullptr)
        return;
    // The card enters from the side it ends on: LEFT runs from x -680 to -248 and RIGHT from 680
    // to 248, in 0.25 seconds.
    const float startX = ePos == eSE_SCENECARD_POS::LEFT ? -c_fStartPosX : c_fStartPosX;
    KestoEngine::GameObject* card = ParentCard->get_gameObject();
    zunda::TweenPosition* tween = zunda::UITweener::Begin<zunda::TweenPosition>(card, c_fMoveTwPosTime);
    tween->from = Vector3(startX, 0.0f, 0.0f);
    tween->to = GetEndPosition(ePos);
    tween->method = zunda::UITweener::Method::EaseInOut;
    // The card is put at the start point at once, so it does not stand at its old place until the
    // tween first updates.
    ParentCard->set_localPosition(tween->from);
}

// Sets the illustration and the frame background independently: an image missing from the atlas
// leaves the old illustration but still updates the background, and an unusable ID does the
// reverse.
void TP_Card::SetImage(brask::String* ImageName, brask::String* ID)
{
    TutorialManager* m = TutorialManager::Existing();
    TutorialAtlasList* list = m != nullptr ? m->get_AtlasList() : nullptr;
    zunda::UIAtlas* atlas = brask::IsAlive(list) ? list->GetAtlasByDefaultCard() : nullptr;
    if (brask::IsAlive(atlas) && ImageName != nullptr && atlas->GetSprite(ImageName) != nullptr &&
        brask::IsAlive(SprCardMain.Get()))
    {
        SprCardMain->set_atlas(atlas);
        SprCardMain->set_spriteName(ImageName);
        ResourceManager::get_Instance()->SetSpriteOriginScale(SprCardMain.Get());
    }
    const std::string id = ID != nullptr ? ID->ToUTF8() : std::string();
    char* end = nullptr;
    const long characterId = std::strtol(id.c_str(), &end, 10);
    // The whole string has to be a number: "90108" is accepted, while "90108x" stops at the x and
    // is refused, as is an empty or null ID.
    if (id.empty() || *end != '\0')
        return;
    Character* row = DBManager::get_Instance()->GetCharacter(static_cast<int32_t>(characterId));
    if (row == nullptr || !brask::IsAlive(SprCardBG.Get()))
        return;
    SprCardBG->set_spriteName(ResourceManager::get_Instance()->GetCardFrameBackSpriteName(
        row->get_Ch_Element(), row->get_Ch_Value(), eChPositionExt::IsManager(row->get_Ch_Position()), false));
}

void TP_Card::SetImageGray(bool bGray)
{
    if (brask::IsAlive(SprCardBlack.Get()))
        SprCardBlack->get_gameObject()->SetActive(bGray);
}

void TP_Card::DestroyParentOfTween(zunda::UITweener* tween)
{
    if (!brask::IsAlive(tween))
        return;
    // A tween whose object sits at the root has no parent, and then nothing is destroyed.
    if (Transform* parent = tween->get_transform()->get_parent())
        KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(parent->get_gameObject()));
}

void TP_Card::Register(brask::ClassBuilder<TP_Card>& c)
{
    // The script names "Pos" and "ShowTime" differ from the C++ members m_Pos and m_ShowTime, so
    // renaming a member must leave these strings alone.
    c.Name("", "TP_Card")
        .Field("ParentCard", &TP_Card::ParentCard)
        .Field("ParentReverse", &TP_Card::ParentReverse)
        .Field("SprCardMain", &TP_Card::SprCardMain)
        .Field("SprCardBG", &TP_Card::SprCardBG)
        .Field("SprCardBlack", &TP_Card::SprCardBlack)
        .Field("m_fLocalTime", &TP_Card::m_fLocalTime, BRASK_FIELD_PRIVATE)
        .Field("Pos", &TP_Card::m_Pos, BRASK_FIELD_PRIVATE)
        .Field("ShowTime", &TP_Card::m_ShowTime, BRASK_FIELD_PRIVATE)
        .Method("SetPosition", &TP_Card::SetPosition)
        .Method("SetImage", &TP_Card::SetImage)
        .Method("SetImageGray", &TP_Card::SetImageGray)
        .Method("DestroyParentOfTween", &TP_Card::DestroyParentOfTween);
}

// ---- TutorialAtlasList

void TutorialAtlasList::Ctor()
{
    // Two empty slots, one for each starting character; GetAtlasByDefaultCard returns null for a
    // slot nobody filled.
    ar_IllustAtlas = brask::Array<brask::Ref<zunda::UIAtlas>>::New(2);
}

zunda::UIAtlas* TutorialAtlasList::GetAtlasByDefaultCard()
{
    if (ar_IllustAtlas == nullptr || ar_IllustAtlas->Length() < 2)
        return nullptr;
    // The choice is read from the player's asset info at each call. Any value other than WOMAN,
    // including one not yet chosen, selects index 0.
    const bool woman =
        PlayerState::Instance().assets.AssetInfo().get_DefaultCard() == static_cast<uint8_t>(eDEFAULTCARD::WOMAN);
    return ar_IllustAtlas->Data()[woman ? 1 : 0].Get();
}

void TutorialAtlasList::Register(brask::ClassBuilder<TutorialAtlasList>& c)
{
    c.Name("", "TutorialAtlasList")
        .Field("ar_IllustAtlas", &TutorialAtlasList::ar_IllustAtlas)
        .Constructor(&TutorialAtlasList::Ctor)
        .Method("GetAtlasByDefaultCard", &TutorialAtlasList::GetAtlasByDefaultCard);
}

// ---- The input pieces

void TP_SkipStep::SkipBtnClick()
{
    // Existing() does not make a manager, so a tap arriving after the tutorial is gone does
    // nothing.
    if (TutorialManager* m = TutorialManager::Existing())
        m->SetSkipStep();
}

void TP_SkipStep::Register(brask::ClassBuilder<TP_SkipStep>& c)
{
    c.Name("", "TP_SkipStep").Method("SkipBtnClick", &TP_SkipStep::SkipBtnClick);
}

void TP_TouchScreen::ScreenTouch()
{
    if (TutorialManager* m = TutorialManager::Existing())
        m->SetNextStep();
}

void TP_TouchScreen::Register(brask::ClassBuilder<TP_TouchScreen>& c)
{
    c.Name("", "TP_TouchScreen").Method("ScreenTouch", &TP_TouchScreen::ScreenTouch);
}

void RegisterTutorialPieces()
{
    // Asking for a class is what registers it, so a new piece needs its own line here. SP_Common
    // comes before TP_Card, which derives from it.
    SP_Common::StaticClass();
    TP_Arrow::StaticClass();
    TP_Caption::StaticClass();
    TP_Card::StaticClass();
    TutorialAtlasList::StaticClass();
    TP_SkipStep::StaticClass();
    TP_TouchScreen::StaticClass();
}
} // namespace game
