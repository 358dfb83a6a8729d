#pragma once
// The stored form of an avatar assembled by hand, for the avatar tests and the fixture writer:
// the name "Hero", a stored size of 4096, an avatar skeleton of five nodes (ids 10 to 14, each
// under the previous one) with its two poses and name ids, a human over the skeleton ids
// humanIds with both hands (left indices from 100, right from 200), one handle, boneCount bone
// indices, masses and collider indices, scale 1.5 and feet spacing 0.25, the human index array
// humanIndex, the root-motion bone 2 with its one-node skeleton, and the id-to-text table tos
// (by default with the key 7 twice, "first" before "second").
#include <cstdint>
#include <vector>

#include "tests/Support/HandAssembledBytes.h"

namespace avatarbytes
{
inline void PutXform(std::vector<uint8_t>& b, float tx)
{
    for (float v : {tx, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f})
        PutFloat(b, v);
}

// A skeleton of the given node ids, node i a child of node i - 1, no axes.
inline void PutSkeleton(std::vector<uint8_t>& b, const std::vector<uint32_t>& ids)
{
    PutInt(b, static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
    {
        PutInt(b, static_cast<int32_t>(i) - 1);
        PutInt(b, -1);
    }
    PutInt(b, static_cast<int32_t>(ids.size()));
    for (uint32_t id : ids)
        PutInt(b, static_cast<int32_t>(id));
    PutInt(b, 0);
}

inline void PutPose(std::vector<uint8_t>& b, size_t count)
{
    PutInt(b, static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i)
        PutXform(b, static_cast<float>(i));
}

inline void PutInts(std::vector<uint8_t>& b, const std::vector<int32_t>& values)
{
    PutInt(b, static_cast<int32_t>(values.size()));
    for (int32_t v : values)
        PutInt(b, v);
}

inline void PutHand(std::vector<uint8_t>& b, int32_t first)
{
    PutInt(b, 15);
    for (int i = 0; i < 15; ++i)
        PutInt(b, first + i);
}

// A human over the given skeleton ids, with both hands (left indices from 100, right from 200),
// one handle and 24 bone indices, masses and collider indices.
inline void PutHuman(std::vector<uint8_t>& b, const std::vector<uint32_t>& ids, int32_t boneCount = 24)
{
    PutXform(b, 0.5f);
    PutSkeleton(b, ids);
    PutPose(b, ids.size());
    PutHand(b, 100);
    PutHand(b, 200);
    PutInt(b, 1); // one handle
    PutXform(b, 0.25f);
    PutInt(b, 3);
    PutInt(b, 77);
    PutInt(b, 0); // no colliders
    PutInt(b, boneCount);
    for (int i = 0; i < boneCount; ++i)
        PutInt(b, i);
    PutInt(b, boneCount);
    for (int i = 0; i < boneCount; ++i)
        PutFloat(b, 0.5f * static_cast<float>(i));
    PutInt(b, boneCount);
    for (int i = 0; i < boneCount; ++i)
        PutInt(b, -1);
    for (float v : {1.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.05f, 0.05f, 0.25f})
        PutFloat(b, v);
    b.push_back(1); // m_HasLeftHand
    b.push_back(0); // m_HasRightHand
    b.push_back(0);
    b.push_back(0);
}

struct TOSEntry
{
    uint32_t key;
    const char* text;
};

struct AvatarBytes
{
    std::vector<uint32_t> avatarIds{10, 11, 12, 13, 14};
    std::vector<uint32_t> humanIds{10, 12, 14, 99, 11};
    std::vector<int32_t> humanIndex{0, 2, 4};
    int32_t tosCount = -2; // -2: the entries' own count
    std::vector<TOSEntry> tos{{7, "first"}, {9, "other"}, {7, "second"}};
    int32_t boneCount = 24;

    std::vector<uint8_t> Build() const
    {
        std::vector<uint8_t> b;
        PutAlignedString(b, "Hero");
        PutInt(b, 4096); // m_AvatarSize
        PutSkeleton(b, avatarIds);
        PutPose(b, avatarIds.size());
        PutPose(b, avatarIds.size());
        PutInts(b, {10, 11, 12, 13, 14});
        PutHuman(b, humanIds, boneCount);
        PutInts(b, humanIndex);
        PutInts(b, {0, 4, 1, -1, 2});
        PutInt(b, 2); // m_RootMotionBoneIndex
        PutXform(b, 3.0f);
        PutSkeleton(b, {12});
        PutPose(b, 1);
        PutInts(b, {2});
        PutInt(b, tosCount == -2 ? static_cast<int32_t>(tos.size()) : tosCount);
        for (const TOSEntry& e : tos)
        {
            PutInt(b, static_cast<int32_t>(e.key));
            PutAlignedString(b, e.text);
        }
        return b;
    }
};

} // namespace avatarbytes
