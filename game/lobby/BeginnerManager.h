#pragma once
// BeginnerManager: the beginner's guide arrow on the lobby's home page. For a player below home
// level 5 who has finished the normal tutorial it places one arrow ("BeginnerArrow", a copy of
// "Prefab/Tutorial/TP_GuideArrow") on the strip's home-page content, pointing at its direct-league
// button, and shows it while the home page is shown.
#include <cstdint>

#include "game/core/Singleton.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class BeginnerManager : public brask::Object
{
    BRASK_CLASS(BeginnerManager, brask::Object)
public:
    static constexpr uint16_t BeginnerLevel = 5;
    static constexpr const char* kArrowPrefab = "Prefab/Tutorial/TP_GuideArrow";
    static constexpr const char* kArrowName = "BeginnerArrow";

    // Places the arrow's guide piece (TP_Arrow, of the tutorial above this library) at a local
    // position and z rotation. The tutorial installs it at start-up; without it the arrow keeps
    // the place its parent gives it.
    using ArrowPlacer = void (*)(KestoEngine::GameObject* arrow, KestoEngine::Vector3 position, float rotZ);
    static inline ArrowPlacer PlaceArrow = nullptr;

    static BeginnerManager* get_Instance() { return Singleton<BeginnerManager>::get_Instance(); }
    static void ResetForTests() { Singleton<BeginnerManager>::ResetForTests(); }

    brask::Ref<KestoEngine::GameObject> BattleArrowObject;

    bool get_Beginner();
    void Initialize() {}
    void CreateBattleInfoArrow();
    void SetActiveBattleInfoArrow(bool bActive);
};
} // namespace game
