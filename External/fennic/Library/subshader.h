#pragma once
// One sub-shader of a run-time shader: its passes (shared by reference), tags and level of detail,
// the support test that may drop passes the device cannot run, and the facts computed after
// loading: the rendering paths it serves, its shadow passes, whether it casts shadows, its queue.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "External/fennic/Library/ShaderParser.h" // ShaderPtrVector

class Shader;
class ShaderErrors;

namespace Fennic
{
class Pass;
class PropertySheet;
struct ParserSubShader;

class SubShader
{
public:
    // Render-path bits of GetPathFlags.
    enum
    {
        kPathVertexLit = 1 << 0,
        kPathVertexLitLightmapped = 1 << 1,
        kPathForward = 1 << 2,
        kPathDeferred = 1 << 3,
    };

    SubShader() = default;
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;
    // Releases every pass of the array.
    ~SubShader();

    // The sub-shader of a parsed one; none when a use-pass found no pass (the whole sub-shader is
    // dropped). Other shaders are found through the shader services (FindFennicShader).
    static SubShader* CreateFromParsedSubShader(const ParserSubShader& parsed, ShaderPtrVector& dependencies,
                                                bool useStoredDependencies, ShaderErrors& errors, Shader* owner);
    // A copy sharing the passes (for fallbacks): every pass of the array in use again, properties
    // empty, the computed facts reset.
    static SubShader* CreateFromSubShader(const SubShader& source);

    // Whether the device can run it; may drop passes and set NeedsDefaultPass.
    bool IsSubShaderSupported(const PropertySheet* defaultProps);
    void PostLoad();
    // Appends (with a reference each) every pass of the array named exactly `name`.
    void FindNamedPasses(const std::string& name, std::vector<Pass*>& out) const;
    void CollectChannels(const PropertySheet* sheet);
    // Puts the pass at the front (taking a reference).
    void InsertDefaultPass(Pass* pass);
    void MainThreadCleanup();
    // Appends the pass (the sub-shader takes over the caller's reference).
    void AddPass(Pass* pass);

    int GetValidPassCount() const { return m_PassCount; }
    int GetTotalPassCount() const { return static_cast<int>(m_Passes.size()); }
    Pass* GetPass(int index) const { return m_Passes[index]; }
    const std::map<int, int>& GetTags() const { return m_Tags; }
    std::map<int, int>& GetTags() { return m_Tags; }
    // The tag's value id, -1 when absent.
    int GetTag(int tagId) const;
    uint32_t GetChannels() const { return m_Channels; }
    std::vector<int>& GetProperties() { return m_Properties; }
    const std::vector<int>& GetProperties() const { return m_Properties; }
    int GetLOD() const { return m_LOD; }
    void SetLOD(int lod) { m_LOD = lod; }
    uint32_t GetPathFlags() const { return m_PathFlags; }
    bool HasForwardAddPass() const { return m_HasForwardAddPass; }
    bool SupportsFullForwardShadows() const { return m_SupportsFullForwardShadows; }
    bool NeedsDefaultPass() const { return m_NeedsDefaultPass; }
    bool CastsShadows() const { return m_CastsShadows; }
    int GetShadowCasterPassIndex() const { return m_ShadowCasterPass; }
    int GetShadowCollectorPassIndex() const { return m_ShadowCollectorPass; }
    int GetRenderQueue() const { return m_RenderQueue; }

private:
    void RemovePassAt(int index);

    std::vector<Pass*> m_Passes;
    int m_PassCount = 0;
    std::map<int, int> m_Tags;
    uint32_t m_Channels = 0;
    std::vector<int> m_Properties;
    int m_LOD = 0;
    uint32_t m_PathFlags = 0;
    bool m_HasForwardAddPass = false;
    bool m_SupportsFullForwardShadows = false;
    bool m_NeedsDefaultPass = false;
    bool m_CastsShadows = true;
    int m_ShadowCasterPass = -1;
    int m_ShadowCollectorPass = -1;
    int m_RenderQueue = -1;
};

// The index of the first pass in use whose light mode tag names the type (any case); -1 none.
int FindLightModePass(const SubShader& subShader, int passType);
} // namespace Fennic
