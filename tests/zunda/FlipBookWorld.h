#pragma once
// The flip-book tests' world: the toolkit world with a generated atlas of flat-colour frames, a
// sprite on it, the game clock stepped by hand (Time.deltaTime exact), and a recorder of the actions
// the animations call ("name" or "name:disabled" when the watched component was disabled then).
#include <string>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "game/core/OptionManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"

namespace flipbooktest
{
inline std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}
// The component whose enabled state a call records.
inline brask::GCHandle& Watched()
{
    static brask::GCHandle watched;
    return watched;
}

class ActionRecorder : public brask::Object
{
    BRASK_CLASS(ActionRecorder, brask::Object)
public:
    void Note(const char* name)
    {
        auto* watched = static_cast<KestoEngine::Behaviour*>(Watched().Target());
        Calls().push_back(std::string(name) + (watched != nullptr && !watched->get_enabled() ? ":disabled" : ""));
    }
    void A() { Note("A"); }
    void B() { Note("B"); }
    void Finished() { Note("finished"); }
    void Paused() { Note("paused"); }
    void LastIndex() { Note("last"); }
};

inline void ActionRecorder::Register(brask::ClassBuilder<ActionRecorder>& c)
{
    c.Name("", "FlipBookActionRecorder")
        .Method("A", &ActionRecorder::A)
        .Method("B", &ActionRecorder::B)
        .Method("Finished", &ActionRecorder::Finished)
        .Method("Paused", &ActionRecorder::Paused)
        .Method("LastIndex", &ActionRecorder::LastIndex);
}

class FlipBookWorld : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        Calls().clear();
        Watched().Reset();
        recorder = brask::GCHandle(brask::NewObject<ActionRecorder>());
        now = 10.0;
        GetTimeManager().SetTime(now);
        game::OptionManager::get_Instance()->Language = game::eLanguage::ko;
    }
    void TearDown() override
    {
        Watched().Reset();
        recorder.Reset();
        ZundaWorld::TearDown();
    }
    // An atlas of `names`, each a 4 x 4 flat-colour cell, and a sprite on it on a new object.
    zunda::UISprite* NewSprite(std::initializer_list<const char*> names, const char* object = "fx")
    {
        std::vector<testatlas::Entry> entries;
        float x = 0.0f;
        for (const char* name : names)
        {
            entries.push_back({name, KestoEngine::Rect(x, 0.0f, 4.0f, 4.0f), KestoEngine::Rect(x, 0.0f, 4.0f, 4.0f),
                               KestoEngine::Color32(200, 0, 0, 255)});
            x += 4.0f;
        }
        zunda::UIAtlas* atlas = testatlas::MakeAtlas("frames", 32, 8, entries);
        KestoEngine::GameObject* go = NewObject(object, PanelObject());
        zunda::UISprite* sprite = go->AddComponent<zunda::UISprite>();
        sprite->set_atlas(atlas);
        return sprite;
    }
    KestoEngine::GameObject* PanelObject()
    {
        if (panel == nullptr)
        {
            panel = NewObject("Panel");
            panel->AddComponent<zunda::UIPanel>();
        }
        return panel.Get();
    }
    // Advances the game clock by `dt` seconds: the next update's frame time.
    void Tick(double dt)
    {
        now += dt;
        GetTimeManager().SetTime(now);
    }
    System::Action* Act(const char* method)
    {
        return static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), recorder.Target(),
            brask_class_get_method_from_name(ActionRecorder::StaticClass(), method, 0)));
    }
    static std::string Shown(zunda::UISprite* sprite)
    {
        return sprite->get_spriteName() == nullptr ? std::string() : sprite->get_spriteName()->ToUTF8();
    }

    double now = 0.0;
    brask::GCHandle recorder;
    brask::Ref<KestoEngine::GameObject> panel;
};
} // namespace flipbooktest
