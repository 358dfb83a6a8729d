// The engine side of the legacy animation acceptance (LegacyAnimationEngineSide.h).
#include "tests/Acceptance/LegacyAnimationEngineSide.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/services/Application.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LegacyAnimationFixtures.h"
#include "tests/Support/TestAtlas.h"
#include "zunda/ActiveAnimation.h"
#include "zunda/AnimatedAlpha.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIButtonTween.h"
#include "zunda/UICamera.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace legacyaccept
{
namespace
{
// Step appends here in the order the events arrive, and only ClearHeard empties it, so entries
// from before a check stay in the list until it is called.
std::vector<Step> gHeard;
// FindWalker alone assigns this, and a failed lookup sets it back to null. State,
// WalkerAnimationEnabled and StepListener accept null; WalkerPosition and CrossFade do not.
Animation* gWalker = nullptr;
} // namespace

// Hears the walk clip's events with all their arguments.
class StepListener : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(StepListener, KestoEngine::ZedaDurerurod)
public:
    void Step(KestoEngine::AnimationEvent* event)
    {
        // The leading :: picks the engine's own event type over the KestoEngine wrapper of the
        // same name; the wrapper's m_Ptr is read as a pointer to it. With a null pointer the call
        // is still recorded, with default arguments.
        const auto* native = reinterpret_cast<const ::AnimationEvent*>(event->m_Ptr);
        legacyaccept::Step heard;
        if (native != nullptr)
        {
            heard.data = native->data;
            heard.intParameter = native->intParameter;
            heard.floatParameter = native->floatParameter;
        }
        // The time is sampled inside the callback, so it is the state's time at the moment of the
        // event. -1 marks a missing walker or walk state, which keeps it apart from a real time of
        // 0.
        const AnimationState* walk = gWalker != nullptr ? gWalker->GetState(accept::kWalkClip) : nullptr;
        heard.stateTime = walk != nullptr ? walk->GetTime() : -1.0;
        gHeard.push_back(heard);
    }
};
void StepListener::Register(brask::ClassBuilder<StepListener>& c)
{
    // These are the names the fixture scene uses for the behaviour and for its events' function,
    // so they have to change together with it.
    c.Name("", "StepListener").Method("Step", &StepListener::Step);
}

// Counts the fade's onFinished calls.
class FinishCounter : public brask::Object
{
    BRASK_CLASS(FinishCounter, brask::Object)
public:
    int32_t calls;
    void Finished(zunda::ActiveAnimation*) { ++calls; }
};
void FinishCounter::Register(brask::ClassBuilder<FinishCounter>& c)
{
    // BuildFadeButton binds its delegate by the string "Finished", so the method name registered
    // here must match that one.
    c.Name("", "LegacyAnimationFinishCounter")
        .Field("calls", &FinishCounter::calls)
        .Method("Finished", &FinishCounter::Finished);
}
} // namespace legacyaccept

namespace accept
{
void RegisterTestScripts()
{
    legacyaccept::StepListener::StaticClass();
}

void PrepareTestScripts()
{
    // AnimatedAlpha's entry matters most: the fade curve is bound through that class's script
    // asset, and BuildFadeButton stops with an error if it doesn't resolve.
    for (BraskClass* klass : {zunda::UICamera::StaticClass(), zunda::UIPanel::StaticClass(),
                              zunda::UISprite::StaticClass(), zunda::UIButtonPlayAnimation::StaticClass(),
                              zunda::ActiveAnimation::StaticClass(), zunda::AnimatedAlpha::StaticClass()})
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(klass));
}
} // namespace accept

namespace legacyaccept
{
namespace
{
// The layer of the button's objects, the only one the pixel camera sees.
constexpr int kLayer = 27;
// Side of the atlas texture in texels. The one sprite, "white", covers it whole.
constexpr float kCell = 16.0f;

brask::Ref<KestoEngine::Camera> gCamera;
brask::Ref<KestoEngine::GameObject> gRoot;
brask::Ref<KestoEngine::GameObject> gAtlasObject;
brask::Ref<KestoEngine::GameObject> gButton;
// Holds the counter between BuildFadeButton and RemoveFadeButton, and is the way FinishedCalls
// gets back to it.
brask::GCHandle gCounter;
Animation* gFade = nullptr;
// The clip is an object of its own, not a component, so destroying the button doesn't cover it and
// RemoveFadeButton destroys it separately.
AnimationClip* gFadeClip = nullptr;

// Goes from a scripting wrapper to the engine object behind it. The result is null when that
// object is not a T, so callers check it.
template <class T> T* Native(brask::Object* wrapper)
{
    return dynamic_cast<T*>(Scripting::GetCachedPtrFromScriptingWrapper(reinterpret_cast<BraskObject*>(wrapper)));
}
} // namespace

double GameTime()
{
    return GetTimeManager().GetCurTime();
}

void SetTimeScale(float scale)
{
    GetTimeManager().SetTimeScale(scale);
}

bool SetTargetFrameRate(int framesPerSecond)
{
    KestoEngine::Application::set_targetFrameRate(framesPerSecond);
    // Reading the property back shows whether the player took the value or kept another.
    return KestoEngine::Application::get_targetFrameRate() == framesPerSecond;
}

bool FindWalker()
{
    GameObject* walker = accept::FindNamed<GameObject>(ClassID(GameObject), accept::kWalkerName);
    gWalker = walker != nullptr ? walker->QueryComponent<Animation>() : nullptr;
    return gWalker != nullptr;
}

void WalkerPosition(float& x, float& y, float& z)
{
    // Needs a successful FindWalker first, as the pointer is not checked here.
    const Vector3f p = gWalker->GetGameObject().GetTransformPtr()->GetLocalPosition();
    x = p.x;
    y = p.y;
    z = p.z;
}

StateView State(const char* name)
{
    StateView view;
    const AnimationState* state = gWalker != nullptr ? gWalker->GetState(name) : nullptr;
    if (state == nullptr)
        return view;
    view.found = true;
    view.enabled = state->GetEnabled();
    view.time = state->GetTime();
    view.wrappedTime = state->GetWrappedTime();
    view.weight = state->GetWeight();
    return view;
}

void CrossFade(const char* name, float fadeLength)
{
    gWalker->CrossFade(name, fadeLength);
}

bool WalkerAnimationEnabled()
{
    return gWalker != nullptr && gWalker->GetEnabled();
}

std::vector<Step> Heard()
{
    return gHeard;
}

void ClearHeard()
{
    gHeard.clear();
}

bool BuildFadeButton(std::string& error)
{
    // The script assets have to exist before the components below are added, since the curve takes
    // its script reference from the AnimatedAlpha component.
    accept::PrepareTestScripts();
    gCamera = labelaccept::BuildPixelCamera(kLayer);
    if (gCamera->get_gameObject()->AddComponent<zunda::UICamera>() == nullptr)
    {
        error = "the camera took no UICamera";
        return false;
    }
    zunda::UIAtlas* atlas =
        testatlas::MakeAtlas("fade atlas", int(kCell), int(kCell),
                             {{"white", KestoEngine::Rect(0, 0, kCell, kCell), KestoEngine::Rect(0, 0, kCell, kCell),
                               KestoEngine::Color32(255, 255, 255, 255)}});
    if (!labelaccept::UploadAtlasTexture(atlas, error))
        return false;
    gAtlasObject = atlas->get_gameObject();

    gRoot = KestoEngine::GameObject::New(brask::String::New("fade root"));
    gRoot->set_layer(kLayer);
    gRoot->AddComponent<zunda::UIPanel>();
    gButton = KestoEngine::GameObject::New(brask::String::New("fade button"));
    gButton->set_layer(kLayer);
    gButton->get_transform()->set_parent(gRoot->get_transform());
    // The scale turns unit sizes into pixels: the 1 x 1 box set below becomes 100 x 100, the same
    // area as the sprite, so a touch anywhere on the sprite meets the box.
    gButton->get_transform()->set_localScale(KestoEngine::Vector3(kButtonSide, kButtonSide, 1));
    zunda::UISprite* sprite = gButton->AddComponent<zunda::UISprite>();
    sprite->set_atlas(atlas);
    sprite->set_spriteName(brask::String::New("white"));
    KestoEngine::BoxCollider* box = gButton->AddComponent<KestoEngine::BoxCollider>();
    box->set_isTrigger(true);
    box->set_size(KestoEngine::Vector3(1, 1, 0));
    zunda::AnimatedAlpha* alpha = gButton->AddComponent<zunda::AnimatedAlpha>();
    auto* alphaBehaviour = Native<::ZedaDurerurod>(alpha);
    if (alphaBehaviour == nullptr || alphaBehaviour->GetScript().Resolve() == nullptr)
    {
        error = "AnimatedAlpha has no script asset";
        return false;
    }

    // The fade clip: AnimatedAlpha's script field "alpha" from 1 to 0 over one second.
    auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
    // The clip is made in code and not loaded, so its set-up steps are called by hand: Reset
    // before any value is set, AwakeFromLoad once the curve is in.
    clip->Reset();
    clip->SetName("fade");
    clip->SetWrapMode(kWrapModeOnce);
    AnimationClip::FloatCurve field;
    // The class ID alone would fit any script behaviour; the script reference narrows the curve to
    // AnimatedAlpha, and the attribute names the field in it.
    field.classID = ClassID(ZedaDurerurod);
    field.script = alphaBehaviour->GetScript();
    field.attribute = "alpha";
    KeyframeTpl<float> from(0.0F, 1.0F), to(1.0F, 0.0F);
    // The slope between the keys is (0 - 1) / (1 - 0) = -1. With both inner tangents at that value
    // the cubic is a straight line, so alpha is 0.75 at 0.25 s and 0.5 at 0.5 s.
    from.outSlope = to.inSlope = -1.0F;
    field.curve.GetKeys().push_back(from);
    field.curve.GetKeys().push_back(to);
    clip->GetFloatCurves().push_back(field);
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    gFadeClip = clip;

    GameObject* button = Native<GameObject>(gButton.Get());
    gFade = button != nullptr ? static_cast<Animation*>(AddComponent(*button, ClassID(Animation))) : nullptr;
    if (gFade == nullptr)
    {
        error = "the button took no Animation";
        return false;
    }
    // Otherwise the fade could start without the click that is meant to play it.
    gFade->SetPlayAutomatically(false);
    gFade->SetClip(clip);
    gFade->SetClips({PPtr<AnimationClip>(clip)});

    auto* play = gButton->AddComponent<zunda::UIButtonPlayAnimation>();
    play->target = static_cast<KestoEngine::Animation*>(Scripting::ScriptingWrapperFor(gFade));
    play->clipName = brask::String::New("fade");
    auto* counter = brask::NewObject<FinishCounter>();
    // The handle is taken before the delegate is made, so the counter is held from then on
    // whatever becomes of the button.
    gCounter = brask::GCHandle(counter);
    play->onFinished = zunda::ActiveAnimation::OnFinished::Create(counter, "Finished");
    if (play->target == nullptr || sprite->get_material() == nullptr)
    {
        error = "the button's animation has no script face or its sprite no material";
        return false;
    }
    return true;
}

void ButtonCentre(float& x, float& y, float& screenHeight)
{
    const KestoEngine::Vector3 p = gCamera->WorldToScreenPoint(gButton->get_transform()->get_position());
    x = p.x;
    y = p.y;
    screenHeight = gCamera->get_pixelHeight();
}

FadeView Fade()
{
    FadeView view;
    const AnimationState* state = gFade != nullptr ? gFade->GetState("fade") : nullptr;
    if (state == nullptr)
        return view;
    view.found = true;
    view.playing = gFade->IsPlaying("fade");
    view.componentEnabled = gFade->GetEnabled();
    view.time = state->GetTime();
    // The value is read at successive stages: the script field the curve drives, the sprite's
    // colour, then the presented pixel. Comparing them shows at which stage a fade got stuck.
    view.animatedAlpha = gButton->GetComponent<zunda::AnimatedAlpha>()->alpha;
    view.widgetAlpha = gButton->GetComponent<zunda::UISprite>()->get_color().a;
    float x = 0, y = 0, height = 0;
    ButtonCentre(x, y, height);
    // The button's y counts from the bottom and frame rows from the top, hence height - y: at
    // height 480 and y 100, row 380 is read. A missing or zero-width frame leaves shownRed at -1.
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame != nullptr && frame->width != 0)
        view.shownRed = frame->pixel(int(x), int(height - y))[0];
    return view;
}

int FinishedCalls()
{
    // Gives 0 when there is no counter, as after RemoveFadeButton.
    auto* counter = static_cast<FinishCounter*>(gCounter.Target());
    return counter != nullptr ? counter->calls : 0;
}

void RemoveFadeButton()
{
    // Comes first, while the camera object still exists. The null checks that follow let this run
    // after a BuildFadeButton that stopped partway.
    labelaccept::RemovePixelCamera();
    if (gCamera != nullptr)
        KestoEngine::Object::DestroyImmediate(gCamera->get_gameObject());
    if (gRoot != nullptr)
        KestoEngine::Object::DestroyImmediate(gRoot.Get());
    if (gAtlasObject != nullptr)
        KestoEngine::Object::DestroyImmediate(gAtlasObject.Get());
    gCamera = nullptr;
    gRoot = nullptr;
    // The button is a child of the root and went with it, so only the reference is dropped.
    gButton = nullptr;
    gAtlasObject = nullptr;
    // The component died with the button; null makes Fade return a view with found false.
    gFade = nullptr;
    // The clip goes after the Animation that refers to it.
    if (gFadeClip != nullptr)
        DestroySingleObject(gFadeClip);
    gFadeClip = nullptr;
    gCounter.Reset();
}
} // namespace legacyaccept
