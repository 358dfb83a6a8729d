#pragma once
// Baked light probes: probe positions with their spherical-harmonics coefficients and a
// tetrahedral mesh over them, whose outer cells extend the hull's faces to infinity along per-probe
// rays. An object is lit by the coefficients of the cell that holds its probe position, blended
// with the point's barycentric weights; the cell walk starts where the object was found last.
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Renderer;

// 9 coefficients × RGB, coefficient-major (sh[3 j + channel]).
struct LightProbeCoefficients
{
    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    float sh[27] = {};
};

struct Tetrahedron
{
    DECLARE_SERIALIZE(Tetrahedron)
    // indices[3] < 0 marks an outer cell over corners 0 to 2 (-1: a cubic extension, else quadratic).
    int indices[4] = {0, 0, 0, 0};
    // The cell across the face opposite corner k.
    int neighbors[4] = {0, 0, 0, 0};
    // Rows 0 to 2 of a 3 x 4 matrix, held column by column: element (r, c) at c × 3 + r.
    float matrix[12] = {};
    float Element(int row, int column) const { return matrix[column * 3 + row]; }
};

struct LightProbeData
{
    // The four arrays in their stored order. A stream reader with a resource image active as they
    // begin takes every one of them from the image: the stream holds each array's count and byte
    // offset, and the elements lie in the image in their in-memory layout.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    std::vector<Vector3f> positions;
    std::vector<LightProbeCoefficients> coefficients;
    std::vector<Tetrahedron> tetrahedra;
    std::vector<Vector3f> hullRays;
};

class LightProbes : public NamedObject
{
    REGISTER_DERIVED_CLASS(LightProbes, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    LightProbes(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    void AwakeFromLoad(AwakeFromLoadMode) override {}
    // Cells whose corner or neighbour indices point outside the arrays are cut loose at load: a
    // corner past the probes makes the data unusable (no tetrahedra), so no walk reads past them.
    void CheckConsistency() override;

    const LightProbeData& GetData() const { return m_Data; }
    void SetData(const LightProbeData& data)
    {
        m_Data = data;
        CheckConsistency();
    }
    int GetTetrahedraCount() const { return static_cast<int>(m_Data.tetrahedra.size()); }

    // The blended coefficients at the position (zero without cells or when the walk ends outside
    // them). tetIndex: the start cell on entry (-1 none: the renderer's last cell), the cell found
    // on return; the renderer's last cell is updated with it.
    void GetInterpolatedLightProbe(const Vector3f& position, Renderer* renderer, float coefficients[27], int& tetIndex,
                                   Vector4f& weights, float& t) const;

private:
    LightProbeData m_Data;
};

// The scene's light probes (the lightmap settings'), or null.
LightProbes* GetLightProbes();

void GetBarycentricCoordinatesForInnerCell(const std::vector<Vector3f>& positions, const Vector3f& p,
                                           const Tetrahedron& cell, Vector4f& weights);
void GetBarycentricCoordinatesForOuterCell(const std::vector<Vector3f>& positions,
                                           const std::vector<Vector3f>& hullRays, const Vector3f& p,
                                           const Tetrahedron& cell, Vector4f& weights, float& t);
void GetBarycentricCoordinates(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& hullRays,
                               const Vector3f& p, const Tetrahedron& cell, Vector4f& weights, float& t);
// The cell walk; steps is the number of cells moved through.
void GetLightProbeInterpolationWeights(const LightProbeData& data, const Vector3f& position, int& tetIndex,
                                       Vector4f& weights, float& t, int& steps);
// Adds the weighted coefficients of the cell's corners (three for an outer cell) to out.
void InterpolateLightProbeCoefficients(const std::vector<LightProbeCoefficients>& coefficients, const Tetrahedron& cell,
                                       const Vector4f& weights, float out[27]);

class LightProbeGroup : public Behaviour
{
    REGISTER_DERIVED_CLASS(LightProbeGroup, Behaviour)

public:
    LightProbeGroup(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

void RegisterClass_LightProbes();
void RegisterClass_LightProbeGroup();
