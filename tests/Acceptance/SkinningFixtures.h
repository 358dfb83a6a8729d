#pragma once
// The files make-skinning-fixtures writes for the skinning acceptance.
namespace accept
{
// "arm.kesto": a two-bone arm and an orthographic camera. The camera "Arm Camera" at
// (1, 0.5, -10) looks along +z (orthographic size kArmCameraSize) over a kArmBackground clear.
// "Arm" holds a skinned mesh renderer drawing the arm mesh with an unlit material of colour
// kArmColour; its bones are "Upper Arm" at the origin and its child "Forearm" at the elbow
// (1, 0, 0), turned kForearmDegrees about z. The mesh is a strip along x from 0 to 2 of half
// width kArmHalfWidth: the quad from 0 to 1 follows the upper arm, the quad from 1 to 2 the
// forearm (bind poses identity and translation by -1).
constexpr const char* kArmScene = "arm.kesto";
constexpr float kArmCameraSize = 1.5f;
constexpr float kArmHalfWidth = 0.15f;
constexpr float kForearmDegrees = 90.0f;
constexpr int kArmColour[3] = {255, 0, 0};
constexpr int kArmBackground[3] = {0, 0, 255};

// "compressed-mesh.kesto": one mesh (path id kCompressedMeshPathID) stored at compression level
// 2: kCompressedVertexCount vertices spread over kCompressedMin .. kCompressedMax on each axis
// (vertex i at the fraction i / (count - 1) of x, its square of y, its cube of z), the
// triangles (i, i + 1, i + 2), three bind poses, and every vertex weighted (0.5, 0.3, 0.2, 0) on
// bones (i mod 3, (i + 1) mod 3, (i + 2) mod 3, 0).
constexpr const char* kCompressedMeshScene = "compressed-mesh.kesto";
constexpr int kCompressedMeshPathID = 1;
constexpr int kCompressedVertexCount = 50;
constexpr float kCompressedMin = -3.0f;
constexpr float kCompressedMax = 5.0f;
} // namespace accept
