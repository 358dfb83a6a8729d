#include "tools/content/BattleScene.h"

#include <string>
#include <type_traits>

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Dynamics/BoxCollider.h"

#include "tools/content/BattleLoadingTree.h"
#include "tools/content/BattleSceneTree.h"
#include "tools/content/MatchClearTree.h"
#include "tools/content/MatchResultTree.h"
#include "tools/content/TeamAffectionTree.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace content
{
namespace
{
// The scene builders' objects on the patch screen's look.
class SceneBattleMaker
{
public:
    using Node = GameObject*;
    static constexpr int kTextDepth = 30;

    SceneBattleMaker(SceneObjects& scene, const PatchScreen& screen) : m_Scene(scene), m_Screen(screen) {}

    Node Object(const char* name, Node parent, bool active) { return m_Scene.Object(name, active, parent); }
    static void Place(Node go, KestoEngine::Vector3 p)
    {
        go->GetTransformPtr()->SetLocalPosition(Vector3f(p.x, p.y, p.z));
    }
    template <class T> T* Behaviour(Node go, bool enabled) { return m_Scene.Behaviour<T>(go, enabled); }
    static KestoEngine::GameObject* Handle(Node go) { return SceneObjects::Handle<KestoEngine::GameObject>(go); }
    static KestoEngine::Transform* TransformOf(Node go)
    {
        return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
    }
    static void Scale(Node go, KestoEngine::Vector3 s)
    {
        go->GetTransformPtr()->SetLocalScale(Vector3f(s.x, s.y, s.z));
    }
    template <class T = zunda::UISprite> T* Sprite(Node go, const char* sprite, float width, float height, int depth)
    {
        // The flat panel is green (the pitch, the auto button's face, the boxes' buttons), the bar
        // a dark blue (the boxes' backdrops, under white text); the card views' pictures keep
        // their own colours.
        const std::string name = sprite;
        const KestoEngine::Color colour = name == "panel" ? KestoEngine::Color(0.2f, 0.55f, 0.3f, 1)
                                          : name == "bar" ? KestoEngine::Color(0.1f, 0.14f, 0.3f, 1)
                                                          : KestoEngine::Color(1, 1, 1, 1);
        if constexpr (std::is_same_v<T, zunda::UISprite>)
            return AddSprite(m_Scene, m_Screen, go, sprite, go->GetTransformPtr()->GetLocalPosition(),
                             Vector3f(width, height, 1), depth, colour);
        else
        {
            // Another widget class of sprite (a localized one) on the same atlas.
            go->GetTransformPtr()->SetLocalScale(Vector3f(width, height, 1));
            T* widget = m_Scene.Behaviour<T>(go);
            widget->mAtlas = m_Screen.atlas;
            widget->mSpriteName = brask::String::New(sprite);
            widget->mDepth = depth;
            return widget;
        }
    }
    KestoEngine::BoxCollider* Collider(Node go, float width, float height)
    {
        auto* box = static_cast<BoxCollider*>(m_Scene.Component(go, ClassID(BoxCollider)));
        box->SetSize(Vector3f(width, height, 0));
        box->SetIsTrigger(true);
        return SceneObjects::Handle<KestoEngine::BoxCollider>(box);
    }
    KestoEngine::AudioSource* AudioSource(Node go)
    {
        return SceneObjects::Handle<KestoEngine::AudioSource>(m_Scene.Component(go, ClassID(AudioSource)));
    }
    zunda::UILabel* Label(Node parent, const char* name, float x, float y)
    {
        return LabelOn(m_Scene.Object(name, true, parent), x, y);
    }
    // The same label on `go` itself, for a node that carries more than its label (its own panel).
    zunda::UILabel* LabelOn(Node go, float x, float y) { return LabelOnOf<zunda::UILabel>(go, x, y); }
    // A label of another label class (a static label).
    template <class T> T* LabelOf(Node parent, const char* name, float x, float y)
    {
        return LabelOnOf<T>(m_Scene.Object(name, true, parent), x, y);
    }
    template <class T> T* LabelOnOf(Node go, float x, float y)
    {
        return AddLabelOf<T>(m_Scene, m_Screen, go, "", Vector3f(x, y, 0), 28, 0, kTextDepth);
    }
    // What the acquisition reveal (tools/content/RevealTree.h) asks of a maker that paints: its
    // places and sizes, its texts, its pictures of the screen's atlas, its own panel in front of
    // the popups and its star burst. Without them the clear screen's reveal of a new card draws
    // nothing.
    static void Position(Node go, float x, float y) { content::Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1)); }
    static void Scale(Node go, float scale) { go->GetTransformPtr()->SetLocalScale(Vector3f(scale, scale, scale)); }
    template <class T = zunda::UILabel> T* TextOn(Node go, float x, float y, int size, int depth)
    {
        return AddLabelOf<T>(m_Scene, m_Screen, go, "", Vector3f(x, y, 0), size, 0, depth);
    }
    void Paint(zunda::UISprite* widget, Node go, const char* sprite, float x, float y, float w, float h, int depth,
               KestoEngine::Color colour)
    {
        PaintSprite(widget, m_Screen, go, sprite, Vector3f(x, y, 0), Vector3f(w, h, 1), depth, colour);
    }
    void InFront(Node go, float lift)
    {
        content::Place(go, Vector3f(0, 0, -lift), Vector3f(1, 1, 1));
        m_Scene.Behaviour<zunda::UIPanel>(go);
    }
    void StarBurst(Node go) { AddStarBurstInFront(m_Scene, go); }

private:
    SceneObjects& m_Scene;
    const PatchScreen& m_Screen;
};
} // namespace

void BuildBattleScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    const PatchScreen screen = BuildPatchScreen(scene);
    SceneBattleMaker maker(scene, screen);
    BuildBattleTree(maker, screen.panel);
}

void BuildBattleLoadingScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    const PatchScreen screen = BuildPatchScreen(scene);
    SceneBattleMaker maker(scene, screen);
    BattleLoadingTree(maker, screen.panel);
}

void BuildBattleLogPrefab(SceneObjects& scene)
{
    // The line's root comes first, so the caller's next free path id names the prefab; its font
    // follows.
    PatchScreen screen;
    SceneBattleMaker maker(scene, screen);
    zunda::UILabel* label = battlehud::LogLine(maker, nullptr);
    label->mFont = BuildScreenFont(scene);
}

namespace
{
// A popup prefab over the screens' atlas and font `art` holds (built once for the file, before
// it): the popup's root comes first, so the caller gets the path id that names the prefab. Its
// plates and buttons' faces are sprites of that atlas: without it they draw nothing.
template <class MakeTree>
SInt32 BuildPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art, MakeTree makeTree)
{
    SceneBattleMaker maker(scene, art);
    const SInt32 root = build.NextFreePathID();
    makeTree(maker);
    return root;
}
} // namespace

SInt32 BuildBattleMenuPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art)
{
    return BuildPopupPrefab(build, scene, art, [](SceneBattleMaker& m) { MenuPopup(m, nullptr); });
}

SInt32 BuildBattleLosePopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art)
{
    return BuildPopupPrefab(build, scene, art, [](SceneBattleMaker& m) { LosePopup(m, nullptr); });
}

SInt32 BuildBattleGuidePopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art)
{
    return BuildPopupPrefab(build, scene, art, [](SceneBattleMaker& m) { GuidePopup(m, nullptr); });
}

SInt32 BuildBattleTeamAffectionPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art)
{
    return BuildPopupPrefab(build, scene, art, [](SceneBattleMaker& m) { TeamAffectionPopup(m, nullptr); });
}

SInt32 BuildBattleClearPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art)
{
    return BuildPopupPrefab(build, scene, art, [](SceneBattleMaker& m) { ClearPopup(m, nullptr); });
}

SInt32 BuildBattleResultPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art)
{
    return BuildPopupPrefab(build, scene, art, [](SceneBattleMaker& m) { ResultPopup(m, nullptr); });
}

SInt32 BuildRankUpRewardPopupPrefab(builders::FileBuild& build, SceneObjects& scene, const PatchScreen& art)
{
    return BuildPopupPrefab(build, scene, art, [](SceneBattleMaker& m) { RankUpRewardPopupTree(m, nullptr); });
}
} // namespace content
