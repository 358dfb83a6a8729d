#pragma once
// The normal tutorial's screen groups: the formation (steps 28 to 42) places a support member into
// the line-up on the card-management screen, the enchantment (75 to 89) enchants a card there, and
// the gacha (91 to 101) makes the first draw. Most steps wait for the screen's hook; a few keep the
// touch hole and the arrow on a moving list item, lock scrolling or slots, or repair a resumed course.
#include "game/tutorial/TutorialCourse.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
// Keeps the touch hole and the arrow on the first card of the card list that `accepts` (the
// card-list tracking of steps 35 and 84). `list` and `grid` are the card list and its grid.
struct CardListTracking
{
    // The position found: the card list's and the grid's local positions plus the item's.
    static KestoEngine::Vector3 Track(KestoEngine::Transform* list, KestoEngine::Transform* grid,
                                      bool (*accepts)(KestoEngine::GameObject* item));
    // Moves the hole's centre and the arrow (50 units nearer) to `pos`.
    static void PointAt(KestoEngine::Vector3 pos);
};

// ---- Formation
class STEP_FORMAION1 : public TutorialState
{
    BRASK_CLASS(STEP_FORMAION1, TutorialState)
public:
    void Awake();
};
class STEP_FORMAION2 : public TutorialState
{
    BRASK_CLASS(STEP_FORMAION2, TutorialState)
public:
    void Start();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_FORMAION3)
KESTO_PLAIN_TUTORIAL_STEP(STEP_FORMAION4)
KESTO_PLAIN_TUTORIAL_STEP(STEP_FORMAION5)
KESTO_PLAIN_TUTORIAL_STEP(STEP_FORMAION6)
KESTO_PLAIN_TUTORIAL_STEP(STEP_FORMAION7)
class STEP_FORMAION8 : public TutorialState
{
    BRASK_CLASS(STEP_FORMAION8, TutorialState)
public:
    static constexpr int32_t c_nManCardId = 10121;
    static constexpr int32_t c_nWomanCardId = 10202;
    brask::Ref<KestoEngine::Transform> m_ParentCardList;
    brask::Ref<KestoEngine::Transform> m_ParentScrollGrid;
    KestoEngine::Vector3 m_ValidPos;
    void FixedUpdate();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_FORMAION9)
KESTO_PLAIN_TUTORIAL_STEP(STEP_FORMAION10)
KESTO_PLAIN_TUTORIAL_STEP(STEP_FORMAION11)
KESTO_PLAIN_TUTORIAL_STEP(STEP_FORMAION12)
class STEP_FORMAION13 : public TutorialState
{
    BRASK_CLASS(STEP_FORMAION13, TutorialState)
public:
    void Awake();
};
class STEP_FORMAION14 : public TutorialState
{
    BRASK_CLASS(STEP_FORMAION14, TutorialState)
public:
    void FixedUpdate();
};
class STEP_FORMAION15 : public TutorialState
{
    BRASK_CLASS(STEP_FORMAION15, TutorialState)
public:
    void Start();
};

// ---- Enchantment
class STEP_ENCHANT1 : public TutorialState
{
    BRASK_CLASS(STEP_ENCHANT1, TutorialState)
public:
    void Start();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_ENCHANT2)
KESTO_PLAIN_TUTORIAL_STEP(STEP_ENCHANT3)
KESTO_PLAIN_TUTORIAL_STEP(STEP_ENCHANT4)
class STEP_ENCHANT5 : public TutorialState
{
    BRASK_CLASS(STEP_ENCHANT5, TutorialState)
public:
    void FixedUpdate();
};
class STEP_ENCHANT6 : public TutorialState
{
    BRASK_CLASS(STEP_ENCHANT6, TutorialState)
public:
    void FixedUpdate();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_ENCHANT7)
KESTO_PLAIN_TUTORIAL_STEP(STEP_ENCHANT8)
KESTO_PLAIN_TUTORIAL_STEP(STEP_ENCHANT9)
class STEP_ENCHANT10 : public TutorialState
{
    BRASK_CLASS(STEP_ENCHANT10, TutorialState)
public:
    brask::Ref<KestoEngine::Transform> m_ParentCardList;
    brask::Ref<KestoEngine::Transform> m_ParentScrollGrid;
    KestoEngine::Vector3 m_ValidPos;
    void Awake();
    void FixedUpdate();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_ENCHANT11)
KESTO_PLAIN_TUTORIAL_STEP(STEP_ENCHANT12)
class STEP_ENCHANT13 : public TutorialState
{
    BRASK_CLASS(STEP_ENCHANT13, TutorialState)
public:
    void Awake();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_ENCHANT14)
class STEP_ENCHANT15 : public TutorialState
{
    BRASK_CLASS(STEP_ENCHANT15, TutorialState)
public:
    void Start();
};

// ---- Gacha
class STEP_GACHA1 : public TutorialState
{
    BRASK_CLASS(STEP_GACHA1, TutorialState)
public:
    void FixedUpdate();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_GACHA2)
KESTO_PLAIN_TUTORIAL_STEP(STEP_GACHA3)
class STEP_GACHA4 : public TutorialState
{
    BRASK_CLASS(STEP_GACHA4, TutorialState)
public:
    void Start();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_GACHA5)
KESTO_PLAIN_TUTORIAL_STEP(STEP_GACHA6)
KESTO_PLAIN_TUTORIAL_STEP(STEP_GACHA7)
class STEP_GACHA8 : public TutorialState
{
    BRASK_CLASS(STEP_GACHA8, TutorialState)
public:
    void Start();
};
class STEP_GACHA8_1 : public TutorialState
{
    BRASK_CLASS(STEP_GACHA8_1, TutorialState)
public:
    void Awake();
};
KESTO_PLAIN_TUTORIAL_STEP(STEP_GACHA9)
KESTO_PLAIN_TUTORIAL_STEP(STEP_GACHA10)
} // namespace game
