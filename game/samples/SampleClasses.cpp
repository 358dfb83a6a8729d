/*
 * Asks each sample behaviour for its script class, so that all three get registered.
 */
#include "game/samples/SampleClasses.h"

#include "game/samples/SampleCrowd.h"
#include "game/samples/SampleGui.h"
#include "game/samples/SamplePeers.h"

namespace game
{
void RegisterSampleClasses()
{
    SampleCrowd::StaticClass();
    SampleGui::StaticClass();
    SamplePeers::StaticClass();
}
} // namespace game
