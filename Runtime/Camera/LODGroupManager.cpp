/*
 * Chooses which detail levels each LOD group shows for a camera, and owns the single manager.
 * CalculateLODMasks scales the distance by view size and bias, then walks the group's thresholds
 * from the maximum level setting upwards. The manager comes from the start-up hook or from the
 * first GetLODGroupManager call.
 */
#include "Runtime/Camera/LODGroupManager.h"

#include <cmath>
#include <memory>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
std::unique_ptr<LODGroupManager> gManager;

RegisterRuntimeInitializeAndCleanup sManagerCallbacks(&CreateLODGroupManager, &ReleaseLODGroupManager);
} // namespace

LODGroupManager::LODGroupManager()
{
    m_SelectionData.push_back(LODSelectionData());
}

void LODGroupManager::CalculateLODMasks(const CullingParameters& params, unsigned char* masks, float* fades) const
{
    // A 60-degree field of view gives 2 * tan(30 degrees), about 1.155. A bias of 2 halves that to
    // 0.577, so a group 100 units away is compared as 57.7.
    float fudge = params.isOrthographic ? 2.0F * params.orthoSize
                                        : 2.0F * std::tan(params.lodFieldOfView / 360.0F * 2.0F * 3.14159265F * 0.5F);
    fudge /= m_LODBias;
    const float fudgeSqr = fudge * fudge;
    masks[0] = 0;
    fades[0] = 0.0F;
    const int start = m_MaximumLODLevel;
    const int count = GetLODGroupCount();
    for (int r = 1; r < count; ++r)
    {
        const LODSelectionData& data = m_SelectionData[r];
        masks[r] = 0;
        fades[r] = 0.0F;
        if (data.lodCount <= start)
            continue;
        float distance;
        int level = start;
        unsigned bit = 1u << start;
        if (!params.isOrthographic)
        {
            const float dSqr = SqrMagnitude(data.worldReferencePoint - params.lodPosition) * fudgeSqr;
            if (dSqr > data.maxDistanceSqr)
                continue;
            // A distance equal to a threshold already belongs to the next level; past the last
            // level the mask stays 0.
            while (level < data.lodCount && !(dSqr < data.lodDistances[level] * data.lodDistances[level]))
            {
                ++level;
                bit <<= 1;
            }
            if (level >= data.lodCount)
                continue;
            distance = std::sqrt(dSqr);
        }
        else
        {
            while (level < data.lodCount && !(fudge < data.lodDistances[level]))
            {
                ++level;
                bit <<= 1;
            }
            if (level >= data.lodCount)
                continue;
            distance = fudge;
        }
        const float diff = data.lodDistances[level] - distance;
        // At level 0 with threshold 50, fadeDistance 10 and distance 46, diff is 4: the mask is 3
        // (levels 0 and 1) and the fade 0.4.
        if (data.fadeDistance != 0.0F && diff < data.fadeDistance)
        {
            masks[r] = static_cast<unsigned char>(bit | (bit << 1));
            fades[r] = diff / data.fadeDistance;
        }
        else
        {
            masks[r] = static_cast<unsigned char>(bit);
            fades[r] = 1.0F;
        }
    }
}

LODGroupManager* GetLODGroupManagerPtr()
{
    return gManager.get();
}

LODGroupManager& GetLODGroupManager()
{
    if (!gManager)
        CreateLODGroupManager();
    return *gManager;
}

void CreateLODGroupManager()
{
    if (!gManager)
        gManager = std::make_unique<LODGroupManager>();
}

void ReleaseLODGroupManager()
{
    gManager.reset();
}
