#pragma once
// A toolkit widget of one quad in its unit square (a simple sprite's corners), coloured by its
// colour (written over its own when it recolours), its texture coordinates shifted across by
// uvShift; it counts how often it was filled and its material asked for, so a test sees which
// widgets a frame refilled and whether a panel walked them. And the engine mesh a draw call shows.
#include "Runtime/Filters/Mesh/Mesh.h"
#include "zunda/UIDrawCall.h"
#include "zunda/UIWidget.h"

namespace zundatest
{
class QuadWidget : public zunda::UIWidget
{
    BRASK_CLASS(QuadWidget, zunda::UIWidget)
public:
    int32_t fills;
    // Added to the quad's texture coordinates across (a flip-book's next frame of the same size).
    float uvShift;
    // How often its material was asked for (a panel's walk asks each widget it lists).
    int32_t materialAsks;
    // Writes a new colour over its own colours, as a sprite does, so that the panel recolours it
    // in its batch without filling it again.
    bool recolours;
    Material* get_material() override
    {
        ++materialAsks;
        return UIWidget::get_material();
    }
    void Ctor() { UIWidget::Ctor(); }
    void OnFill(zunda::BetterList<KestoEngine::Vector3>* verts, zunda::BetterList<KestoEngine::Vector2>* uvs,
                zunda::BetterList<KestoEngine::Color32>* cols) override;
    bool RefillColors(zunda::BetterList<KestoEngine::Color32>* cols) override;
};

// The engine mesh the draw call shows (without the copy that reading MeshFilter.mesh would make);
// null without a mesh filter.
::Mesh* ShownMesh(zunda::UIDrawCall* dc);
} // namespace zundatest
