#pragma once
// What the scene makers (ScreenBoxMaker, LevelMaker) add for the card detail's illustration: a
// placed and scaled object, a touch box without a look, and the card prefab's full-size card.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "tools/content/FullSizeCardPrefab.h"
#include "tools/content/PatchScreen.h" // Place
#include "tools/content/SceneObjects.h"

namespace content
{
class CardPrefabParts
{
public:
    // `atlas`: the scene's atlas, which the card's frame, back and stars are drawn from; `font`:
    // the screen's font, which its name, cost and plus count print in.
    explicit CardPrefabParts(SceneObjects& scene, zunda::UIAtlas* atlas = nullptr, zunda::UIFont* font = nullptr)
        : m_PartsScene(scene), m_PartsAtlas(atlas), m_PartsFont(font)
    {
    }
    // A local position with depth and a uniform scale.
    void Position(GameObject* go, float x, float y, float z, float scale)
    {
        content::Place(go, Vector3f(x, y, z), Vector3f(scale, scale, scale));
    }
    // A touch box `width` by `height` on the object, with no look of its own.
    void TouchBox(GameObject* go, float width, float height)
    {
        auto* box = static_cast<BoxCollider*>(m_PartsScene.Component(go, ClassID(BoxCollider)));
        box->SetSize(Vector3f(width, height, 0));
        box->SetIsTrigger(true);
    }
    // The card prefab's full-size card under `parent`; `made` becomes its object.
    game::FullSizeCard* FullSizeCard(GameObject* parent, GameObject*& made)
    {
        return BuildFullSizeCard(m_PartsScene, parent, true, &made, m_PartsAtlas, m_PartsFont);
    }

    // The scene's atlas, for a card prefab built on the scene directly.
    zunda::UIAtlas* PartsAtlas() const { return m_PartsAtlas; }
    // The screen's font, for the same.
    zunda::UIFont* PartsFont() const { return m_PartsFont; }

private:
    SceneObjects& m_PartsScene;
    zunda::UIAtlas* m_PartsAtlas;
    zunda::UIFont* m_PartsFont;
};
} // namespace content
