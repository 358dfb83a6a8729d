#include "game/samples/SampleClasses.h"

#include "game/samples/SampleCrowd.h"
#include "game/samples/SampleGui.h"

namespace game
{
void RegisterSampleClasses()
{
    SampleCrowd::StaticClass();
    SampleGui::StaticClass();
}
} // namespace game
