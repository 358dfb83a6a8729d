#pragma once
// What the tutorial acceptances' children read and do in the running player: the normal step,
// a tap as a finger gives it (at a point or on an object), the current step's caption as its
// label shows it, and the lobby's question whether to go on with a saved course.
#include <algorithm>
#include <string>

#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPieces.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "zunda/UILabel.h"
#include "zunda/ZundaTools.h"

namespace tutorialplay
{
// The normal step, -1 without a manager.
inline int Step()
{
    game::TutorialManager* m = game::TutorialManager::Existing();
    return m != nullptr ? m->m_NormalCurrentStep : -1;
}

// A tap as a finger gives it: down, a tick, up, a tick.
inline bool Tap(CGPoint at)
{
    uikit::SendTouches({{0, UITouchPhaseBegan, at}});
    if (!accept::RunPasses(1))
        return false;
    uikit::SendTouches({{0, UITouchPhaseEnded, at}});
    return accept::RunPasses(1);
}

// The game view's height in points.
constexpr double c_fViewHeight = 320.0;

// A finger's tap on the centre of the active object named `name`, where the camera of its layer
// draws it; false when no such object or camera stands or the player stops.
inline bool TapOnObject(const char* name)
{
    KestoEngine::GameObject* go = KestoEngine::GameObject::Find(brask::String::New(name));
    if (go == nullptr || !go->get_activeInHierarchy())
        return false;
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(go->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(go->get_transform()->get_position());
    const double height = camera->get_pixelHeight();
    const double scale = height / c_fViewHeight;
    return Tap(CGPoint{p.x / scale, (height - p.y) / scale});
}

// The lobby's question whether to go on with the saved course (a two-button box), and the point of
// its "OK" button (the game view is 568 by 320 points).
inline game::MsgBox2BtnBehaviour* ContinueBox()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return boxes != nullptr ? boxes->MsgBox2Btn.Get() : nullptr;
}
inline bool ContinueBoxShown()
{
    game::MsgBox2BtnBehaviour* box = ContinueBox();
    return box != nullptr && box->get_gameObject()->get_activeInHierarchy();
}
constexpr CGPoint kGoOn{209, 210};

// The step's caption text as its label shows it ("hidden" while the label is off).
inline std::string CaptionShown()
{
    game::TutorialManager* m = game::TutorialManager::Existing();
    KestoEngine::GameObject* piece = m != nullptr ? m->GetObject(brask::String::New("TT_DescLeft")) : nullptr;
    game::TP_Caption* caption = piece != nullptr ? piece->GetComponent<game::TP_Caption>() : nullptr;
    zunda::UILabel* label = caption != nullptr ? caption->LabelCaption.Get() : nullptr;
    if (label == nullptr)
        return "no caption";
    if (!label->get_enabled())
        return "hidden";
    // A line the typing's wrap broke reads as the space it replaced.
    std::string text = label->get_text() != nullptr ? label->get_text()->ToUTF8() : std::string();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
} // namespace tutorialplay
