#include "Classes/RouteTaps.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "game/core/RoadLog.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Scenario.h"
#include "zunda/ZundaTools.h"

namespace route
{
namespace
{
// A person looks at the screen every half second (the display link's 60 ticks a second).
constexpr unsigned long kLookTicks = 30;
// After this many looks at one step (20 s) the route says what it waits for and what could be
// tapped instead, once: the help a route's writer needs when a name is wrong.
constexpr int kLooksBeforeHelp = 40;
// The most buttons that help names.
constexpr uintptr_t kButtonsNamed = 40;

using KestoEngine::GameObject;
using KestoEngine::Transform;

std::string Name(GameObject* go)
{
    return go->get_name()->ToUTF8();
}

// "Parent/Child/Button" of a button's object.
std::string Path(GameObject* go)
{
    std::string path = Name(go);
    for (brask::Ref<Transform> up = brask::Ref<Transform>(go->get_transform())->get_parent(); up != nullptr;
         up = up->get_parent())
        path = Name(brask::Ref<GameObject>(up->get_gameObject()).Get()) + "/" + path;
    return path;
}

// The shown objects a tap could reach: those with an enabled collider, by path.
std::string ShownButtons()
{
    std::string text;
    brask::Array<brask::Ref<KestoEngine::Collider>>* colliders = zunda::ZundaTools::FindActive<KestoEngine::Collider>();
    const uintptr_t count = colliders != nullptr ? colliders->Length() : 0;
    for (uintptr_t i = 0; i < count && i < kButtonsNamed; ++i)
    {
        KestoEngine::Collider* collider = (*colliders)[i].Get();
        if (collider == nullptr || !collider->get_enabled())
            continue;
        text += (text.empty() ? "" : ", ") + Path(brask::Ref<GameObject>(collider->get_gameObject()).Get());
    }
    return text.empty() ? "none" : text;
}

GameObject* ShownObject(const std::string& name)
{
    GameObject* go = GameObject::Find(brask::String::New(name.c_str()));
    return go != nullptr && go->get_activeInHierarchy() ? go : nullptr;
}

// The first active object named `name` at or under `at`, depth first, whose collider is enabled.
KestoEngine::Collider* ShownButton(Transform* at, const std::string& name)
{
    brask::Ref<GameObject> go = at->get_gameObject();
    if (!go->get_activeInHierarchy())
        return nullptr;
    if (Name(go.Get()) == name)
        if (auto* collider = go->GetComponent<KestoEngine::Collider>(); collider != nullptr && collider->get_enabled())
            return collider;
    for (int32_t i = 0; i < at->get_childCount(); ++i)
        if (KestoEngine::Collider* found = ShownButton(at->GetChild(i), name))
            return found;
    return nullptr;
}

// The point of the game view (points, origin top left) at the middle of `collider` as the camera
// that draws its layer sees it; false when no camera draws it.
bool ScreenPoint(KestoEngine::Collider* collider, CGPoint& point)
{
    brask::Ref<GameObject> go = collider->get_gameObject();
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(go->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 s = camera->WorldToScreenPoint(collider->get_bounds().center());
    const double scale = uikit::GetDeviceProfile().screen.scale;
    point = CGPoint{s.x / scale, (camera->get_pixelHeight() - s.y) / scale};
    return true;
}

struct Walk
{
    std::vector<Step> steps;
    size_t next = 0;
    // The button of the current step was seen at the last look: a second look taps it.
    bool seen = false;
    bool started = false;
    // The looks at the current step so far.
    int looks = 0;
};
std::shared_ptr<Walk> s_Walk;

std::string StepText(const Walk& walk)
{
    return "step " + std::to_string(walk.next + 1) + "/" + std::to_string(walk.steps.size());
}

void Look()
{
    Walk& walk = *s_Walk;
    const unsigned long now = uikit::TicksFired();
    if (walk.next >= walk.steps.size())
        return;
    const Step& step = walk.steps[walk.next];
    if (++walk.looks == kLooksBeforeHelp)
        game::RoadLine("route", "still waiting for " + step.button + " on " + step.screen + " (" + StepText(walk) +
                                    "); shown buttons: " + ShownButtons());
    GameObject* screen = ShownObject(step.screen);
    if (screen == nullptr)
    {
        walk.seen = false;
        uikit::AfterTicks(now + kLookTicks, [] { Look(); });
        return;
    }
    walk.started = true;
    if (step.button == "-" || step.button == "quit")
    {
        game::RoadLine("route", step.screen + " reached (" + StepText(walk) + ")");
        ++walk.next;
        walk.seen = false;
        walk.looks = 0;
        if (step.button == "quit")
        {
            game::RoadLine("route", "the route's end");
            uikit::Terminate();
            return;
        }
        uikit::AfterTicks(now + kLookTicks, [] { Look(); });
        return;
    }
    KestoEngine::Collider* button = ShownButton(brask::Ref<Transform>(screen->get_transform()).Get(), step.button);
    CGPoint point{};
    if (button == nullptr || !ScreenPoint(button, point))
    {
        walk.seen = false;
        uikit::AfterTicks(now + kLookTicks, [] { Look(); });
        return;
    }
    if (!walk.seen)
    {
        // It has just come: a person taps it at the next look, once it has stood (and moved in).
        walk.seen = true;
        uikit::AfterTicks(now + kLookTicks, [] { Look(); });
        return;
    }
    char at[48];
    std::snprintf(at, sizeof at, " at %.0f,%.0f", point.x, point.y);
    game::RoadLine("route", step.button + " on " + step.screen + " tapped" + at + " (" + StepText(walk) + ")");
    uikit::SendTouches({{0, UITouchPhaseBegan, point}});
    uikit::AfterTicks(now + 1, [point] { uikit::SendTouches({{0, UITouchPhaseEnded, point}}); });
    ++walk.next;
    walk.seen = false;
    walk.looks = 0;
    uikit::AfterTicks(now + kLookTicks, [] { Look(); });
}
} // namespace

bool Parse(const std::string& text, const std::string& name, std::vector<Step>& steps, std::string& error)
{
    steps.clear();
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        if (fields.empty())
            continue;
        if (fields.size() != 2)
        {
            error = name + " line " + std::to_string(number) +
                    ": a step is a screen's name and a button's name (or - or quit), not \"" + line + "\"";
            return false;
        }
        if (!steps.empty() && steps.back().button == "quit")
        {
            error = name + " line " + std::to_string(number) + ": a step after the route's quit";
            return false;
        }
        steps.push_back({fields[0], fields[1], number});
    }
    if (steps.empty())
    {
        error = name + ": the route has no step";
        return false;
    }
    return true;
}

bool Read(const std::string& path, std::vector<Step>& steps, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = path + ": the route cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, steps, error);
}

void Follow(std::vector<Step> steps, unsigned long fromTick)
{
    s_Walk = std::make_shared<Walk>();
    s_Walk->steps = std::move(steps);
    uikit::AfterTicks(fromTick, [] { Look(); });
}

bool Started()
{
    return s_Walk != nullptr && s_Walk->started;
}
} // namespace route
