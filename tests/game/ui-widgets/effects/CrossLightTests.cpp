// The cross-light sweep on the builders' parts, its tweens run frame by frame: turned and sized as
// started, a second start restarts it and it hides once, after the last first-image move and the
// shrink; with no light images it shows and stays.
#include <gtest/gtest.h>

#include "game/ui-widgets/controls/TweenScaleGroup.h"
#include "game/ui-widgets/effects/CrossLightEffect.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "tools/content/CrossLightTree.h"
#include "tests/Support/RuntimeTreeMaker.h"

namespace
{
using KestoEngine::GameObject;

class CrossLight : public effectstest::EffectsWorld
{
protected:
    static constexpr float kSeconds = 0.2f;
    void SetUp() override
    {
        EffectsWorld::SetUp();
        GameObject* light = NewObject("CrossLight");
        testsupport::RuntimeTreeMaker m;
        effect = content::crosslight::CrossLightParts(m, light, NewObject("LightImg", light), kSeconds);
        effect->ResetEffect();
    }
    bool Shown() { return effect->get_gameObject()->get_activeSelf(); }
    // Frames of 20 ms for `seconds`, counting the hides.
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.02)
        {
            const bool before = Shown();
            TweenFrame(0.02);
            hides += before && !Shown() ? 1 : 0;
        }
    }
    game::CrossLightEffect* effect = nullptr;
    int hides = 0;
};

TEST_F(CrossLight, StartsTurnedAndSizedAsAsked)
{
    effect->StartCrossLight(45.0f, 1.2f);
    EXPECT_TRUE(Shown());
    KestoEngine::Transform* t = effect->get_transform();
    EXPECT_NEAR(t->get_localRotation().eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t->get_localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(t->get_localScale().y, 1.2f);
    EXPECT_FLOAT_EQ(t->get_localScale().z, 1.0f);
}

TEST_F(CrossLight, ASecondStartRestartsItAndItHidesOnceAfterTheMoveAndTheShrink)
{
    effect->StartCrossLight(10.0f, 1.0f);
    Run(0.1);
    effect->StartCrossLight(20.0f, 1.0f);
    // The restarted move takes its whole time, then the shrink its own.
    Run(kSeconds + 0.02);
    EXPECT_TRUE(Shown()) << "still shrinking";
    EXPECT_EQ(hides, 0);
    Run(kSeconds + 0.1);
    EXPECT_FALSE(Shown());
    Run(1.0);
    EXPECT_EQ(hides, 1);
}

TEST_F(CrossLight, WithNoLightImagesItShowsAndStays)
{
    effect->m_lightImg->Clear();
    effect->StartCrossLight(0.0f, 1.0f);
    Run(1.0);
    EXPECT_TRUE(Shown());
}
} // namespace
