/*
 * Carries out the small tasks of a tutorial step. A task gets its row through SetTutorialData and
 * begins with StartComponent, which calls its StartScript at once or after the row's delay. Most
 * overrides read the row's text columns and then act through the shared TutorialManager: they find
 * a piece by name or load its prefab, change the touch hole, or set a value for the match. Tasks
 * meet through piece names alone, so a name used by one task must match the one another looks up.
 * RegisterTaskComponents makes the classes known to the runtime, which the calls by name rely on.
 */
#include "game/tutorial/TaskComponents.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "game/tables/TutorialsRows.gen.h"
#include "game/tutorial/TutorialLoad.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPieces.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// A null column becomes an empty text, which ParseFloat rejects and which matches none of the
// special names in TT_Destroy.
std::string Utf8(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

// The whole screen as a touch hole.
constexpr float c_fScreenWidth = 1140.0f;
// Centred at 0, 0, a hole of 1140 by 640 spans x from -570 to 570 and y from -320 to 320.
constexpr float c_fScreenHeight = 640.0f;
// The camera shake of TT_CameraShake.
constexpr float c_fShakeStrength = 36.0f;

// Gives null for a missing or destroyed object, so the result of GetObject can be passed straight
// in and the caller needs one test.
template <class Piece> Piece* PieceOf(GameObject* go)
{
    return brask::IsAlive(go) ? go->GetComponent<Piece>() : nullptr;
}

// Renames the piece (so GetObject no longer finds it) and destroys it at the frame's end.
void RemovePiece(GameObject* go)
{
    if (!brask::IsAlive(go))
        return;
    // "TT_ImgLeft" becomes "TT_ImgLeft(Delete)". The object lives on until the frame ends, so
    // without the new name a later row of the same frame would reuse the dying piece instead of
    // making a fresh one.
    go->set_name(brask::String::Concat(go->get_name(), Str("(Delete)")));
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(go));
}

// The result can be null, so the tasks test it and do nothing when there is no manager.
TutorialManager* M()
{
    return TutorialManager::Existing();
}

void OpenHole(Vector3 center, float width, float height)
{
    if (TutorialManager* m = M())
        m->SetPossibleBG(center, width, height);
}
} // namespace

// ---- TT_Common

void TT_Common::SetTutorialData(Tutorial* row)
{
    m_TutorialData = row;
    // A TT_Delay of 1500 gives 1.5 seconds; a null row gives 0, which means an immediate start.
    m_fDelayTime = row != nullptr ? row->get_TT_Delay() * 0.001f : 0.0f;
}

void TT_Common::StartComponent()
{
    // Without a delay the task runs inside this call, so its effects are there when StartComponent
    // returns. The delayed way goes by method name, so "StartScript" has to match the name given
    // in Register.
    if (m_fDelayTime <= 0.0f)
        StartScript();
    else
        Invoke(Str("StartScript"), m_fDelayTime);
}

void TT_Common::NextStep()
{
    // The target comes from the row and not from the manager's current step: a row of step 12
    // leads to step 13 whenever this is called. Without a manager or a row nothing happens.
    if (TutorialManager* m = M(); m != nullptr && m_TutorialData != nullptr)
        m->SetTutorialStep(m_TutorialData->get_TT_Step() + 1);
}

TutorialManager* TT_Common::Manager()
{
    return M();
}

// The position counts for a new piece alone; one that is found is returned where it stands, and
// the caller moves it if needed. m_strObjName must be set before the call, since it is both the
// name looked up and the name given.
GameObject* TT_Common::FindOrMakePiece(const char* prefabPath, Vector3 localPos, bool* made)
{
    // Cleared first, so that the early returns below, found piece or failure, report false as
    // well.
    if (made != nullptr)
        *made = false;
    TutorialManager* m = M();
    if (m == nullptr)
        return nullptr;
    if (GameObject* piece = m->GetObject(m_strObjName.Get()))
        return piece;
    GameObject* cur = m->get_CurObjects();
    GameObject* piece = LoadTutorialPrefab(prefabPath, cur->get_transform(), localPos, Vector3(1.0f, 1.0f, 1.0f));
    if (piece == nullptr)
        return nullptr;
    piece->set_name(m_strObjName.Get());
    if (made != nullptr)
        *made = true;
    return piece;
}

bool TT_Common::ParseFloat(brask::String* column, const char* what, float& out)
{
    // Kept in a local because `end` points into its characters and is read after the conversion.
    const std::string text = Utf8(column);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it, so an old ERANGE would make a good
    // number fail.
    errno = 0;
    out = std::strtof(text.c_str(), &end);
    // The whole text has to be the number: "12.5" passes, while an empty column, "abc" (nothing
    // converted), "12px" (stops at the p) and "1e99" (out of range) fail. `out` is written even
    // then, so callers must go by the return value.
    if (text.empty() || end == text.c_str() || *end != '\0' || errno == ERANGE)
    {
        const int32_t step = m_TutorialData != nullptr ? m_TutorialData->get_TT_Step() : 0;
        KestoEngine::Debug::LogError(brask::String::New(std::string(brask_class_get_name(GetClass())) + " of step " +
                                                        std::to_string(step) + ": the " + what + " \"" + text +
                                                        "\" is not a number; the task is skipped"));
        return false;
    }
    return true;
}

bool TT_Common::ParseInt(brask::String* column, const char* what, int32_t& out)
{
    float value = 0.0f;
    if (!ParseFloat(column, what, value))
        return false;
    // Reads through ParseFloat, then checks that the cast lost nothing: "3" gives 3, while "2.5"
    // is cut to 2, differs from 2.5 and is refused. A float holds whole numbers exactly up to
    // 16777216, which bounds the values a column can carry unchanged.
    out = static_cast<int32_t>(value);
    if (static_cast<float>(out) != value)
    {
        KestoEngine::Debug::LogError(brask::String::New(std::string(brask_class_get_name(GetClass())) + ": the " +
                                                        what + " \"" + Utf8(column) +
                                                        "\" is not a whole number; the task is skipped"));
        return false;
    }
    return true;
}

void TT_Common::Register(brask::ClassBuilder<TT_Common>& c)
{
    // StartScript has to stay registered under this very name, as StartComponent hands the same
    // text to Invoke.
    c.Name("", "TT_Common")
        .Field("m_TutorialData", &TT_Common::m_TutorialData, BRASK_FIELD_PRIVATE)
        .Field("m_fDelayTime", &TT_Common::m_fDelayTime, BRASK_FIELD_PRIVATE)
        .Field("m_strObjName", &TT_Common::m_strObjName, BRASK_FIELD_PRIVATE)
        .Method("StartScript", &TT_Common::StartScript)
        .Method("EndTutorial", &TT_Common::EndTutorial)
        .Method("NextStep", &TT_Common::NextStep);
}

// ---- The members

void TT_AllDestroy::StartScript()
{
    if (TutorialManager* m = M())
        m->ClearCurrentObject();
}

void TT_Arrow::StartScript()
{
    m_strObjName = Str("TT_Arrow");
    float x = 0.0f, y = 0.0f, rot = 0.0f;
    // All three columns are read before anything is made, so a bad row leaves neither an arrow nor
    // the mask behind.
    if (!ParseFloat(m_TutorialData->get_TT_TValue1(), "x", x) ||
        !ParseFloat(m_TutorialData->get_TT_TValue2(), "y", y) ||
        !ParseFloat(m_TutorialData->get_TT_TValue3(), "rotation", rot))
        return;
    GameObject* piece = FindOrMakePiece("Prefab/Tutorial/TP_Arrow", Vector3(0.0f, 0.0f, -6.0f));
    // Runs for a found arrow as well as a new one, which is how a later row moves the arrow. The z
    // of -100 replaces the -6 the piece was made with.
    if (TP_Arrow* arrow = PieceOf<TP_Arrow>(piece))
        arrow->SetPosAndRot(Vector3(x, y, -100.0f), rot);
    if (TutorialManager* m = M())
        m->SetShowBlackMaskPanel(true);
}

void TT_Arrow::OnDisable()
{
    // Hides the mask but leaves the arrow piece standing; that goes with a TT_Destroy row or when
    // all pieces are cleared. It also runs for a task whose row was refused.
    if (TutorialManager* m = M())
        m->SetShowBlackMaskPanel(false);
}

void TT_BackGray::StartScript()
{
    m_strObjName = Str("TT_BackGray");
    FindOrMakePiece("Prefab/Tutorial/TP_BackGray", Vector3(0.0f, 0.0f, 0.0f));
}

void TT_Save::StartScript()
{
    // The step sent is the manager's normal step at the moment the task runs, so a delayed row
    // sends the step reached by then, not its own TT_Step.
    if (TutorialManager* m = M())
        TutorialManager::SendTutorial(m->m_NormalCurrentStep, 0);
}

void TT_Possible::StartScript()
{
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    if (!ParseFloat(m_TutorialData->get_TT_TValue1(), "x", x) ||
        !ParseFloat(m_TutorialData->get_TT_TValue2(), "y", y) ||
        !ParseFloat(m_TutorialData->get_TT_TValue3(), "width", w) ||
        !ParseFloat(m_TutorialData->get_TT_TValue4(), "height", h))
        return;
    OpenHole(Vector3(x, y, -1.0f), w, h);
}

// The caption tasks differ only in their piece's name.
#define KESTO_CAPTION_TASK(Class) \
    void Class::StartScript() \
    { \
        m_strObjName = Str(#Class); \
        GameObject* piece = FindOrMakePiece("Prefab/Tutorial/TP_Caption", Vector3(0.0f, 0.0f, -5.0f)); \
        if (TP_Caption* caption = PieceOf<TP_Caption>(piece)) \
            caption->SetCaption(m_TutorialData->get_TT_TValue1(), m_TutorialData->get_TT_TValue2()); \
    }
// Both sides use the same prefab and position. The separate names let the two captions exist
// together and be removed one by one. The texts are set on a found caption too, so a second row
// changes the words in place.
KESTO_CAPTION_TASK(TT_DescLeft)
KESTO_CAPTION_TASK(TT_DescRight)
#undef KESTO_CAPTION_TASK

void TT_DescImg::StartScript() {}

void TT_Destroy::StartScript()
{
    TutorialManager* m = M();
    if (m == nullptr)
        return;
    // TValue1 is a piece name, usually the name of the task that made it. A name that matches
    // nothing is ignored by RemovePiece, and the special names below still get their extra work.
    brask::String* name = m_TutorialData->get_TT_TValue1();
    m_strObjName = name;
    RemovePiece(m->GetObject(name));
    const std::string text = Utf8(name);
    // TT_DescImg makes no piece itself; as a name here it stands for the pair of card pieces.
    if (text == "TT_DescImg")
    {
        RemovePiece(m->GetObject(Str("TT_ImgLeft")));
        RemovePiece(m->GetObject(Str("TT_ImgRight")));
    }
    else if (text == "TT_ImgLeftGray" || text == "TT_ImgRightGray")
    {
        // The grey tasks tint the card of their side and make no piece of their own, so undoing
        // "TT_ImgLeftGray" means giving "TT_ImgLeft" its colour back. The card itself stays.
        const char* card = text == "TT_ImgLeftGray" ? "TT_ImgLeft" : "TT_ImgRight";
        if (TP_Card* piece = PieceOf<TP_Card>(m->GetObject(Str(card))))
            piece->SetImageGray(false);
    }
}

void TT_ImgInfo::StartScript()
{
    m_strObjName = Str("TT_ImgInfo");
    if (TutorialManager* m = M())
        m->GetObject(m_strObjName.Get());
}

namespace
{
// Places or re-images the card piece of one side.
void CardTask(TT_Common* task, const char* name, const char* prefab, eSE_SCENECARD_POS side)
{
    // The name is stored on the task and also given to the new piece below, so that the next row
    // for this side finds it.
    task->m_strObjName = Str(name);
    TutorialManager* m = M();
    if (m == nullptr)
        return;
    Tutorial* row = task->get_TutorialData();
    if (TP_Card* existing = PieceOf<TP_Card>(m->GetObject(task->m_strObjName.Get())))
    {
        // A card already in place gets the new image and character and nothing else; SetPosition
        // is left out, so it is not placed a second time.
        existing->SetImage(row->get_TT_TValue1(), row->get_TT_TValue2());
        return;
    }
    GameObject* piece = LoadTutorialPrefab(prefab, m->get_CurObjects()->get_transform(), Vector3(0.0f, 0.0f, -1.0f),
                                           Vector3(1.0f, 1.0f, 1.0f));
    if (piece == nullptr)
        return;
    piece->set_name(task->m_strObjName.Get());
    if (TP_Card* card = PieceOf<TP_Card>(piece))
    {
        // The image is set before the card is put on its side, so it already has its content when
        // SetPosition acts.
        card->SetImage(row->get_TT_TValue1(), row->get_TT_TValue2());
        card->SetPosition(side);
    }
}

void GreyCard(const char* name)
{
    // Works on a card that is already there. A grey row that runs before its card row finds
    // nothing and has no later effect, so the order and delays of the rows matter.
    if (TutorialManager* m = M())
        if (TP_Card* card = PieceOf<TP_Card>(m->GetObject(Str(name))))
            card->SetImageGray(true);
}
} // namespace

void TT_ImgLeft::StartScript()
{
    CardTask(this, "TT_ImgLeft", "Prefab/Tutorial/TP_Card_L", eSE_SCENECARD_POS::LEFT);
}

void TT_ImgRight::StartScript()
{
    CardTask(this, "TT_ImgRight", "Prefab/Tutorial/TP_Card_R", eSE_SCENECARD_POS::RIGHT);
}

void TT_ImgLeftGray::StartScript()
{
    // Holds the name of the card and not of this class, since the card is the piece the task works
    // on.
    m_strObjName = Str("TT_ImgLeft");
    GreyCard("TT_ImgLeft");
}

void TT_ImgRightGray::StartScript()
{
    m_strObjName = Str("TT_ImgRight");
    GreyCard("TT_ImgRight");
}

void TT_ImgMoveDestroy::StartScript()
{
    TutorialManager* m = M();
    if (m == nullptr)
        return;
    m_strObjName = m_TutorialData->get_TT_TValue1();
    GameObject* piece = m->GetObject(m_strObjName.Get());
    if (!brask::IsAlive(piece))
        return;
    // Renamed before the slide begins, so a row that brings in a new card of the same name during
    // the slide gets its own piece while the old one leaves.
    piece->set_name(brask::String::Concat(piece->get_name(), Str("(Delete)")));
    zunda::TweenPosition* tween = piece->GetComponentInChildren<zunda::TweenPosition>();
    if (!brask::IsAlive(tween))
        return;
    // Played backwards, the tween that brought the card in takes it out again.
    tween->Play(false);
    tween->Reset();
    // The tween's object is the card's child; its parent is the piece. The callback is the
    // piece's own, so it runs after this task (and its step) are gone.
    if (TP_Card* card = piece->GetComponent<TP_Card>())
        tween->onFinished = zunda::UITweener::OnFinished::Create(card, "DestroyParentOfTween");
    else
        tween->onFinished = zunda::UITweener::OnFinished::Create(this, "DestroyAfterSlide");
}

// The way out for a piece without a TP_Card. It is bound to this component, unlike the callback on
// the card, and removes the tween's parent because the tween sits on a child: destroying the
// tween's own object would leave the piece behind.
void TT_ImgMoveDestroy::DestroyAfterSlide(zunda::UITweener* tween)
{
    if (!brask::IsAlive(tween))
        return;
    Transform* parent = tween->get_transform()->get_parent();
    if (parent != nullptr)
        KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(parent->get_gameObject()));
}

void TT_TouchScreen::StartScript()
{
    m_strObjName = Str("TT_TouchScreen");
    FindOrMakePiece("Prefab/Tutorial/TP_TouchScreen", Vector3(0.0f, 0.0f, -1.0f));
    // Without a row delay the catcher would appear under a finger still tapping from the step
    // before, so the hole starts with size 0 and grows to the full screen after c_fInputDelay.
    // With a delay the player has already waited, and the hole opens fully at once.
    if (m_fDelayTime <= 0.0f)
    {
        OpenHole(Vector3(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
        StartCoroutine(OpenAfterInputDelay());
    }
    else
        OpenHole(Vector3(0.0f, 0.0f, 0.0f), c_fScreenWidth, c_fScreenHeight);
}

brask::Enumerator TT_TouchScreen::OpenAfterInputDelay()
{
    co_yield KestoEngine::WaitForSeconds::New(c_fInputDelay);
    OpenHole(Vector3(0.0f, 0.0f, -1.0f), c_fScreenWidth, c_fScreenHeight);
}

void TT_TouchScreen::OnDisable()
{
    // If the component goes away during the input delay, the hole would otherwise stay at size 0
    // and keep the screen closed to taps.
    OpenHole(Vector3(0.0f, 0.0f, -1.0f), c_fScreenWidth, c_fScreenHeight);
}

// The command holes: one place per command button of the match screen.
#define KESTO_COMMAND_TASK(Class, place) \
    void Class::StartScript() \
    { \
        OpenHole(Vector3(place.x, place.y, -1.0f), c_fCommandWidth, c_fCommandHeight); \
    }
// TT_Command_Pass, centred at 415, -238 and 120 on each side, spans x from 355 to 475 and y from
// -298 to -178. Attack and defence have the same place, so their holes are identical.
KESTO_COMMAND_TASK(TT_Command_Atk, c_AtkHolePlace)
KESTO_COMMAND_TASK(TT_Command_Def, c_DefHolePlace)
KESTO_COMMAND_TASK(TT_Command_Pass, c_PassHolePlace)
KESTO_COMMAND_TASK(TT_Command_Shoot, c_ShootHolePlace)
KESTO_COMMAND_TASK(TT_Command_Skill, c_SkillHolePlace)
#undef KESTO_COMMAND_TASK

void TT_CameraShake::StartScript()
{
    TutorialManager* m = M();
    if (m == nullptr)
        return;
    GameObject* cur = m->get_CurObjects();
    CCameraShakeLocal* shake = cur->GetComponent<CCameraShakeLocal>();
    // Looked up first, so repeated shake rows share one component instead of piling up new ones on
    // the same object. AddComponent goes by name and needs the class registered, which
    // RegisterTaskComponents does.
    if (shake == nullptr)
        shake = static_cast<CCameraShakeLocal*>(cur->AddComponent(Str("CCameraShakeLocal")));
    if (!brask::IsAlive(shake))
        return;
    // A reused component may be disabled, so it is switched on before the shake starts.
    shake->set_enabled(true);
    shake->StartShake(c_fShakeStrength, false);
}

void TT_KickOffWin::StartScript()
{
    int32_t value = 0;
    if (!ParseInt(m_TutorialData->get_TT_TValue1(), "kick-off result", value))
        return;
    if (TutorialManager* m = M())
    {
        // 1 means a win and any other whole number a loss. The second flag is set in both cases,
        // so that a fixed loss differs from no fixed result.
        m->set_KickOffWin(value == 1);
        m->set_SetKickOffWin(true);
    }
}

void TT_Vorns::StartScript()
{
    int32_t user = 0, rival = 0;
    // Both numbers are read before either is stored; a bad second column therefore leaves the
    // first side's value unchanged too.
    if (!ParseInt(m_TutorialData->get_TT_TValue1(), "player's Vorns", user) ||
        !ParseInt(m_TutorialData->get_TT_TValue2(), "rival's Vorns", rival))
        return;
    if (TutorialManager* m = M())
    {
        m->set_UserPlayerVorns(user);
        m->set_RivalPlayerVorns(rival);
    }
}

void TT_SkipStepStart::StartScript()
{
    // The name differs from the class name because the start and end tasks share it:
    // TT_SkipStepEnd looks up the same text to find this button.
    m_strObjName = Str("TT_SkipStep");
    FindOrMakePiece("Prefab/Tutorial/TP_SkipStep", Vector3(460.0f, 280.0f, -1.0f));
}

void TT_SkipStepEnd::StartScript()
{
    m_strObjName = Str("TT_SkipStep");
    if (TutorialManager* m = M())
        if (GameObject* skip = m->GetObject(m_strObjName.Get()))
            KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(skip));
}

// ---- Registration

#define KESTO_REGISTER_TASK(Class) \
    void Class::Register(brask::ClassBuilder<Class>& c) \
    { \
        c.Name("", #Class).Method("StartScript", &Class::StartScript); \
    }
KESTO_REGISTER_TASK(TT_AllDestroy)
KESTO_REGISTER_TASK(TT_BackGray)
KESTO_REGISTER_TASK(TT_Save)
KESTO_REGISTER_TASK(TT_Possible)
KESTO_REGISTER_TASK(TT_DescLeft)
KESTO_REGISTER_TASK(TT_DescRight)
KESTO_REGISTER_TASK(TT_DescImg)
KESTO_REGISTER_TASK(TT_Destroy)
KESTO_REGISTER_TASK(TT_ImgInfo)
KESTO_REGISTER_TASK(TT_ImgLeft)
KESTO_REGISTER_TASK(TT_ImgLeftGray)
KESTO_REGISTER_TASK(TT_ImgRight)
KESTO_REGISTER_TASK(TT_ImgRightGray)
KESTO_REGISTER_TASK(TT_Command_Atk)
KESTO_REGISTER_TASK(TT_Command_Def)
KESTO_REGISTER_TASK(TT_Command_Shoot)
KESTO_REGISTER_TASK(TT_Command_Pass)
KESTO_REGISTER_TASK(TT_Command_Skill)
KESTO_REGISTER_TASK(TT_CameraShake)
KESTO_REGISTER_TASK(TT_KickOffWin)
KESTO_REGISTER_TASK(TT_Vorns)
KESTO_REGISTER_TASK(TT_SkipStepStart)
KESTO_REGISTER_TASK(TT_SkipStepEnd)
#undef KESTO_REGISTER_TASK

void TT_Arrow::Register(brask::ClassBuilder<TT_Arrow>& c)
{
    c.Name("", "TT_Arrow").Method("StartScript", &TT_Arrow::StartScript).Method("OnDisable", &TT_Arrow::OnDisable);
}

void TT_ImgMoveDestroy::Register(brask::ClassBuilder<TT_ImgMoveDestroy>& c)
{
    // DestroyAfterSlide is registered because StartScript binds it to the tween by its name.
    c.Name("", "TT_ImgMoveDestroy")
        .Method("StartScript", &TT_ImgMoveDestroy::StartScript)
        .Method("DestroyAfterSlide", &TT_ImgMoveDestroy::DestroyAfterSlide);
}

void TT_TouchScreen::Register(brask::ClassBuilder<TT_TouchScreen>& c)
{
    c.Name("", "TT_TouchScreen")
        .Method("StartScript", &TT_TouchScreen::StartScript)
        .Method("OnDisable", &TT_TouchScreen::OnDisable);
}

// A new task type needs its name here, its class in RegisterTaskComponents and the size raised in
// both places that state it. Too few names would still compile and leave null entries at the end.
const char* const kTaskComponentNames[26] = {
    "TT_AllDestroy",     "TT_Arrow",        "TT_BackGray",      "TT_Save",        "TT_Possible",    "TT_DescLeft",
    "TT_DescRight",      "TT_DescImg",      "TT_Destroy",       "TT_ImgInfo",     "TT_ImgLeft",     "TT_ImgLeftGray",
    "TT_ImgMoveDestroy", "TT_ImgRight",     "TT_ImgRightGray",  "TT_TouchScreen", "TT_Command_Atk", "TT_Command_Def",
    "TT_Command_Shoot",  "TT_Command_Pass", "TT_Command_Skill", "TT_CameraShake", "TT_KickOffWin",  "TT_Vorns",
    "TT_SkipStepStart",  "TT_SkipStepEnd"};

void RegisterTaskComponents()
{
    // Calling StaticClass is what registers a class, and the base goes first. The array just
    // gathers the calls; its values are not used.
    TT_Common::StaticClass();
    BraskClass* classes[] = {
        TT_AllDestroy::StaticClass(),     TT_Arrow::StaticClass(),        TT_BackGray::StaticClass(),
        TT_Save::StaticClass(),           TT_Possible::StaticClass(),     TT_DescLeft::StaticClass(),
        TT_DescRight::StaticClass(),      TT_DescImg::StaticClass(),      TT_Destroy::StaticClass(),
        TT_ImgInfo::StaticClass(),        TT_ImgLeft::StaticClass(),      TT_ImgLeftGray::StaticClass(),
        TT_ImgMoveDestroy::StaticClass(), TT_ImgRight::StaticClass(),     TT_ImgRightGray::StaticClass(),
        TT_TouchScreen::StaticClass(),    TT_Command_Atk::StaticClass(),  TT_Command_Def::StaticClass(),
        TT_Command_Shoot::StaticClass(),  TT_Command_Pass::StaticClass(), TT_Command_Skill::StaticClass(),
        TT_CameraShake::StaticClass(),    TT_KickOffWin::StaticClass(),   TT_Vorns::StaticClass(),
        TT_SkipStepStart::StaticClass(),  TT_SkipStepEnd::StaticClass()};
    (void)classes;
    // Not a task, but TT_CameraShake adds it by name, so it has to be known to the runtime as
    // well.
    CCameraShakeLocal::StaticClass();
}
} // namespace game
