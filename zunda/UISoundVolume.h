#pragma once
// UISoundVolume binds the slider on its object to the interface volume: the slider starts at the
// stored volume and every change is stored.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UISlider;

class UISoundVolume : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UISoundVolume, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UISlider> mSlider;

    void Awake();
    // The slider's report: the new interface volume.
    void OnSliderChange(float val);
};
} // namespace zunda
