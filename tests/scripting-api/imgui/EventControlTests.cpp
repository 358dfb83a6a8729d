// The script Event (filtering, equality, hash, text) and the GUI's own controls: the pass's
// begin and end, state objects, repeat buttons, textures and exits by exception.
#include <gtest/gtest.h>

#include "Runtime/Graphics/Texture2D.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/rendering/Graphics.h"
#include "tests/scripting-api/imgui/ImguiTestWorld.h"

namespace
{
using namespace imguitest;
using KE::Event;
using KE::EventType;
using KE::GUI;
using KE::GUIUtility;

class ImguiEvents : public ImguiTest
{
protected:
    // A script-made event filled as the engine would fill it.
    static Event* MakeEvent(EventType type, uint16_t keyCode, uint16_t character, float x = 0, float y = 0)
    {
        Event* e = Event::New();
        InputEvent& r = e->Record();
        r.type = static_cast<int>(type);
        r.keycode = keyCode;
        r.character = character;
        r.mousePosition[0] = x;
        r.mousePosition[1] = y;
        return e;
    }
    static std::string Text(brask::Object* o) { return Utf8(reinterpret_cast<BraskString*>(o->ToString())); }
};

TEST_F(ImguiEvents, ANewEventIsEmpty)
{
    Event* e = Event::New();
    EXPECT_EQ(EventType::Ignore, e->get_rawType());
    EXPECT_EQ(EventType::Ignore, e->get_type());
    EXPECT_EQ(0, e->get_mousePosition().x);
    EXPECT_EQ(KE::EventModifiers::None, e->get_modifiers());
    EXPECT_EQ(u'\0', e->get_character());
    EXPECT_EQ("", Utf8(reinterpret_cast<BraskString*>(e->get_commandName())));
    e->Use();
    EXPECT_EQ(EventType::Used, e->get_rawType());
    EXPECT_EQ(EventType::Used, e->get_type());
}

TEST_F(ImguiEvents, KeyEventsDifferingOnlyInCharacterAreEqual)
{
    Event* a = MakeEvent(EventType::KeyDown, 97, 'a');
    Event* b = MakeEvent(EventType::KeyDown, 97, 'A');
    EXPECT_TRUE(a->Equals(b));
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_FALSE(a->Equals(MakeEvent(EventType::KeyDown, 98, 'a')));
    EXPECT_FALSE(MakeEvent(EventType::Repaint, 0, 0)->Equals(MakeEvent(EventType::Repaint, 0, 0)));
    EXPECT_FALSE(a->Equals(nullptr));
    // Mouse types read as themselves only inside a pass's clip.
    Pass(EventType::Repaint, {0, 0}, [] {
        EXPECT_TRUE(MakeEvent(EventType::MouseDown, 0, 0, 10, 10)
                        ->Equals(MakeEvent(EventType::MouseDown, 0, 0, 10, 10.000001F)));
        EXPECT_FALSE(
            MakeEvent(EventType::MouseDown, 0, 0, 10, 10)->Equals(MakeEvent(EventType::MouseDown, 0, 0, 10, 10.1F)));
    });
}

TEST_F(ImguiEvents, TextForms)
{
    struct Case
    {
        const char* name;
        Event* event;
        const char* text;
    };
    Event* command = MakeEvent(EventType::ExecuteCommand, 0, 0);
    command->Record().SetCommandString("Copy");
    const Case cases[] = {
        {"character 0", MakeEvent(EventType::KeyDown, 13, 0),
         "Event:KeyDown   Character:\\0   Modifiers:None   KeyCode:13"},
        {"character a", MakeEvent(EventType::KeyUp, 97, 'a'),
         "Event:KeyUp   Character:97   Modifiers:None   KeyCode:97"},
        {"mouse", MakeEvent(EventType::MouseDown, 0, 0, 3, 4),
         "Event: MouseDown   Position: (3.0, 4.0) Modifiers: None"},
        {"command", command, "Event: ExecuteCommand  \"Copy\""},
        {"other", MakeEvent(EventType::Layout, 0, 0), "Layout"},
    };
    // Inside a pass, where mouse types are not filtered away by the clip.
    Pass(EventType::Repaint, {0, 0}, [&] {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.text, Text(c.event));
        }
    });
}

TEST_F(ImguiEvents, ADisabledGUIHidesInputButNotItsHotControl)
{
    int id = 0;
    EventType seen = EventType::Ignore, raw = EventType::Ignore, forHot = EventType::Ignore;
    Pass(EventType::MouseDown, {5, 5}, [&] {
        id = GUIUtility::GetControlID(7, KE::FocusType::Passive);
        GUI::set_enabled(false);
        seen = Event::get_current()->get_type();
        raw = Event::get_current()->get_rawType();
        GUIUtility::set_hotControl(id);
        forHot = Event::get_current()->GetTypeForControl(id);
    });
    EXPECT_EQ(EventType::Ignore, seen);
    EXPECT_EQ(EventType::MouseDown, raw);
    EXPECT_EQ(EventType::MouseDown, forHot) << "the hot control keeps its events";
    EventType layout = EventType::Ignore;
    Pass(EventType::Layout, {5, 5}, [&] {
        GUI::set_enabled(false);
        layout = Event::get_current()->get_type();
    });
    EXPECT_EQ(EventType::Layout, layout);
}

TEST_F(ImguiEvents, PopEventTakesTheOldestQueuedEvent)
{
    Event* target = Event::New();
    EXPECT_FALSE(Event::PopEvent(target));
    EXPECT_EQ(EventType::Ignore, target->get_rawType());
    InputEvent first, second;
    first.type = InputEvent::kKeyDown;
    second.type = InputEvent::kKeyUp;
    GetGUIEventManager().QueueEvent(first);
    GetGUIEventManager().QueueEvent(second);
    EXPECT_TRUE(Event::PopEvent(target));
    EXPECT_EQ(EventType::KeyDown, target->get_rawType());
    EXPECT_TRUE(Event::PopEvent(target));
    EXPECT_EQ(EventType::KeyUp, target->get_rawType());
}

TEST_F(ImguiEvents, ThePassInstallsTheDefaultSkinAndRefusesCallsOutsideIt)
{
    KE::GUISkin* inside = nullptr;
    Pass(EventType::Repaint, {0, 0}, [&] {
        GUI::set_skin(nullptr);
        inside = GUI::get_skin();
    });
    EXPECT_EQ(skin, inside);
    EXPECT_EQ(skin, KE::GUISkin::current.Get());
    EXPECT_EQ((Raised{"System.ArgumentException", "You can only call GUI functions from inside OnGUI."}),
              CatchScriptException([] { GUI::get_skin(); }));
}

TEST_F(ImguiEvents, StateObjectsAreKeptByIdAndExactClass)
{
    brask::Object* a = KE::GUIStateObjects::Get<KE::SliderState>(5);
    EXPECT_EQ(a, KE::GUIStateObjects::Get<KE::SliderState>(5));
    brask::Object* b = KE::GUIStateObjects::Get<KE::ScrollViewState>(5);
    EXPECT_NE(static_cast<void*>(a), static_cast<void*>(b));
    EXPECT_NE(a, KE::GUIStateObjects::Get<KE::SliderState>(5)) << "the other class replaced it";
}

TEST_F(ImguiEvents, AnExitGUIExceptionEndsThePassQuietly)
{
    auto* exit = brask::NewObject<KE::ExitGUIException>();
    auto* wrapper = brask::NewObject<System::Exception>();
    wrapper->_innerException = exit;
    auto* other = brask::NewObject<System::ArgumentException>();
    EXPECT_TRUE(GUIUtility::EndGUIFromException(exit));
    EXPECT_TRUE(GUIUtility::EndGUIFromException(wrapper));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(other));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(nullptr));
}

TEST_F(ImguiEvents, ARepeatButtonIsTrueWhileHeldOverIt)
{
    const KE::Rect button(10, 10, 50, 20);
    bool result = false;
    const auto body = [&] {
        result = GUI::DoRepeatButton(button, KE::GUIContent::get_none(), KE::GUIStyle::New(), KE::FocusType::Passive);
    };
    struct Step
    {
        const char* name;
        EventType type;
        KE::Vector2 mouse;
        bool result;
    };
    const Step steps[] = {
        {"press", EventType::MouseDown, {20, 20}, false},
        {"repaint over it", EventType::Repaint, {20, 20}, true},
        {"repaint again", EventType::Repaint, {21, 20}, true},
        {"repaint off it", EventType::Repaint, {200, 200}, false},
        {"release over it", EventType::MouseUp, {20, 20}, true},
        {"repaint after release", EventType::Repaint, {20, 20}, false},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        Pass(s.type, s.mouse, body);
        EXPECT_EQ(s.result, result);
    }
}

// The texture drawings the GUI asked for.
std::vector<KE::InternalDrawTextureArguments>& Drawn()
{
    static std::vector<KE::InternalDrawTextureArguments> drawn;
    return drawn;
}
void RecordDrawTexture(KE::InternalDrawTextureArguments* arguments)
{
    Drawn().push_back(*arguments);
}
BraskObject* NoMaterial()
{
    return nullptr;
}

TEST_F(ImguiEvents, DrawTextureFitsOrCropsByScaleMode)
{
    InternalCalls::Add("KestoEngine.Graphics::DrawTexture", (const void*)&RecordDrawTexture);
    InternalCalls::Add("KestoEngine.GUI::get_blendMaterial", (const void*)&NoMaterial);
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->InitTexture(200, 100, kTexFormatRGBA32, 0, 1);
    auto* image = HandleOf<KE::Texture>(texture);
    struct Case
    {
        const char* name;
        KE::ScaleMode mode;
        KE::Rect screen, source;
    };
    const Case cases[] = {
        {"stretch", KE::ScaleMode::StretchToFill, {0, 0, 100, 100}, {0, 0, 1, 1}},
        {"fit", KE::ScaleMode::ScaleToFit, {0, 25, 100, 50}, {0, 0, 1, 1}},
        {"crop", KE::ScaleMode::ScaleAndCrop, {0, 0, 100, 100}, {0.25F, 0, 0.5F, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Drawn().clear();
        Pass(EventType::Repaint, {0, 0}, [&] { GUI::DrawTexture(KE::Rect(0, 0, 100, 100), image, c.mode, true, 0); });
        ASSERT_EQ(1U, Drawn().size());
        const KE::InternalDrawTextureArguments& a = Drawn()[0];
        EXPECT_EQ(c.screen.x(), a.screenRect.x());
        EXPECT_EQ(c.screen.y(), a.screenRect.y());
        EXPECT_EQ(c.screen.width(), a.screenRect.width());
        EXPECT_EQ(c.screen.height(), a.screenRect.height());
        EXPECT_EQ(c.source.x(), a.sourceRect.x());
        EXPECT_EQ(c.source.width(), a.sourceRect.width());
    }
    // Outside 0..2 nothing is drawn; outside Repaint a null texture is not looked at.
    Drawn().clear();
    LogCapture log;
    Pass(EventType::Repaint, {0, 0},
         [&] { GUI::DrawTexture(KE::Rect(0, 0, 100, 100), image, static_cast<KE::ScaleMode>(3), true, 0); });
    Pass(EventType::Layout, {0, 0}, [&] { GUI::DrawTexture(KE::Rect(0, 0, 100, 100), nullptr); });
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(0, LogCapture::Count("null texture passed to GUI.DrawTexture"));
    Pass(EventType::Repaint, {0, 0}, [&] { GUI::DrawTexture(KE::Rect(0, 0, 100, 100), nullptr); });
    EXPECT_EQ(1, LogCapture::Count("null texture passed to GUI.DrawTexture"));
    DestroySingleObject(texture);
}
} // namespace
