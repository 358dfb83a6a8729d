#pragma once
// The reserved names of the library, each with its name id, built on first use.
#include <cstdint>

namespace torvel
{
enum eString
{
    eT, eQ, eS, eA, eB, eC, eD, eE, eX, eY, eZ, eW, eResult, eMin, eMax, eValue, eMinMin, eMinMax, eMaxMin, eMaxMax,
    eIn, eOut, eRangeA, eRangeB, eRangeC, eRangeD, eRangeE, eWeightA, eWeightB, eWeightC, eWeightD, eWeightE, eOutA,
    eOutB, eOutC, eOutD, eOutE, eNum, eDen, eRem, eDampTime, eDeltaTime, ePreviousValue, eGravityWeight, eSrcRefX,
    eDstRefX, eSrcPivotX, eDstPivotX, eRefWeight, ePivotWeight, eXI, eXO, eCondition, eStateTime, eStateSpeed,
    eStateExitTime, eDoTransition, eNextStateStartTime, eTransitionDuration, eTransitionOffset, eTransitionStartTime,
    eStateMachineWeight, eTransitionTime, eBlendWeight, eStateWeight, eStabilizeFeet, eRootX, eLeftFootWeightT,
    eLeftFootWeightR, eRightFootWeightT, eRightFootWeightR, eComputeSource, eLookAt, eLeftFootX, eRightFootX,
    eLeftFootSpeedT, eLeftFootSpeedQ, eRightFootSpeedT, eRightFootSpeedQ, eLeftFootStableT, eLeftFootStableQ,
    eRightFootStableT, eRightFootStableQ, eRootSpeedT, eRootSpeedQ, eRootStableT, eRootStableQ, eLeftFootProjX,
    eRightFootProjX, ePlantFeet, eLeftFootSafeX, eRightFootSafeX, ePositionX, ePositionY, ePositionZ, eQuaternionX,
    eQuaternionY, eQuaternionZ, eQuaternionW, eScaleX, eScaleY, eScaleZ, eDynamicCurve,
    eLastString
};

struct ReserveKeyword
{
    std::uint32_t m_ID;
    const char* m_Keyword;
};

// The first of the eLastString entries; built on the first call.
const ReserveKeyword* ReserveKeywordTable();
// The id of a reserved name (index not range-tested).
std::uint32_t CRCKey(eString index);
} // namespace torvel
