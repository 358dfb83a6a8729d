// The toolkit's generic helpers (components found up the hierarchy, typed children and widgets,
// short type names, the clipboard) and the tween starter with the alpha tween.
#include <gtest/gtest.h>

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Utilities/CopyPaste.h"
#include "scripting-api/bindings/MathBindings.h" // the table of held curves
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/AnimationCurve.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Runtime/Mono/Serialization/ScriptFieldStreams.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAtlas.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UIRoot.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

namespace zundatest
{
// Counts the tweens that report their end.
class FinishProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FinishProbe, KestoEngine::ZedaDurerurod)
public:
    // No code here sets it. The tests read it straight after AddComponent, so they count on a new
    // probe starting at zero.
    int32_t finished;
    void Done(zunda::UITweener*) { ++finished; }
};

// The tests reach Done by its registered name, both in OnFinished::Create and in callWhenFinished.
// The string given to Method must therefore stay the same as the one they pass.
void FinishProbe::Register(brask::ClassBuilder<FinishProbe>& c)
{
    c.Name("", "FinishProbe").Field("finished", &FinishProbe::finished).Method("Done", &FinishProbe::Done);
}

namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using zunda::TweenAlpha;
using zunda::UIPanel;
using zunda::UITweener;
using zunda::ZundaTools;

// Adds the physics classes and the probe to the world the base fixture builds, and brackets each
// test with a reset of the helpers' static state, so that nothing one test leaves there reaches
// the next.
class ZundaGeneric : public ZundaWorld
{
protected:
    // This hides the base class's static function of the same name, so the base set-up has to be
    // called by hand, and first.
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // The initialiser of a static local runs once per process, so a suite set up a second time
        // does not register the classes again. The log capture lasts until the lambda returns and
        // so covers the three registrations.
        static bool registered = [] {
            LogCapture quiet;
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            FinishProbe::StaticClass();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        ZundaTools::ResetForTests();
    }
    // The reverse of SetUp: the helpers are reset while the world still stands, and only then is
    // the world taken down.
    void TearDown() override
    {
        ZundaTools::ResetForTests();
        ZundaWorld::TearDown();
    }

    // One frame of `seconds` real time for the tween.
    static void Frame(UITweener* tween, double seconds)
    {
        // The clock has to move before Update, which works out its step from the time passed since
        // its last call. In the other order each step would arrive one frame late.
        AdvanceRealTime(seconds);
        tween->Update();
    }
};

TEST_F(ZundaGeneric, FindInParentsTakesTheObjectsOwnComponentFirst)
{
    GameObject* top = NewObject("top");
    UIPanel* topPanel = top->AddComponent<UIPanel>();
    GameObject* middle = NewObject("middle", top);
    GameObject* leaf = NewObject("leaf", middle);
    // The object between has no panel, so the search must go on past an empty level instead of
    // stopping at the direct parent.
    EXPECT_EQ(topPanel, ZundaTools::FindInParents<UIPanel>(leaf)) << "two levels up";
    UIPanel* own = leaf->AddComponent<UIPanel>();
    EXPECT_EQ(own, ZundaTools::FindInParents<UIPanel>(leaf)) << "its own before a parent's";
    EXPECT_EQ(nullptr, ZundaTools::FindInParents<zunda::UIRoot>(leaf)) << "none up to the root";
    EXPECT_EQ(nullptr, ZundaTools::FindInParents<UIPanel>(nullptr));
}

TEST_F(ZundaGeneric, ShortNamesDropTheToolkitAndEnginePrefixes)
{
    struct Case
    {
        System::Type* type;
        const char* name;
    };
    // Only a leading "UI" goes: UISprite becomes Sprite, while TweenAlpha has nothing to drop and
    // stays whole. The engine types come out without their namespace.
    const Case cases[] = {
        {KestoEngine::TypeOf<zunda::UISprite>(), "Sprite"},
        {KestoEngine::TypeOf<zunda::UILabel>(), "Label"},
        {KestoEngine::TypeOf<KestoEngine::BoxCollider>(), "BoxCollider"},
        {KestoEngine::TypeOf<KestoEngine::Camera>(), "Camera"},
        {KestoEngine::TypeOf<TweenAlpha>(), "TweenAlpha"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, Utf8(ZundaTools::GetName(c.type)));
    EXPECT_EQ("Sprite", Utf8(ZundaTools::GetName<zunda::UISprite>()));
}

TEST_F(ZundaGeneric, AddChildAndAddWidgetMakeNamedChildrenAboveTheWidgets)
{
    GameObject* parent = NewObject("parent");
    // A layer other than the default 0, so that the checks below can tell a copied layer from one
    // never set.
    parent->set_layer(5);
    KestoEngine::BoxCollider* box = ZundaTools::AddChild<KestoEngine::BoxCollider>(parent);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("BoxCollider", Utf8(box->get_gameObject()->get_name()));
    EXPECT_EQ(parent->get_transform(), box->get_transform()->get_parent());
    EXPECT_EQ(5, box->get_gameObject()->get_layer());

    QuadWidget* first = ZundaTools::AddWidget<QuadWidget>(parent);
    // The box collider is already a child here but is no widget, so it does not raise the starting
    // depth.
    EXPECT_EQ(0, first->get_depth()) << "no widgets yet";
    for (int32_t depth : {3, 5})
        NewWidget(parent, NewMaterial("Atlas"), depth);
    // The widgets under the parent now have depths 0, 3 and 5. The new one goes one above the
    // highest, 5 + 1 = 6; counting the widgets would give 3.
    QuadWidget* w = ZundaTools::AddWidget<QuadWidget>(parent);
    EXPECT_EQ(6, w->get_depth());
    EXPECT_EQ("QuadWidget", Utf8(w->get_gameObject()->get_name()));
    EXPECT_TRUE(w->get_transform()->get_localScale().Equals(Vector3(100, 100, 1)));
    EXPECT_EQ(5, w->get_gameObject()->get_layer());
}

TEST_F(ZundaGeneric, AddSpriteSlicesOnlyEntriesWithABorder)
{
    // The first rectangle of an entry is its outer one, the second its inner one. The button's
    // inner rectangle leaves 32 - 4 - 24 = 4 pixels on the far sides and 4 on the near ones, which
    // is its border. The icon's two rectangles are equal, so it has none.
    zunda::UIAtlas* atlas =
        testatlas::MakeAtlas("Buttons", 64, 64,
                             {{"button", KestoEngine::Rect(0, 0, 32, 32), KestoEngine::Rect(4, 4, 24, 24),
                               KestoEngine::Color32(255, 0, 0, 255)},
                              {"icon", KestoEngine::Rect(32, 0, 16, 16), KestoEngine::Rect(32, 0, 16, 16),
                               KestoEngine::Color32(0, 255, 0, 255)}});
    struct Case
    {
        const char* name;
        zunda::UIAtlas* atlas;
        const char* sprite;
        zunda::UISprite::Type type;
    };
    const Case cases[] = {
        {"an entry with a border", atlas, "button", zunda::UISprite::Type::Sliced},
        {"an entry without a border", atlas, "icon", zunda::UISprite::Type::Simple},
        {"a name the atlas lacks", atlas, "missing", zunda::UISprite::Type::Simple},
        {"no atlas", nullptr, "button", zunda::UISprite::Type::Simple},
    };
    GameObject* parent = NewObject("parent");
    // All four sprites go under the same parent and stay there, so each takes the next depth: 0,
    // 1, 2, 3. The ones with no atlas or an unknown entry count as widgets too.
    int32_t depth = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A name that cannot be looked up is no failure: the sprite is still made, keeps the name
        // and atlas it was given, and falls back to the simple type.
        zunda::UISprite* sprite = ZundaTools::AddSprite(parent, c.atlas, Str(c.sprite));
        ASSERT_NE(nullptr, sprite);
        EXPECT_EQ(c.type, sprite->get_type());
        EXPECT_EQ(c.atlas, sprite->get_atlas());
        EXPECT_EQ(c.sprite, Utf8(sprite->get_spriteName()));
        EXPECT_EQ("Sprite", Utf8(sprite->get_gameObject()->get_name()));
        EXPECT_EQ(depth++, sprite->get_depth());
    }
}

TEST_F(ZundaGeneric, TheClipboardIsTheEnginesCopyBuffer)
{
    ZundaTools::set_clipboard(Str("copied"));
    EXPECT_EQ("copied", GetCopyBuffer());
    SetCopyBuffer("from elsewhere");
    EXPECT_EQ("from elsewhere", Utf8(ZundaTools::get_clipboard()));
    // The buffer outlives the test, so it is emptied again.
    SetCopyBuffer("");
}

TEST_F(ZundaGeneric, AnAlphaTweenFadesThePanelAndReportsItsEndOnce)
{
    GameObject* go = NewObject("panel");
    UIPanel* panel = go->AddComponent<UIPanel>();
    FinishProbe* probe = NewObject("probe")->AddComponent<FinishProbe>();
    // The fade starts from the alpha the panel has now, 1, and runs to 0 over one second.
    TweenAlpha* tween = TweenAlpha::Begin(go, 1.0f, 0.0f);
    tween->onFinished = UITweener::OnFinished::Create(probe, "Done");
    tween->Start(); // the first update only starts the clock
    EXPECT_FLOAT_EQ(1.0f, panel->get_alpha());
    // Each frame is a quarter of the duration, so the factor grows by 0.25 and the alpha is 1 -
    // 0.25 = 0.75 after the first. Quarters add up exactly in binary, so the fourth frame lands on
    // 1 itself and not a little above it.
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (float alpha : expected)
    {
        Frame(tween, 0.25);
        EXPECT_NEAR(alpha, panel->get_alpha(), 1e-5f);
    }
    EXPECT_EQ(0, probe->finished) << "the end is reached when the factor passes 1";
    // This takes the factor over 1, which ends the tween: it reports once and disables itself. The
    // value is held at the end, so the alpha stays 0 and does not run on to -0.25.
    Frame(tween, 0.25);
    EXPECT_EQ(1, probe->finished);
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_FLOAT_EQ(0.0f, panel->get_alpha());

    tween->Play(false); // back to the start value
    EXPECT_TRUE(tween->get_enabled());
    EXPECT_EQ(AnimationOrTween::Direction::Reverse, tween->get_direction());
    Frame(tween, 0.0);
    // Half a second back from a factor of 1 gives 0.5, and so an alpha of 0.5. Had the overshoot
    // of the last forward frame been kept, the factor would be 0.75 and the alpha 0.25.
    Frame(tween, 0.5);
    EXPECT_NEAR(0.5f, panel->get_alpha(), 1e-5f);
}

TEST_F(ZundaGeneric, BeginReusesAFinishedTweenWithItsCallbacksCleared)
{
    GameObject* go = NewObject("panel");
    UIPanel* panel = go->AddComponent<UIPanel>();
    FinishProbe* probe = NewObject("probe")->AddComponent<FinishProbe>();
    TweenAlpha* first = TweenAlpha::Begin(go, 0.5f, 0.0f);
    // Two separate ways to report the end are set, the callback and a message by name to the
    // receiver's object. Both lead to the same Done, so one finish counts twice.
    first->onFinished = UITweener::OnFinished::Create(probe, "Done");
    first->eventReceiver = probe->get_gameObject();
    first->callWhenFinished = Str("Done");
    first->method = UITweener::Method::EaseIn;
    first->Start();
    // One second against a duration of half a second passes the end in a single frame.
    Frame(first, 1.0);
    EXPECT_EQ(2, probe->finished) << "the callback and the message";
    // Puts the direction, style and enabled state away from their defaults, so the checks after
    // the restart show that Begin sets them back. Disabling comes last because Play enables the
    // tween.
    first->Play(false);
    first->style = UITweener::Style::PingPong;
    first->set_enabled(false);

    // The panel was left at alpha 0, which becomes the start value of the new fade to 1.
    TweenAlpha* again = TweenAlpha::Begin(go, 2.0f, 1.0f);
    EXPECT_EQ(first, again);
    EXPECT_TRUE(again->get_enabled());
    EXPECT_EQ(nullptr, again->onFinished.Get());
    EXPECT_EQ(nullptr, again->eventReceiver.Get());
    EXPECT_EQ(nullptr, again->callWhenFinished.Get());
    EXPECT_EQ(UITweener::Style::Once, again->style);
    EXPECT_EQ(UITweener::Method::EaseIn, again->method) << "the easing is kept";
    EXPECT_EQ(AnimationOrTween::Direction::Forward, again->get_direction());
    EXPECT_EQ(0.0f, again->get_tweenFactor());
    EXPECT_EQ(2.0f, again->duration);
    ASSERT_NE(nullptr, again->animationCurve.Get());
    EXPECT_FLOAT_EQ(0.25f, again->animationCurve->Evaluate(0.25f)) << "a straight curve";

    // The easing survived the restart, so it is set to linear here to make the halfway value
    // plain: 1 second of 2 gives a factor of 0.5 and an alpha of 0.5.
    again->method = UITweener::Method::Linear;
    again->Start();
    Frame(again, 1.0);
    EXPECT_NEAR(0.5f, panel->get_alpha(), 1e-5f) << "from the start over the new duration";
    // In all 2.5 of 2 seconds have passed, so the fade ends, held at 1.
    Frame(again, 1.5);
    EXPECT_FLOAT_EQ(1.0f, panel->get_alpha());
    EXPECT_EQ(2, probe->finished) << "no callbacks left";
}

// A restart puts the straight line back. A tween that still holds it keeps its curve (many
// restarts make no new curves); one given another curve gets its own straight curve back, and one
// whose own curve's keys were changed gets a new straight curve.
TEST_F(ZundaGeneric, ARestartPutsTheStraightCurveBackMakingANewOneOnlyWhenItsOwnWasChanged)
{
    using KestoEngine::AnimationCurve;
    using KestoEngine::Keyframe;
    // The object has neither a panel nor a widget: these restarts are about the curve alone, and
    // no alpha is looked at.
    GameObject* go = NewObject("mover");
    TweenAlpha* tween = TweenAlpha::Begin(go, 1.0f, 0.0f);
    brask::Ref<AnimationCurve> own = tween->animationCurve;
    ASSERT_NE(nullptr, own.Get());
    // Counted after the first Begin, so the curve that call made is already included and any
    // growth comes from the restarts.
    const size_t held = HeldAnimationCurveCount();
    for (int i = 0; i < 5; ++i)
        TweenAlpha::Begin(go, 1.0f, 0.0f);
    EXPECT_EQ(own.Get(), tween->animationCurve.Get());
    EXPECT_EQ(held, HeldAnimationCurveCount()) << "no new curve for a restart";

    // The first key leaves with slope 2 and the second is reached with slope 0, which makes the
    // curve 1 - (1 - t)². At 0.25 that is 0.4375, well away from the straight line's 0.25, so this
    // one sample tells the two apart.
    auto* keys = AnimationCurve::KeyArray::New(2);
    keys->Data()[0] = Keyframe(0.0f, 0.0f, 2.0f, 2.0f);
    keys->Data()[1] = Keyframe(1.0f, 1.0f, 0.0f, 0.0f);
    // The order matters: the second case changes the keys of the tween's own curve, which the
    // first case still needs unchanged to compare with.
    const struct
    {
        const char* name;
        bool changeOwnKeys;
    } cases[] = {{"another curve given", false}, {"its own curve's keys changed", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.changeOwnKeys)
            tween->animationCurve->set_keys(keys);
        else
            tween->animationCurve = AnimationCurve::New(keys);
        // In the first case this is the new curve, in the second the tween's own one. It is
        // remembered because the restart may put another curve in the field.
        AnimationCurve* given = tween->animationCurve.Get();
        EXPECT_NE(0.25f, given->Evaluate(0.25f));
        TweenAlpha::Begin(go, 1.0f, 0.0f);
        ASSERT_NE(nullptr, tween->animationCurve.Get());
        EXPECT_FLOAT_EQ(0.25f, tween->animationCurve->Evaluate(0.25f)) << "the straight line again";
        if (c.changeOwnKeys)
            EXPECT_NE(given, tween->animationCurve.Get()) << "the changed curve is not handed back";
        else
            EXPECT_EQ(own.Get(), tween->animationCurve.Get()) << "its own straight curve";
        // The restart must replace the reference and not rewrite the keys: whoever else holds the
        // given curve still sees the steep one.
        EXPECT_FLOAT_EQ(0.0f, given->Evaluate(0.0f));
        EXPECT_NE(0.25f, given->Evaluate(0.25f)) << "the given curve itself is left as it was";
    }
}

// Tweens start with one shared engine line, each with its own script curve. A change through one
// tween's curve (its keys set, constructed again, a clone's fields read into it) gives that curve
// its own copy first: the other tweens, and tweens made later, still hold the straight line.
TEST_F(ZundaGeneric, TweensShareTheDefaultLineAndAChangeToOneCurveReachesNoOther)
{
    using KestoEngine::AnimationCurve;
    using KestoEngine::Keyframe;
    auto* steep = AnimationCurve::KeyArray::New(2);
    steep->Data()[0] = Keyframe(0.0f, 0.0f, 2.0f, 2.0f);
    steep->Data()[1] = Keyframe(1.0f, 1.0f, 0.0f, 0.0f);
    const struct
    {
        const char* name;
        void (*change)(AnimationCurve* curve, AnimationCurve::KeyArray* keys);
    } cases[] = {
        {"keys set", [](AnimationCurve* c, AnimationCurve::KeyArray* k) { c->set_keys(k); }},
        {"constructed again", [](AnimationCurve* c, AnimationCurve::KeyArray* k) { c->Ctor(k); }},
    };
    // Each round makes its own tweens, as the one before leaves a changed curve and a finalized
    // one behind.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TweenAlpha* a = TweenAlpha::Begin(NewObject("a"), 1.0f, 0.0f);
        TweenAlpha* b = TweenAlpha::Begin(NewObject("b"), 1.0f, 0.0f);
        AnimationCurve* curveA = a->animationCurve.Get();
        AnimationCurve* curveB = b->animationCurve.Get();
        ASSERT_NE(curveA, curveB) << "each tween has its own script curve";
        ASSERT_TRUE(AnimationCurve_IsShared(curveA));
        EXPECT_EQ(curveA->m_Ptr, curveB->m_Ptr) << "over one engine line";
        // Saved before the change, which gives the curve another engine pointer. The address is
        // needed later to show that new tweens still get the same line.
        const intptr_t shared = curveA->m_Ptr;

        c.change(curveA, steep);
        EXPECT_FALSE(AnimationCurve_IsShared(curveA));
        EXPECT_NE(shared, curveA->m_Ptr);
        EXPECT_NE(0.25f, curveA->Evaluate(0.25f));
        EXPECT_FLOAT_EQ(0.25f, curveB->Evaluate(0.25f)) << "the other tween keeps the line";
        EXPECT_EQ(2, curveB->get_length());
        TweenAlpha* later = TweenAlpha::Begin(NewObject("later"), 1.0f, 0.0f);
        EXPECT_EQ(shared, later->animationCurve->m_Ptr);
        EXPECT_FLOAT_EQ(0.25f, later->animationCurve->Evaluate(0.25f));

        // Another tween reads the changed tween's fields (as a loaded or cloned one does): the
        // steep keys go into a copy of its own, not into the shared line.
        TweenAlpha* read = TweenAlpha::Begin(NewObject("read"), 1.0f, 0.0f);
        // The script object stays the same through the read and only the engine curve beneath it
        // is exchanged, so this pointer can be used on both sides of it.
        AnimationCurve* readCurve = read->animationCurve.Get();
        ASSERT_TRUE(AnimationCurve_IsShared(readCurve));
        FieldTest::ReadFields(read, TweenAlpha::StaticClass(), FieldTest::WriteFields(a, TweenAlpha::StaticClass()));
        ASSERT_EQ(readCurve, read->animationCurve.Get()) << "read in place";
        EXPECT_FALSE(AnimationCurve_IsShared(readCurve));
        EXPECT_FLOAT_EQ(curveA->Evaluate(0.25f), readCurve->Evaluate(0.25f));
        EXPECT_FLOAT_EQ(0.25f, curveB->Evaluate(0.25f)) << "the read went into a copy";
        EXPECT_FLOAT_EQ(0.25f, TweenAlpha::Begin(NewObject("after"), 1.0f, 0.0f)->animationCurve->Evaluate(0.25f));

        // A finalized holder lets go of the line only.
        curveB->Finalize();
        // Zero marks a script curve that holds no engine curve. The later tween holds the same
        // line, so the line itself must outlive this holder.
        EXPECT_EQ(0, curveB->m_Ptr);
        EXPECT_FLOAT_EQ(0.25f, later->animationCurve->Evaluate(0.25f));
    }
}

// A tween's curve read from another's fields (as a cloned tween's is) takes a copy only when it
// must: a shared line that already holds the keys read stays shared; an own copy is read into in
// place, its key storage serving again; and each read holds the source's keys of that moment.
TEST_F(ZundaGeneric, ACurveReadFromAnotherTweenCopiesOnlyWhatDiffersAndHoldsTheNewKeys)
{
    using KestoEngine::AnimationCurve;
    using KestoEngine::Keyframe;
    const auto keysOf = [](std::initializer_list<Keyframe> keys) {
        auto* array = AnimationCurve::KeyArray::New(static_cast<int32_t>(keys.size()));
        std::copy(keys.begin(), keys.end(), array->Data());
        return array;
    };
    // Gives the address of the engine's key array, used only to compare identity. It holds until
    // the array grows or the script curve gets another engine curve, so it is taken afresh after
    // each read.
    const auto engineKeys = [](AnimationCurve* curve) {
        return reinterpret_cast<AnimationCurveTpl<float>*>(curve->m_Ptr)->GetKeys().data();
    };
    TweenAlpha* source = TweenAlpha::Begin(NewObject("source"), 1.0f, 0.0f);
    TweenAlpha* reader = TweenAlpha::Begin(NewObject("reader"), 1.0f, 0.0f);
    AnimationCurve* sourceCurve = source->animationCurve.Get();
    AnimationCurve* readCurve = reader->animationCurve.Get();
    const intptr_t line = sourceCurve->m_Ptr;
    // Writes the source's fields as they are at the call and reads them into the reader at once,
    // so each call carries over the keys set just before it. It returns nothing because ASSERT_EQ
    // leaves with a plain return.
    const auto read = [&] {
        FieldTest::ReadFields(reader, TweenAlpha::StaticClass(),
                              FieldTest::WriteFields(source, TweenAlpha::StaticClass()));
        ASSERT_EQ(readCurve, reader->animationCurve.Get()) << "read in place";
    };

    read();
    EXPECT_TRUE(AnimationCurve_IsShared(readCurve)) << "the line read is the one held";
    EXPECT_EQ(line, readCurve->m_Ptr);

    // Setting the keys moves the source off the shared line. The read then brings keys that differ
    // from the line the reader still shares, which is what makes it take a copy.
    sourceCurve->set_keys(keysOf({Keyframe(0.0f, 0.0f, 2.0f, 2.0f), Keyframe(1.0f, 1.0f, 0.0f, 0.0f)}));
    read();
    ASSERT_FALSE(AnimationCurve_IsShared(readCurve));
    // Taken after the first read that differed. From here on the reader's engine curve must keep
    // this address, whatever keys arrive.
    const intptr_t own = readCurve->m_Ptr;
    EXPECT_NE(line, own);
    EXPECT_FLOAT_EQ(sourceCurve->Evaluate(0.25f), readCurve->Evaluate(0.25f));

    // The largest set comes first, so the two later ones fit in the room it made. The last set
    // equals the shared line's keys, yet the reader stays on its own copy and does not go back to
    // sharing.
    const struct
    {
        const char* name;
        std::initializer_list<Keyframe> keys;
    } changes[] = {
        {"three keys",
         {Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(0.5f, 0.0f, 0.0f, 0.0f), Keyframe(1.0f, 1.0f, 0.0f, 0.0f)}},
        {"fewer keys again", {Keyframe(0.0f, 0.5f, 0.0f, 0.0f), Keyframe(1.0f, 0.5f, 0.0f, 0.0f)}},
        {"the line's keys", {Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 0.0f)}},
    };
    // Stays null until the three-key read is done. That read may have to enlarge an array made for
    // two keys, so only the address after it can be expected to last.
    const void* storage = nullptr;
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.name);
        sourceCurve->set_keys(keysOf(change.keys));
        read();
        EXPECT_EQ(own, readCurve->m_Ptr) << "the own copy is read into";
        if (storage == nullptr)
            storage = engineKeys(readCurve);
        else
            EXPECT_EQ(storage, static_cast<const void*>(engineKeys(readCurve)))
                << "with room enough, the key storage serves again";
        // The length must drop from 3 to 2 as well: storage used again must not leave the old
        // third key in the curve.
        EXPECT_EQ(static_cast<int32_t>(change.keys.size()), readCurve->get_length());
        // The samples lie on the keys at 0, 0.5 and 1 and also between them, where a wrong tangent
        // would show.
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            EXPECT_FLOAT_EQ(sourceCurve->Evaluate(t), readCurve->Evaluate(t)) << "at " << t;
    }
    EXPECT_FLOAT_EQ(0.25f, TweenAlpha::Begin(NewObject("later"), 1.0f, 0.0f)->animationCurve->Evaluate(0.25f))
        << "no read reached the shared line";
}

// A tween's curve keeps its engine curve in the native table until the script curve is finalized;
// the curves still alive when the process exits are freed then, and a curve used after that starts
// empty instead of reading freed memory.
TEST_F(ZundaGeneric, ATweensEngineCurveIsFreedWhenFinalizedOrAtExit)
{
    using KestoEngine::AnimationCurve;
    AnimationCurve* finalized = TweenAlpha::Begin(NewObject("a"), 1.0f, 0.0f)->animationCurve.Get();
    AnimationCurve* kept = TweenAlpha::Begin(NewObject("b"), 1.0f, 0.0f)->animationCurve.Get();
    ASSERT_NE(nullptr, finalized);
    ASSERT_NE(nullptr, kept);
    ASSERT_NE(0, finalized->m_Ptr);
    // The count follows script curves and not engine lines: these two tweens share one line, yet
    // finalizing one of them lowers it by exactly one. Other curves may be alive too, so only a
    // lower bound of two is checked.
    const size_t held = HeldAnimationCurveCount();
    EXPECT_LE(2u, held);

    finalized->Finalize();
    EXPECT_EQ(0, finalized->m_Ptr);
    EXPECT_EQ(held - 1, HeldAnimationCurveCount());

    // Empties the whole table, not just this test's entries, and sets the pointer of each script
    // curve still held to zero. That zero is how a later use knows to start anew.
    FreeHeldAnimationCurves();
    EXPECT_EQ(0u, HeldAnimationCurveCount());
    EXPECT_EQ(0, kept->m_Ptr);
    EXPECT_EQ(0, kept->get_length());
    EXPECT_EQ(0.0f, kept->Evaluate(0.5f));
    // Two calls used the curve since the table was emptied, but only one engine curve was made:
    // the second call found the first one's. With no keys it evaluates to 0.
    EXPECT_EQ(1u, HeldAnimationCurveCount()) << "the new, empty curve is held again";
}

TEST_F(ZundaGeneric, AZeroDurationFadeAppliesTheEndAtOnceWithoutFinishing)
{
    GameObject* root = NewObject("root");
    // The only panel is on the parent. The tween does not take it, as fading it would fade
    // everything below and not just the button.
    root->AddComponent<UIPanel>();
    GameObject* go = NewObject("button", root);
    QuadWidget* w = NewWidget(go, NewMaterial("Atlas"), 0);
    // With no time to run over, Begin itself applies the end value and switches the tween off, so
    // the checks need neither Start nor a frame.
    TweenAlpha* tween = TweenAlpha::Begin(go, 0.0f, 0.25f);
    EXPECT_EQ(w, tween->mWidget.Get()) << "no panel on the object: its first widget";
    EXPECT_FLOAT_EQ(0.25f, w->get_alpha());
    EXPECT_FALSE(tween->get_enabled());
}
} // namespace
} // namespace zundatest
