#pragma once
// The renderer that draws a polyline as a flat camera-facing ribbon of a start and an end width,
// coloured from a start to an end colour (class 120, renderer kind 7). The ribbon is rebuilt into
// the device's dynamic buffer at every draw, in the space of the camera that renders.
#include <vector>

#include "Runtime/Filters/Mesh/LineBuilder.h"
#include "Runtime/Filters/Renderer.h"

class LineRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(LineRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE()

public:
    LineRenderer(MemLabelId label, ObjectCreationMode mode);
    ~LineRenderer() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    void SetPositions(const std::vector<Vector3f>& positions);
    void SetWidth(float start, float end);
    void SetColors(const ColorRGBA32& start, const ColorRGBA32& end);
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world);
    const LineParameters& GetParameters() const { return m_Parameters; }

private:
    std::vector<Vector3f> m_Positions;
    LineParameters m_Parameters;
    bool m_UseWorldSpace = false;
};

void RegisterClass_LineRenderer();
