/*
 * Slides a panel by its position tween and tracks which panels are still moving under each screen
 * cover. Opening or closing picks the end action, lists the panel under its cover and plays the
 * tween; the finish notification or the disabling of the panel takes it off the list, hides a
 * cover with no movers left and runs the action. The lists live in one static map, so panels
 * sharing a cover take account of each other.
 */
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"

#include <algorithm> // std::find
#include <map>
#include <vector>

#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"

namespace game
{
namespace
{
// The panels moving under each cover, by instance ids; an entry stays once made (a set may be
// empty), so a cover never used is told apart from one whose panels have all stopped.
std::map<int32_t, std::vector<int32_t>>& CoverRegistry()
{
    // Holds ids, not references, so the map keeps no panel or cover alive.
    static std::map<int32_t, std::vector<int32_t>> registry;
    return registry;
}
} // namespace

void SimpleComeOutBehaviour::ResetForTests()
{
    // Drops the entries themselves, not just their contents, so each cover counts as never used
    // again.
    CoverRegistry().clear();
}

zunda::TweenPosition* SimpleComeOutBehaviour::Tween()
{
    zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(tween))
    {
        KestoEngine::Debug::LogError(
            brask::String::New("SimpleComeOutBehaviour: no TweenPosition on the panel; it stays where it is"), this);
        return nullptr;
    }
    return tween;
}

void SimpleComeOutBehaviour::Awake()
{
    // The handler is bound by name, so the string must match the entry in the registration below.
    if (zunda::TweenPosition* tween = Tween())
        tween->onFinished = zunda::UITweener::OnFinished::Create(this, "OnTweenFinished");
}

void SimpleComeOutBehaviour::Start()
{
    // A panel opened before Start is already on its way; setting it to `from` would throw it back
    // outside.
    if (IsOpen)
        return;
    if (zunda::TweenPosition* tween = Tween())
        tween->set_position(tween->from);
}

void SimpleComeOutBehaviour::setOpen()
{
    IsOpen = true;
    // The action is copied when the move begins, so Deregister need not know the direction, and a
    // setter called during the move affects only later moves.
    m_OnEndFunc = m_OnEndOpenFunc;
    // Listing comes before playing, so the cover is up and the panel is counted before the tween
    // can report its end.
    Register();
    open(true);
}

void SimpleComeOutBehaviour::setClose()
{
    IsOpen = false;
    m_OnEndFunc = m_OnEndCloseFunc;
    Register();
    open(false);
}

void SimpleComeOutBehaviour::Register()
{
    if (m_ScreenCover == nullptr)
        return;
    std::vector<int32_t>& moving = CoverRegistry()[m_ScreenCover->GetInstanceID()];
    // A panel reversed in the middle of a move is still listed, so it is not added twice.
    if (std::find(moving.begin(), moving.end(), GetInstanceID()) == moving.end())
        moving.push_back(GetInstanceID());
    m_ScreenCover->SetActive(true);
}

void SimpleComeOutBehaviour::open(bool flag)
{
    zunda::TweenPosition* tween = Tween();
    if (tween == nullptr)
        return;
    // The direction is set first, so the reset is made for the move about to run.
    tween->Play(flag);
    tween->Reset();
}

// Ends a move, from the tween's finish or from OnDisable. If panels 7 and 9 share a cover, the end
// of 7 leaves {9} and the cover stays; the end of 9 empties the list and hides it. With no living
// cover the list is skipped, but the action still runs.
void SimpleComeOutBehaviour::Deregister()
{
    if (brask::IsAlive(m_ScreenCover.Get()))
    {
        auto entry = CoverRegistry().find(m_ScreenCover->GetInstanceID());
        if (entry == CoverRegistry().end())
        {
            // A cover no panel ever moved under: hidden, and no move ended.
            m_ScreenCover->SetActive(false);
            return;
        }
        std::vector<int32_t>& moving = entry->second;
        moving.erase(std::remove(moving.begin(), moving.end(), GetInstanceID()), moving.end());
        if (moving.empty())
            m_ScreenCover->SetActive(false);
    }
    if (m_OnEndFunc != nullptr)
        m_OnEndFunc->Invoke();
}

void SimpleComeOutBehaviour::Register(brask::ClassBuilder<SimpleComeOutBehaviour>& c)
{
    using Self = SimpleComeOutBehaviour;
    // Two functions share the name Register, so the cast in the list below selects the one without
    // parameters.
    c.Name("", "SimpleComeOutBehaviour")
        .Field("IsOpen", &Self::IsOpen)
        .Field("m_ScreenCover", &Self::m_ScreenCover)
        .Field("m_OnEndFunc", &Self::m_OnEndFunc, BRASK_FIELD_PRIVATE)
        .Field("m_OnEndOpenFunc", &Self::m_OnEndOpenFunc, BRASK_FIELD_PRIVATE)
        .Field("m_OnEndCloseFunc", &Self::m_OnEndCloseFunc, BRASK_FIELD_PRIVATE)
        .Method("get_OnEndOpenFunc", &Self::get_OnEndOpenFunc)
        .Method("set_OnEndOpenFunc", &Self::set_OnEndOpenFunc)
        .Method("get_OnEndCloseFunc", &Self::get_OnEndCloseFunc)
        .Method("set_OnEndCloseFunc", &Self::set_OnEndCloseFunc)
        .Method("setOpen", &Self::setOpen)
        .Method("setClose", &Self::setClose)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("Register", static_cast<void (Self::*)()>(&Self::Register))
        .Method("open", &Self::open)
        .Method("Deregister", &Self::Deregister)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnTweenFinished", &Self::OnTweenFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSimpleComeOutBehaviourClasses()
{
    brask::ClassOf<SimpleComeOutBehaviour>();
}
} // namespace game
