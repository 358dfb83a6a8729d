#pragma once
// The package notices of the main page, in their least form: StopAndReqInfo(true) asks the server
// for fresh package data (CS_DefaultPackage); the rest is recorded in LobbyCalls().
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class PackageNoticeBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PackageNoticeBehaviour, KestoEngine::ZedaDurerurod)
public:
    void StopAndReqInfo(bool bCompleteCoolTm);
    void Stop(bool bStop);
};

class ThirtyDaysPackageNoticeBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ThirtyDaysPackageNoticeBehaviour, KestoEngine::ZedaDurerurod)
public:
    void Refresh();
    void Stop();
};
} // namespace game
