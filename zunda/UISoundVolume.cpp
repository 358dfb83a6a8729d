/*
 * Ties a slider to the interface volume in both directions. Awake copies the stored volume into
 * the slider found on the same object, and OnSliderChange stores what the slider reports.
 */
#include "zunda/UISoundVolume.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UISlider.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
void UISoundVolume::Awake()
{
    mSlider = get_gameObject()->GetComponent<UISlider>();
    if (!brask::IsAlive(mSlider.Get()))
        return;
    // The starting value is set before this object becomes the receiver. An object without a
    // slider has returned above.
    mSlider->set_sliderValue(ZundaTools::get_soundVolume());
    mSlider->eventReceiver = get_gameObject();
}

void UISoundVolume::OnSliderChange(float val)
{
    ZundaTools::set_soundVolume(val);
}

void UISoundVolume::Register(brask::ClassBuilder<UISoundVolume>& c)
{
    c.Name("", "UISoundVolume")
        .Field("mSlider", &UISoundVolume::mSlider, BRASK_FIELD_PRIVATE)
        .Method("Awake", &UISoundVolume::Awake)
        .Method("OnSliderChange", &UISoundVolume::OnSliderChange);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUISoundVolumeClasses()
{
    brask::ClassOf<UISoundVolume>();
}
} // namespace zunda
