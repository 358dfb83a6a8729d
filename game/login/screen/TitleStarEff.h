#pragma once
// TitleStarEff: the title's animated effect, looping with a second's pause, and its star effect,
// restarted each time the title effect ends and placed at the marker of the text language.
#include "game/core/OptionManager.h" // eLanguage
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class UISpriteAnimationInstant;

class TitleStarEff : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TitleStarEff, KestoEngine::ZedaDurerurod)
public:
    using Markers = brask::Array<brask::Ref<KestoEngine::Transform>>;
    // One marker per language with text of its own (ko … zh_TW).
    static constexpr int32_t c_StarPositions = 7;

    brask::Ref<UISpriteAnimationInstant> m_TitleEff;
    brask::Ref<UISpriteAnimationInstant> m_StarEff;
    brask::Ref<Markers> starPos;
    eLanguage language;

    void Ctor();
    void Awake();
    void OnEnable();
    void OnDisable();
    // The title effect's end: it plays again a second later, the star at once.
    void EndTitleEff();
};
} // namespace game
