/*
 * Makes the lines of the battle log, moves them into place and keeps finished ones for reuse; each
 * side's live lines are in its User's m_LogList. CreateLog takes a parked line of the same kind
 * and backdrop or clones the prefab, fills it in, and either slides it in as the side's first line
 * or leaves its placing to the side. From there the tween ends drive the work: EndMoveAddObject
 * restacks the side's lines and EndMoveGapPos closes the chain. ParkLog stores lines up to a
 * limit, and PrepareLines fills that store in advance. Awake has to come before the first line,
 * because it registers the classes that are looked up by name.
 */
#include "game/battle-ui/BattleLogManager.h"

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/Log_Base.h"
#include "game/core/StateMachine.h" // FindGameClass
#include "game/match/User.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KGameObject = KestoEngine::GameObject;

// Depth of a line while it waits or slides in (the stack's moves put it at -2).
constexpr float kLineDepth = -1.0f;

// Indexed by the value of eBATTLELOG, so the order must follow the enum: value 1 looks up
// LOG_Counter. A new kind needs its entry here, or LineClass gives null for it.
constexpr const char* kLineClasses[] = {
    "LOG_Critical", "LOG_Counter",      "LOG_ElementBonus", "LOG_ShootChance",
    "LOG_GKDown",   "LOG_SkillPassive", "LOG_SkillActive",  "LOG_SkillItem",
};

// A null result means that the kind has no line: CreateLog raises on it, PrepareLines passes over
// it.
BraskClass* LineClass(eBATTLELOG type)
{
    const int32_t index = static_cast<int32_t>(type);
    if (index < 0 || index >= static_cast<int32_t>(std::size(kLineClasses)))
        return nullptr;
    // Looked up once per kind: the match asks for a line's class at every line it writes.
    static BraskClass* s_Classes[std::size(kLineClasses)] = {};
    // A lookup that fails leaves the entry null and is tried again at the next call.
    if (s_Classes[index] == nullptr)
        s_Classes[index] = FindGameClass(brask::String::New(kLineClasses[index]));
    return s_Classes[index];
}

// The component is asked for by its exact kind, so null also means a line of another kind. The
// cast relies on the classes in kLineClasses deriving from Log_Base.
Log_Base* LineOfKind(KGameObject* line, BraskClass* kind)
{
    if (line == nullptr || kind == nullptr)
        return nullptr;
    return static_cast<Log_Base*>(line->GetComponent(KestoEngine::TypeOfClass(kind)));
}

// The side's end position moved by offsetY along y only: an end position of (100, 50) with an
// offset of 30 gives (100, 80).
KestoEngine::Vector3 EndSlot(User* side, float offsetY, float z)
{
    return KestoEngine::Vector3((*side->m_fLogEndPos)[0], (*side->m_fLogEndPos)[1] + offsetY, z);
}

void EnableBlink(KGameObject* line)
{
    // The blink may rightly be absent, as it can destroy itself after its flips.
    if (CSwitchOnOff2* blink = line->GetComponent<CSwitchOnOff2>())
        blink->set_enabled(true);
}

zunda::UILabel* LabelOf(KGameObject* line)
{
    KestoEngine::Transform* at = line->get_transform()->Find(brask::String::New("LabelLog"));
    return at != nullptr ? at->GetComponent<zunda::UILabel>() : nullptr;
}

// A parked line back in the state of a new copy of the prefab: what a line's life changed is its
// label (text, shown or hidden by the blink; the colour is set again by the line's kind), its fade
// (run and finished), its blink (run, and gone when it destroys itself after its flips), its move
// (a tween the prefab has not) and its kind's first-move mark.
void Rewind(KGameObject* line, KGameObject* prefab, Log_Base* entry)
{
    zunda::UILabel* label = LabelOf(line);
    zunda::UILabel* prefabLabel = LabelOf(prefab);
    if (label != nullptr && prefabLabel != nullptr)
    {
        label->set_text(prefabLabel->get_text());
        label->set_enabled(prefabLabel->get_enabled());
    }
    if (zunda::TweenAlpha* prefabFade = prefab->GetComponent<zunda::TweenAlpha>())
    {
        // Begun again as a new tween (a fresh clock, its start at a new tween's point), then given
        // the prefab's settings.
        zunda::TweenAlpha* fade = zunda::TweenAlpha::Begin(line, prefabFade->duration, prefabFade->to);
        // Duration and end value went in through Begin; the other settings have to follow it. The
        // enabled state comes last, so the tween ends up running or stopped as the prefab's is.
        fade->from = prefabFade->from;
        fade->method = prefabFade->method;
        fade->style = prefabFade->style;
        fade->ignoreTimeScale = prefabFade->ignoreTimeScale;
        fade->delay = prefabFade->delay;
        fade->steeperCurves = prefabFade->steeperCurves;
        fade->tweenGroup = prefabFade->tweenGroup;
        fade->pingPongCount = prefabFade->pingPongCount;
        fade->set_enabled(prefabFade->get_enabled());
    }
    if (CSwitchOnOff2* prefabBlink = prefab->GetComponent<CSwitchOnOff2>())
    {
        CSwitchOnOff2* blink = line->GetComponent<CSwitchOnOff2>();
        if (blink == nullptr)
            blink = line->AddComponent<CSwitchOnOff2>();
        // Off while its settings change and switched back last, so that a blink enabled in the
        // prefab starts with the full set of values.
        blink->set_enabled(false);
        // The line's own label, not the prefab's Target: copying that would make the line blink
        // the prefab's label.
        blink->Target = label;
        blink->DelayTime = prefabBlink->DelayTime;
        blink->SwitchCount = prefabBlink->SwitchCount;
        blink->TotalTime = prefabBlink->TotalTime;
        blink->TickTime = prefabBlink->TickTime;
        blink->Destory = prefabBlink->Destory;
        blink->set_enabled(prefabBlink->get_enabled());
    }
    // EndMoveAddObject reads this as a line that has not yet made its first move. Left false from
    // the line's earlier life, it would send the reused line to a stack slot without its fade.
    entry->m_Move = true;
}
} // namespace

void BattleLogManager::Ctor()
{
    // The index is handed to each new line and compared in CreateLog, where it tells the skill
    // lines of one action from those of another.
    m_nLogIndex = 1;
    m_ParkedLines = System::Collections::Generic::List<brask::Ref<KGameObject>>::New();
}

KGameObject* BattleLogManager::Prefab()
{
    // Loaded at first use and then kept; a load that fails leaves null and is tried again at the
    // next call.
    if (m_Prefab == nullptr)
        m_Prefab = KestoEngine::Resources::Load(brask::String::New(c_strLogPrefab));
    return reinterpret_cast<KGameObject*>(m_Prefab.Get());
}

// False means the store is full or the object is not a log line. Nothing has been changed by then,
// and the line is still the caller's to destroy, as PrepareLines does. Parking does not take the
// line out of its side's m_LogList.
bool BattleLogManager::ParkLog(KGameObject* LogObject)
{
    brask::Ref<KGameObject> line = LogObject;
    if (m_ParkedLines->get_Count() >= c_nParkedLines || line->GetComponent<Log_Base>() == nullptr)
        return false;
    line->SetActive(false);
    // Both tweens wait to be begun again as new ones.
    if (zunda::TweenPosition* move = line->GetComponent<zunda::TweenPosition>())
        move->KeepForNextBegin();
    if (zunda::TweenAlpha* fade = line->GetComponent<zunda::TweenAlpha>())
        fade->KeepForNextBegin();
    m_ParkedLines->Add(line.Get());
    return true;
}

int32_t BattleLogManager::get_ParkedCount()
{
    // Includes entries whose line has been destroyed, until TakeParked or PrepareLines comes
    // across them and drops them.
    return m_ParkedLines->get_Count();
}

// Takes the first parked line that matches both kind and parent. Matching the parent keeps a line
// on the backdrop it was made for, so one side never gets the other's line.
KGameObject* BattleLogManager::TakeParked(BraskClass* kind, KestoEngine::Transform* parent)
{
    for (int32_t i = 0; i < m_ParkedLines->get_Count(); ++i)
    {
        // A dead entry is removed and the index stepped back: with one at 2, the entry from 3
        // moves to 2 and the loop visits 2 again, so no line is skipped.
        brask::Ref<KGameObject> line = m_ParkedLines->get_Item(i);
        if (line == nullptr)
        {
            // Gone with its backdrop.
            m_ParkedLines->RemoveAt(i--);
            continue;
        }
        Log_Base* entry = LineOfKind(line.Get(), kind);
        if (entry == nullptr || line->get_transform()->get_parent() != parent)
            continue;
        // Out of the store before the prefab is checked, so that a line destroyed below leaves no
        // entry behind.
        m_ParkedLines->RemoveAt(i);
        KGameObject* prefab = Prefab();
        if (prefab == nullptr)
        {
            // Nothing to rewind it to: the caller's new copy fails as it would have.
            DestroyLog(line.Get());
            return nullptr;
        }
        // Active before the rewind, so that enabling the fade and the blink there takes effect at
        // once.
        line->SetActive(true);
        Rewind(line.Get(), prefab, entry);
        return line.Get();
    }
    return nullptr;
}

// Parks one line of each kind for each side, so that CreateLog can take it instead of cloning. A
// repeated call adds only the kinds that have none parked; a line in use does not count as parked,
// so its kind gets another.
void BattleLogManager::PrepareLines(User* user, User* rival)
{
    brask::Ref<KGameObject> prefab = Prefab();
    brask::Ref<BackBarPanelManager> bar = BackBarPanelManager::get_Instance();
    if (prefab == nullptr || bar == nullptr)
        return;
    // Lines gone with their backdrop leave their room to new ones.
    for (int32_t i = m_ParkedLines->get_Count() - 1; i >= 0; --i)
        if (m_ParkedLines->get_Item(i) == nullptr)
            m_ParkedLines->RemoveAt(i);
    for (User* side : {user, rival})
    {
        brask::Ref<KestoEngine::Transform> back = side != nullptr ? bar->GetPlayerBackPanel(side) : nullptr;
        brask::Ref<KestoEngine::Transform> logs = back != nullptr ? back->Find(brask::String::New("Log")) : nullptr;
        if (logs == nullptr)
            continue;
        for (int32_t index = 0; index < c_nLogKinds; ++index)
        {
            BraskClass* kind = LineClass(static_cast<eBATTLELOG>(index));
            if (kind == nullptr || HasParked(kind, logs.Get()))
                continue;
            brask::Ref<KGameObject> line =
                reinterpret_cast<KGameObject*>(KestoEngine::Object::Instantiate(prefab.Get()));
            // Parent and kind must both be set before parking: TakeParked matches on them, and
            // ParkLog refuses a line without a Log_Base.
            line->get_transform()->set_parent(logs.Get());
            line->AddComponent(KestoEngine::TypeOfClass(kind));
            // A refusal here means a full store, which would refuse the remaining kinds as well,
            // so the work stops for both sides. With room for 10 lines and 8 kinds, the user would
            // get 8 and the rival the first 2.
            if (!ParkLog(line.Get()))
            {
                DestroyLog(line.Get());
                return;
            }
        }
    }
}

// Applies the same match as TakeParked but leaves the store as it is; destroyed entries are passed
// over, not removed.
bool BattleLogManager::HasParked(BraskClass* kind, KestoEngine::Transform* parent)
{
    for (KGameObject* line : *m_ParkedLines)
        if (line != nullptr && LineOfKind(line, kind) != nullptr && line->get_transform()->get_parent() == parent)
            return true;
    return false;
}

void BattleLogManager::Awake()
{
    s_Instance = this;
    // The line components are added by class name.
    RegisterLogLineClasses();
}

void BattleLogManager::OnDestroy()
{
    // An older manager destroyed after a newer one's Awake leaves the newer one in place.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

// CardInfo may be null, as it is for delayed lines. The repeat check covers passive and active
// skills only: with a live line of the same kind, value1 of 12 and the current index, a second 12
// is dropped, but it is made again once m_nLogIndex has changed.
void BattleLogManager::CreateLog(Card* CardInfo, User* player, eBATTLELOG type, int32_t value1, int32_t value2,
                                 int32_t value3)
{
    brask::Ref<User> side = player;
    BraskClass* kind = LineClass(type);
    // A kind without a line class adds no component: refused before a line is made.
    if (kind == nullptr)
        brask::RaiseNullReference();
    // A skill line that repeats a live one of this action is not made again.
    if (type == eBATTLELOG::LOG_SkillPassive || type == eBATTLELOG::LOG_SkillActive)
        for (KGameObject* line : *side->m_LogList)
            if (Log_Base* same = LineOfKind(line, kind);
                same != nullptr && same->m_Value1 == value1 && same->m_LogIndex == m_nLogIndex)
                return;

    brask::Ref<KestoEngine::Transform> back =
        brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->GetPlayerBackPanel(side.Get());
    brask::Ref<KestoEngine::Transform> logs = back->Find(brask::String::New("Log"));
    brask::Ref<KGameObject> line = TakeParked(kind, logs.Get());
    // Remembered because a parked line already carries its kind's component; adding it again below
    // would give the line two.
    const bool parked = line != nullptr;
    if (!parked)
        line = reinterpret_cast<KGameObject*>(KestoEngine::Object::Instantiate(Prefab()));
    brask::Ref<KestoEngine::Transform> place = line->get_transform();
    place->set_parent(logs.Get());
    // Changing the parent can alter the local scale to preserve the size in the world, so it is
    // set back to 1.
    place->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    // Tested before the line joins the list. An empty list puts the line at the start position,
    // from which it slides in; otherwise it waits m_fEndHidePosY away from the end slot.
    if (side->m_LogList->get_Count() == 0)
        place->set_localPosition(
            KestoEngine::Vector3((*side->m_fLogStartPos)[0], (*side->m_fLogStartPos)[1], kLineDepth));
    else
        place->set_localPosition(EndSlot(side.Get(), side->m_fEndHidePosY, kLineDepth));

    side->m_LogList->Add(line.Get());
    brask::Ref<Log_Base> entry = parked ? LineOfKind(line.Get(), kind)
                                        : static_cast<Log_Base*>(line->AddComponent(KestoEngine::TypeOfClass(kind)));
    entry->SetBattleLog(CardInfo, side.Get(), type, value1, value2, value3, m_nLogIndex);
    brask::Ref<zunda::TweenAlpha> fade = line->GetComponent<zunda::TweenAlpha>();
    // Held until the line makes its first move: the fade is played below for a lone line, and in
    // EndMoveAddObject for one that waited.
    fade->set_enabled(false);

    // The line is already in the list, so a count of 1 means that it is the side's only one.
    if (side->m_LogList->get_Count() == 1)
    {
        // Keeps CreateLog calls made during the slide from starting a restack, which would move
        // this line before it has arrived.
        side->MoveLog = true;
        fade->Play(true);
        fade->Reset();
        fade->onFinished = side->KeptEnd("EndLogFade");
        // The first move is made here, so a later EndMoveAddObject must treat this line as part of
        // the stack.
        entry->m_Move = false;
        zunda::TweenPosition* slide =
            zunda::TweenPosition::Begin(line.Get(), c_fLogMoveTime, EndSlot(side.Get(), 0.0f, kLineDepth));
        // The slide's end makes the same call that a later line makes directly below, which is
        // where lines that waited during the slide get their turn.
        slide->onFinished = side->KeptEnd("UpdateLogItemPosition");
        return;
    }
    // While a first line slides in, the new one waits at its park position.
    if (!side->MoveLog)
        side->UpdateLogItemPosition(fade.Get());
}

void BattleLogManager::CreateLogDelay(float fDelay, User* player, eBATTLELOG type, int32_t value1, int32_t value2,
                                      int32_t value3)
{
    StartCoroutine(CreateLogCoroutine(fDelay, player, type, value1, value2, value3));
}

brask::Enumerator BattleLogManager::CreateLogCoroutine(float fDelay, User* player, eBATTLELOG type, int32_t value1,
                                                       int32_t value2, int32_t value3)
{
    brask::Ref<User> side = player;
    // The repeat check, the line's place and m_nLogIndex are all taken when the wait ends, not
    // when the delay was asked for. An index that changes in between is the one the line gets.
    co_yield KestoEngine::WaitForSeconds::New(fDelay);
    CreateLog(nullptr, side.Get(), type, value1, value2, value3);
}

void BattleLogManager::DestroyLog(KestoEngine::GameObject* LogObject)
{
    // Removes the object only; a line still in a side's m_LogList or in the store has to be taken
    // out separately.
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(LogObject));
}

void BattleLogManager::EndTweenAlpha(zunda::UITweener* tween, User* player)
{
    User::EndTweenAlpha(tween, player);
}

// The end of one line's move restacks its whole side. The callback receives just the tween, so the
// side is reached through the moved line's Log_Base.
void BattleLogManager::EndMoveAddObject(zunda::UITweener* tween)
{
    brask::Ref<KGameObject> moved = brask::Ref<zunda::UITweener>(tween)->get_gameObject();
    EnableBlink(moved.Get());
    brask::Ref<User> side = brask::Ref<Log_Base>(moved->GetComponent<Log_Base>())->m_player.Get();
    const int32_t count = side->m_LogList->get_Count();
    // A lone line has nothing to make room for, but its blink has already been started above.
    if (count == 1)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        brask::Ref<KGameObject> line = side->m_LogList->get_Item(i);
        brask::Ref<Log_Base> entry = line->GetComponent<Log_Base>();
        // A line that has not moved yet goes to the end slot and fades in. Its mark is cleared
        // first and its end leads back here; on that pass it counts as stacked, so the chain comes
        // to a stop.
        if (entry->m_Move)
        {
            entry->m_Move = false;
            zunda::TweenPosition* move =
                zunda::TweenPosition::Begin(line.Get(), c_fLogMoveTime, EndSlot(side.Get(), 0.0f, kLineDepth));
            move->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMoveAddObject");
            brask::Ref<zunda::TweenAlpha> fade = line->GetComponent<zunda::TweenAlpha>();
            fade->Play(true);
            fade->Reset();
            fade->onFinished = side->KeptEnd("EndLogFade");
            continue;
        }
        // The offset follows the list index: with m_fLogSpace at 30, the line at index 2 goes 60
        // from the end slot. This move ends in EndMoveGapPos, which starts no further move.
        zunda::TweenPosition* move = zunda::TweenPosition::Begin(
            line.Get(), c_fLogMoveTime, EndSlot(side.Get(), static_cast<float>(i) * side->m_fLogSpace, kLineDepth));
        move->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMoveGapPos");
    }
}

void BattleLogManager::EndMoveGapPos(zunda::UITweener* tween)
{
    // Starts the blink only; restacking here as well would set the lines moving again after every
    // move.
    EnableBlink(brask::Ref<zunda::UITweener>(tween)->get_gameObject());
}

void BattleLogManager::Register(brask::ClassBuilder<BattleLogManager>& c)
{
    using Self = BattleLogManager;
    // EndMoveAddObject and EndMoveGapPos are bound to the tweens by these names, so a renamed
    // method needs the strings changed in both places.
    c.Name("", "BattleLogManager")
        .Constructor(&Self::Ctor)
        .Field("m_nLogIndex", &Self::m_nLogIndex)
        .Field("m_Prefab", &Self::m_Prefab, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_ParkedLines", &Self::m_ParkedLines, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("IncreaseLogIndex", &Self::IncreaseLogIndex)
        .Method("PrepareLines", &Self::PrepareLines)
        .Method("DestroyLog", &Self::DestroyLog)
        .Method("ParkLog", &Self::ParkLog)
        .Method("get_ParkedCount", &Self::get_ParkedCount)
        .Method("EndTweenAlpha", &Self::EndTweenAlpha)
        .Method("EndMoveAddObject", &Self::EndMoveAddObject)
        .Method("EndMoveGapPos", &Self::EndMoveGapPos);
}
} // namespace game

// Registered with int32_t beneath it, the type LineClass casts to for its index.
BRASK_ENUM_REGISTER(game::eBATTLELOG)
{
    c.Name("", "eBATTLELOG").EnumOf<int32_t>();
}
