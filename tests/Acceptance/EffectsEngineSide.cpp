// The engine side of the effects acceptance (EffectsEngineSide.h).
#include "tests/Acceptance/EffectsEngineSide.h"

#include "game/patch/StartupScenes.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/NumberCounters.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h" // the switch blinks hold sprites

namespace effectsaccept
{
namespace
{
// Sets up one label scene at a time, puts an effect of the game on it by class name and reports
// what it did in counts, text and pixels. A behaviour on the scene's root raises the counts: the
// engine calls it on each fixed step, and the effect calls it through the end action it was given.
// BuildScene has to come before a Start function, because that action is bound to the behaviour it
// adds, and RemoveScene comes last. Only the effect added last is remembered.
int gFixedSteps = 0;
int gEndCalls = 0;
brask::Ref<KestoEngine::ZedaDurerurod> gEffect;
} // namespace

// Counts the player's fixed steps and the effects' end calls.
class FixedStepCounter : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FixedStepCounter, KestoEngine::ZedaDurerurod)
public:
    void FixedUpdate() { ++gFixedSteps; }
    void End() { ++gEndCalls; }
};

// The names given here are the ones used for lookup: EndAction finds "End" by its string, so a
// rename has to change both places.
void FixedStepCounter::Register(brask::ClassBuilder<FixedStepCounter>& c)
{
    c.Name("", "EffectsFixedStepCounter")
        .Method("FixedUpdate", &FixedStepCounter::FixedUpdate)
        .Method("End", &FixedStepCounter::End);
}

namespace
{
brask::Ref<FixedStepCounter> gCounter;

// Each call makes a new delegate on the current counter's End, the overload with no parameters;
// gCounter must already be set.
System::Action* EndAction()
{
    return static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), gCounter.Get(),
                                          brask_class_get_method_from_name(FixedStepCounter::StaticClass(), "End", 0)));
}

// The effect `name` added to `go` by its class name, as the screens add it.
template <class T> T* AddByName(KestoEngine::GameObject* go, const char* name, std::string& error)
{
    KestoEngine::Component* added = go != nullptr ? go->AddComponent(brask::String::New(name)) : nullptr;
    // The class has to match exactly, so a subclass or another class found under the name counts
    // as a failure, and the cast below is valid.
    T* effect = added != nullptr && added->GetClass() == T::StaticClass() ? static_cast<T*>(added) : nullptr;
    if (effect == nullptr)
        error = std::string("\"") + name + "\" could not be added by its name";
    // Stored on failure too: the null makes EffectAlive answer false instead of speaking for an
    // earlier effect.
    gEffect = effect;
    return effect;
}
} // namespace

bool BuildScene(const std::string& text, std::string& error)
{
    if (!labelaccept::BuildLabel(text, 32, error))
        return false;
    // A pass of 1/60 s, shorter than the fixed step: a pass runs one fixed step at most, so each
    // frame read back shows what one fixed step left.
    KestoEngine::Application::set_targetFrameRate(60);
    // The counts outlive a scene, so they are zeroed before the new counter is added and can run.
    gFixedSteps = 0;
    gEndCalls = 0;
    gCounter = labelaccept::LabelRoot()->AddComponent<FixedStepCounter>();
    if (gCounter == nullptr)
    {
        error = "no fixed-step counter";
        return false;
    }
    return true;
}

void RemoveScene()
{
    // The references are let go before the scene they point into is removed.
    gEffect = nullptr;
    gCounter = nullptr;
    labelaccept::RemoveLabel();
}

float FixedStep()
{
    return KestoEngine::Time::get_fixedDeltaTime();
}

int FixedSteps()
{
    return gFixedSteps;
}

std::string LabelText()
{
    zunda::UILabel* label = labelaccept::Label();
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : std::string();
}

// Passes only if no ink lies outside the quads and some lies inside: a blank frame has no stray
// ink and must still fail. `why` is written only on failure.
bool InkInGlyphs(std::string& why)
{
    const std::vector<labelaccept::ScreenRect> quads = labelaccept::QuadRects();
    std::vector<int> inkPerQuad;
    std::string firstStray;
    const int stray = labelaccept::InkOutsideQuads(quads, kInk, &inkPerQuad, &firstStray);
    int inside = 0;
    for (int n : inkPerQuad)
        inside += n;
    if (stray != 0)
        why = std::to_string(stray) + " ink pixels outside the glyphs, the first at " + firstStray;
    else if (inside == 0)
        why = "no ink in the " + std::to_string(quads.size()) + " glyph quads";
    return stray == 0 && inside > 0;
}

int InkPixels()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    int ink = 0;
    // The null check sits in the loop condition, so a missing frame gives 0, the same as a frame
    // without ink.
    for (int y = 0; frame != nullptr && y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x)
            ink += frame->pixel(x, y)[0] >= kInk ? 1 : 0;
    return ink;
}

std::vector<uint8_t> FrameCopy()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    return frame != nullptr ? frame->rgba : std::vector<uint8_t>();
}

int EndCalls()
{
    return gEndCalls;
}

bool StartCounter(std::string& error)
{
    // A missing label goes on as null, which AddByName turns into an error text.
    KestoEngine::GameObject* label = labelaccept::Label() != nullptr ? labelaccept::Label()->get_gameObject() : nullptr;
    game::CIncreaseNum* counter = AddByName<game::CIncreaseNum>(label, "CIncreaseNum", error);
    if (counter == nullptr)
        return false;
    // At the fixed step of 0.02 s one second is 50 steps, about 2 a step: the test sees "x50" at
    // step 25 and "x99" at step 50, and expects the goal and the end action at step 51.
    counter->SetIncreaseNumber(0, 100, 1.0f, EndAction(), brask::String::New("x"), brask::String::New(""));
    return true;
}

bool StartShake(int seed, std::string& error)
{
    game::CCameraShakeLocal* shake =
        AddByName<game::CCameraShakeLocal>(labelaccept::LabelRoot(), "CCameraShakeLocal", error);
    if (shake == nullptr)
        return false;
    // Seeded after the component is added and right before the shake, so that earlier draws from
    // the shared random stream do not change its path.
    KestoEngine::Random::set_seed(seed);
    shake->SetEndCameraShakeAction(EndAction());
    shake->Shake(true);
    return true;
}

float RootLocalZ()
{
    return labelaccept::LabelRoot()->get_transform()->get_localPosition().z;
}

bool StartPanelBlink(std::string& error)
{
    game::CPanelSwitchOnOffAlpha* blink =
        AddByName<game::CPanelSwitchOnOffAlpha>(labelaccept::LabelPanel(), "CPanelSwitchOnOffAlpha", error);
    if (blink == nullptr)
        return false;
    // A flip every 0.08 s is every fourth fixed step of 0.02 s: the test expects flips at steps 4,
    // 8, 12, 16, 20 and 24, and the end action one interval later, at step 28.
    blink->SetSwitchOnOff(0.0f, 6, 5.0f, 0.08f, EndAction());
    return true;
}

std::vector<std::string> NamesNotResolved()
{
    std::vector<std::string> missing;
    brask::Ref<KestoEngine::GameObject> holder = KestoEngine::GameObject::New(brask::String::New("names"));
    // Made inactive before anything is added, so that the classes are only resolved and do not
    // start to work on a bare object.
    holder->SetActive(false);
    for (const char* name : game::ClassesAddedByName())
    {
        KestoEngine::Component* added = holder->AddComponent(brask::String::New(name));
        // A name fails if it gives no component or one whose class has a different name.
        if (added == nullptr || std::string(brask_class_get_name(added->GetClass())) != name)
            missing.push_back(name);
    }
    // Destroyed at once, so that the holder and its components are gone before the next pass.
    KestoEngine::Object::DestroyImmediate(holder.Get());
    return missing;
}

bool EffectAlive()
{
    // False both when no effect was added and when the effect has removed itself; the tests take
    // the change to false as its going.
    return brask::IsAlive(gEffect.Get());
}
} // namespace effectsaccept

namespace accept
{
void RegisterTestScripts()
{
    effectsaccept::FixedStepCounter::StaticClass();
}
} // namespace accept
