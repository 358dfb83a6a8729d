// The toolkit's helpers: colour tags, next depths, activation, widget colliders and interface
// sounds; the root's virtual height and broadcast; the update manager's order.
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/Audio/AudioClip.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/physics/Physics.h"
#include "tests/Support/ScriptPhysicsWorld.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIRoot.h"
#include "zunda/UpdateManager.h"
#include "zunda/ZundaTools.h"

namespace zundatest
{
// Records the order in which the update manager calls it.
class OrderProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(OrderProbe, KestoEngine::ZedaDurerurod)
public:
    // Set by the test after the component is made. Tick records this value, not the order given to
    // the update manager, so the two must be kept equal.
    int32_t order;
    // One list for all probes, kept for the life of the process. A test has to clear it before
    // counting calls.
    static std::vector<int32_t>& Calls()
    {
        static std::vector<int32_t> calls;
        return calls;
    }
    void Tick(float) { Calls().push_back(order); }
};

// The tests reach Tick by its name, through a delegate and through a broadcast, so it must be
// registered under exactly that name.
void OrderProbe::Register(brask::ClassBuilder<OrderProbe>& c)
{
    c.Name("", "OrderProbe").Field("order", &OrderProbe::order).Method("Tick", &OrderProbe::Tick);
}

namespace
{
using KestoEngine::Color;
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using zunda::BetterList;
using zunda::UIRoot;
using zunda::UpdateManager;
using zunda::ZundaTools;

// The helpers, the root and the update manager keep static state, so it is reset on both sides of
// each test. Physics and audio classes are registered on top of what the base world sets up, since
// colliders and sounds need them.
class ZundaTools_ : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // A static initialiser runs once in the process, so the classes are not registered again
        // if the suite is set up a second time.
        static bool registered = [] {
            // Holds back what registration logs, and ends with the lambda.
            LogCapture quiet;
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            KestoEngine::RegisterAudioInternalCalls();
            KestoEngine::RegisterAudioScriptingClasses();
            OrderProbe::StaticClass();
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        ZundaTools::ResetForTests();
        UIRoot::ResetForTests();
        UpdateManager::ResetForTests();
        // The stored volume outlasts a test. Without this, the 0.5 written by the sound test could
        // be met by a later run that expects the default of 1.
        KestoEngine::PlayerPrefs::DeleteKey(Str("Sound"));
    }
    void TearDown() override
    {
        // The static state is dropped while the world still stands, before the base class takes
        // down the objects it may refer to.
        ZundaTools::ResetForTests();
        UIRoot::ResetForTests();
        UpdateManager::ResetForTests();
        ZundaWorld::TearDown();
    }
};

// The result is the tag's length in characters, or 0 where no tag starts. The colour list works as
// a stack: a colour tag pushes, "[-]" pops.
TEST_F(ZundaTools_, ParseSymbolReadsColourTagsAndNothingElse)
{
    struct Case
    {
        const char* text;
        bool premultiply;
        int32_t length;
        size_t colours; // in the list afterwards (one to start with)
        Color last;
    };
    const Color start(1, 1, 1, 0.5f);
    // A six-digit tag takes its alpha from the colour on top, here 0.5. Premultiplying then scales
    // all four channels by it: 1 becomes 0.5, 128 / 255 becomes 64 / 255 and the alpha 0.25. The
    // eight-digit tag brings its own alpha and is pushed unscaled even when premultiplying is
    // asked for. "[-]" is three characters long but leaves the last colour in the list, so text
    // after it still has one.
    const Case cases[] = {
        {"[ff8000]", false, 8, 2, Color(1, 128 / 255.0f, 0, 0.5f)},
        {"[FF8000]x", true, 8, 2, Color(0.5f, 64 / 255.0f, 0, 0.25f)},
        {"[ff80zz]", false, 0, 1, start},
        {"[ff800080]", true, 10, 2, Color(1, 128 / 255.0f, 0, 128 / 255.0f)},
        {"[-]", false, 3, 1, start},
        {"[ff8000", false, 0, 1, start},
        {"[-x", false, 0, 1, start},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        BetterList<Color>* colours = BetterList<Color>::New();
        // A fresh list for each case, since a pushed colour would change the alpha that the next
        // tag takes over.
        colours->Add(start);
        EXPECT_EQ(c.length, ZundaTools::ParseSymbol(Str(c.text), 0, colours, c.premultiply));
        ASSERT_EQ(static_cast<int32_t>(c.colours), colours->size);
        const Color last = (*colours)[colours->size - 1];
        EXPECT_NEAR(c.last.r, last.r, 1e-3f);
        EXPECT_NEAR(c.last.g, last.g, 1e-3f);
        EXPECT_NEAR(c.last.a, last.a, 1e-3f);
    }
    // With no list the tag is only measured. It starts at index 2 and its closing bracket at index
    // 9 is the last character, so a bounds check one too strict would miss it.
    EXPECT_EQ(8, ZundaTools::ParseSymbol(Str("ab[00ff00]"), 2, nullptr, false)); // bracket last
    EXPECT_EQ(0, ZundaTools::ParseSymbol(Str("ab[00ff00"), 2, nullptr, false));
}

TEST_F(ZundaTools_, StripSymbolsRemovesAdjacentTagsOnly)
{
    // After a tag is cut out the same position is read again, which is how the second of two
    // adjacent tags is caught.
    EXPECT_EQ("a", Utf8(ZundaTools::StripSymbols(Str("[ff0000][00ff00]a[-][-]"))));
    EXPECT_EQ("[b]a", Utf8(ZundaTools::StripSymbols(Str("[b]a"))));
    // "[b]" is no colour tag and stays as text, and the scan goes on past it: the two real tags
    // behind it are still removed.
    EXPECT_EQ("x[b]ay", Utf8(ZundaTools::StripSymbols(Str("x[b]a[ff0000]y[-]"))));
    EXPECT_EQ(nullptr, ZundaTools::StripSymbols(nullptr));
    // A text without a symbol is the text itself: a label measured again copies nothing.
    for (const char* plain : {"", "plain", "[b]a", "a[-"})
    {
        brask::String* text = Str(plain);
        // The pointers are compared, not the characters, so a copy with equal contents would fail.
        EXPECT_EQ(text, ZundaTools::StripSymbols(text)) << plain;
    }
    // EncodeColor leaves the alpha out; EncodeColorEx adds it as two more digits, 128 giving 80 in
    // hexadecimal.
    EXPECT_EQ("FF8000", Utf8(ZundaTools::EncodeColor(Color(1, 128 / 255.0f, 0, 1))));
    EXPECT_EQ("FF800080", Utf8(ZundaTools::EncodeColorEx(Color(1, 128 / 255.0f, 0, 128 / 255.0f))));
}

TEST_F(ZundaTools_, NextDepthIsOneAboveTheActiveWidgets)
{
    GameObject* parent = NewObject("parent");
    // With no widgets the next depth is 0, so the first widget starts at the bottom.
    EXPECT_EQ(0, ZundaTools::CalculateNextDepth(parent));
    NewWidget(parent, NewMaterial("Atlas"), 3);
    QuadWidget* seven = NewWidget(parent, NewMaterial("Atlas"), 7);
    EXPECT_EQ(8, ZundaTools::CalculateNextDepth(parent));
    // An inactive widget does not count, so the highest depth falls from 7 to 3 and the answer
    // from 8 to 4.
    seven->get_gameObject()->SetActive(false);
    EXPECT_EQ(4, ZundaTools::CalculateNextDepth(parent));
}

TEST_F(ZundaTools_, SetActiveWakesInactiveChildrenUnlessOneIsActive)
{
    GameObject* top = NewObject("top");
    GameObject* a = NewObject("a", top);
    GameObject* a1 = NewObject("a1", a);
    // Each object is switched off by its own flag. Activating the top alone would leave both
    // descendants off, so the helper has to go down the tree.
    a->SetActive(false);
    a1->SetActive(false);
    top->SetActive(false);
    ZundaTools::SetActive(top, true);
    EXPECT_TRUE(a->get_activeSelf());
    EXPECT_TRUE(a1->get_activeSelf());

    GameObject* b = NewObject("b", top);
    // Now a is off by its own flag and b is not. One child that is on tells the helper that the
    // state of the children is deliberate, so a must stay off.
    a->SetActive(false);
    top->SetActive(false);
    ZundaTools::SetActive(top, true); // b is active by its own flag: the children stay as they are
    EXPECT_FALSE(a->get_activeSelf());
    EXPECT_TRUE(b->get_activeSelf());
}

TEST_F(ZundaTools_, AWidgetColliderIsATriggerBoxInFrontOfTheWidgets)
{
    GameObject* button = NewObject("button", NewObject("UI Root"));
    QuadWidget* background = NewWidget(button, NewMaterial("Atlas"), 2);
    // A widget's scale is its size, so the box should measure 100 by 40, with no depth.
    background->get_cachedTransform()->set_localScale(Vector3(100, 40, 1));
    KestoEngine::BoxCollider* box = ZundaTools::AddWidgetCollider(button);
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->get_isTrigger());
    EXPECT_TRUE(box->get_size().Equals(Vector3(100, 40, 0)));
    // The widget's depth of 2 makes 3 the next depth, and the box moves forward by a quarter of a
    // unit for each: 3 × 0.25 = 0.75. Negative z is nearer the viewer.
    EXPECT_TRUE(box->get_center().Equals(Vector3(0, 0, -0.75f)));
    EXPECT_EQ(box, ZundaTools::AddWidgetCollider(button)); // the box is reused
    EXPECT_EQ(nullptr, ZundaTools::AddWidgetCollider(nullptr));
}

TEST_F(ZundaTools_, AWidgetColliderIsAShapeThatScreenRaysFind)
{
    // The physics manager has to exist before the collider is added, or there is nothing to hold
    // its shape.
    PhysicsManagerScope physics;
    GameObject* button = NewObject("button", NewObject("UI Root"));
    QuadWidget* background = NewWidget(button, NewMaterial("Atlas"), 2);
    background->get_cachedTransform()->set_localScale(Vector3(100, 40, 1));
    KestoEngine::BoxCollider* box = ZundaTools::AddWidgetCollider(button);
    ASSERT_NE(nullptr, box);
    KestoEngine::RaycastHit hit{};
    // The ray starts ten units in front and runs along z. Its x of 10 and y of -5 lie within the
    // box's 50 and 20 to each side, and the hit also shows that the query finds a trigger.
    ASSERT_TRUE(KestoEngine::Physics::Raycast(Vector3(10, -5, -10), Vector3(0, 0, 1), hit,
                                              std::numeric_limits<float>::infinity(), -1));
    EXPECT_EQ(box, hit.collider());
    EXPECT_FLOAT_EQ(10.0f - 0.75f, hit.distance()); // in front of the widgets by their next depth
    // Beside the box (it spans x -50 to 50).
    EXPECT_FALSE(KestoEngine::Physics::Raycast(Vector3(60, 0, -10), Vector3(0, 0, 1), hit,
                                               std::numeric_limits<float>::infinity(), -1));
    // Disabling the box must take it out of the queries, so the ray that hit before now finds
    // nothing.
    box->set_enabled(false);
    EXPECT_FALSE(KestoEngine::Physics::Raycast(Vector3(10, -5, -10), Vector3(0, 0, 1), hit,
                                               std::numeric_limits<float>::infinity(), -1));
    KestoEngine::Object::DestroyImmediate(button); // its shape goes before the manager
}

TEST_F(ZundaTools_, InterfaceSoundsPlayAboveAHundredthOfTheVolume)
{
    GameObject* camera = NewObject("camera");
    // PlaySound needs an object to play from. With no listener in the scene it puts one on the
    // camera's object, and the source goes there too.
    camera->AddComponent<KestoEngine::Camera>();
    ::AudioClip* clip = static_cast<::AudioClip*>(Object::Produce(ClassID(AudioClip)));
    clip->Reset();
    auto* scriptClip = HandleOf<KestoEngine::AudioClip>(clip);
    EXPECT_EQ(1.0f, ZundaTools::get_soundVolume());
    // The limit itself is silent: 0.01 gives no source, 0.011 does.
    EXPECT_EQ(nullptr, ZundaTools::PlaySound(scriptClip, 0.01f));
    EXPECT_EQ(nullptr, ZundaTools::PlaySound(nullptr, 1.0f));
    KestoEngine::AudioSource* source = ZundaTools::PlaySound(scriptClip, 0.011f, 1.5f);
    ASSERT_NE(nullptr, source);
    EXPECT_EQ(camera, source->get_gameObject());
    // Read from the engine's own source, which shows that the pitch went all the way through and
    // not just into the script object.
    EXPECT_EQ(1.5f, ReadOnlyScriptingObjectOfType<::AudioSource>(source).GetReference().GetPitch());
    EXPECT_NE(nullptr, camera->GetComponent<KestoEngine::AudioListener>());

    ZundaTools::set_soundVolume(1.0f); // unchanged: nothing written
    EXPECT_FALSE(KestoEngine::PlayerPrefs::HasKey(Str("Sound")));
    ZundaTools::set_soundVolume(0.5f);
    EXPECT_EQ(0.5f, KestoEngine::PlayerPrefs::GetFloat(Str("Sound")));
    // The given volume is multiplied by the global one before the limit is checked: 0.02 × 0.5 =
    // 0.01, which is not above it.
    EXPECT_EQ(nullptr, ZundaTools::PlaySound(scriptClip, 0.02f));
}

TEST_F(ZundaTools_, FilesAreOffOnlyOnTheWebPlayers)
{
    struct Case
    {
        int platform;
        bool fileAccess;
    };
    const Case cases[] = {{8, true}, {3, false}, {5, false}, {2, true}};
    for (const Case& c : cases)
    {
        systeminfo::SetRuntimePlatformOverride(c.platform);
        EXPECT_EQ(c.fileAccess, ZundaTools::get_fileAccess()) << c.platform;
    }
    systeminfo::SetRuntimePlatformOverride(3);
    // Without file access both calls give up at once, with null and false, before the name or the
    // missing data matters.
    EXPECT_EQ(nullptr, ZundaTools::Load(Str("anything.bytes")));
    EXPECT_FALSE(ZundaTools::Save(Str("anything.bytes"), nullptr, nullptr));
    // The override is global and would outlast this test, so -1 takes it off again.
    systeminfo::SetRuntimePlatformOverride(-1);
}

TEST_F(ZundaTools_, RootHeightFollowsItsScalingStyle)
{
    UIRoot* root = NewObject("UI Root")->AddComponent<UIRoot>();
    struct Case
    {
        UIRoot::Scaling style;
        int screenHeight;
        int32_t activeHeight;
        float adjustment;
    };
    // The adjustment is the active height over the screen's: 720 / 200 = 3.6. The fixed styles
    // give 720 at every height tried, while the pixel-perfect one follows the screen between 320
    // and 1536. The last row shows a floor under the divisor: 320 / 1 would be 320, but a height
    // of 1 counts as 2, giving 160.
    const Case cases[] = {
        {UIRoot::Scaling::FixedSize, 200, 720, 3.6f},
        {UIRoot::Scaling::FixedSize, 1536, 720, 0.46875f},
        {UIRoot::Scaling::FixedSizeOnMobiles, 2000, 720, 0.36f},
        {UIRoot::Scaling::PixelPerfect, 200, 320, 1.6f},
        {UIRoot::Scaling::PixelPerfect, 900, 900, 1.0f},
        {UIRoot::Scaling::PixelPerfect, 2000, 1536, 0.768f},
        {UIRoot::Scaling::PixelPerfect, 1, 320, 160.0f},
    };
    for (const Case& c : cases)
    {
        ViewInfo_OnViewResized(1024, c.screenHeight, 1);
        root->scalingStyle = c.style;
        EXPECT_EQ(c.activeHeight, root->get_activeHeight()) << c.screenHeight;
        EXPECT_FLOAT_EQ(c.adjustment, root->get_pixelSizeAdjustment()) << c.screenHeight;
    }
    ViewInfo_OnViewResized(1136, 640, 1);
    root->IsFixedRatio16_9 = true;
    // The rate is the height that a 16:9 picture has at this width over the real one: 1136 × 9 /
    // 16 = 639, and 639 / 640 = 0.9984375.
    EXPECT_FLOAT_EQ(0.9984375f, root->get_HeightRate());
    root->scalingStyle = UIRoot::Scaling::FixedSize;
    root->Update();
    // The root scales its active height of 720 to a view two units high, then applies the rate, so
    // a child's units come out as virtual pixels.
    EXPECT_FLOAT_EQ(2.0f * 0.9984375f / 720.0f, root->get_transform()->get_localScale().x);
}

TEST_F(ZundaTools_, RootBroadcastRefusesANullParameter)
{
    UIRoot* root = NewObject("UI Root")->AddComponent<UIRoot>();
    // A receiver that would record its call, so that an empty list means the message was never
    // sent and not that nobody was there to hear it.
    OrderProbe* probe = NewObject("probe", root->get_gameObject())->AddComponent<OrderProbe>();
    probe->order = 4;
    OrderProbe::Calls().clear();
    UIRoot::Broadcast(Str("Tick"), nullptr);
    EXPECT_TRUE(LogCapture::Contains("SendMessage is bugged when you try to pass 'null' in the parameter field. It "
                                     "behaves as if no parameter was specified."));
    EXPECT_TRUE(OrderProbe::Calls().empty());
    EXPECT_EQ(1, UIRoot::get_list()->get_Count());
    // The root joined the shared list by itself and has to leave it when destroyed. Destroy takes
    // effect at the end of the frame, so the count is read after that.
    KestoEngine::Object::Destroy(root->get_gameObject());
    EndOfFrame();
    EXPECT_EQ(0, UIRoot::get_list()->get_Count());
}

TEST_F(ZundaTools_, UpdateManagerRunsCallbacksInAscendingOrder)
{
    OrderProbe::Calls().clear();
    std::vector<OrderProbe*> probes;
    // Deliberately unsorted, so that calling them in the order they were added could not pass.
    for (int32_t order : {5, -2, 3})
    {
        OrderProbe* p = NewObject("probe")->AddComponent<OrderProbe>();
        p->order = order;
        UpdateManager::AddUpdate(p, order, UpdateManager::OnUpdate::Create(p, "Tick"));
        probes.push_back(p);
    }
    UpdateManager::AddUpdate(probes[0], 5, UpdateManager::OnUpdate::Create(probes[0], "Tick")); // twice: once
    // Nobody creates the manager: the first AddUpdate does, on a game object of its own.
    ASSERT_NE(nullptr, UpdateManager::mInst.Get());
    EXPECT_EQ("_UpdateManager", Utf8(UpdateManager::mInst->get_gameObject()->get_name()));
    UpdateManager::mInst->Update();
    EXPECT_EQ((std::vector<int32_t>{-2, 3, 5}), OrderProbe::Calls());

    OrderProbe::Calls().clear();
    // This is the probe with order -2. A disabled behaviour is passed over while its entry stays,
    // and the others keep their order.
    probes[1]->set_enabled(false);
    UpdateManager::mInst->Update();
    EXPECT_EQ((std::vector<int32_t>{3, 5}), OrderProbe::Calls());
}
} // namespace
} // namespace zundatest
