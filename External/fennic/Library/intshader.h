#pragma once
// The run-time form of one parsed shader: its sub-shaders (its own in text order, then copies of
// the fallback's), the sub-shader chosen per rendering path under the level-of-detail limit, the
// active sub-shader, the render queue, the projector flag, the default property values, the
// fallback name and the named dependencies.
//
// The shader assets live above this library; it reaches them through ShaderServices, which the
// engine's start-up installs (finding a shader by name, its run-time form, the default shader,
// marking a shader whose programs failed).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "External/fennic/Library/ShaderParser.h" // ShaderPtrVector

class Material;
class Shader;
class ShaderErrors;

namespace Fennic
{
class PropertySheet;
class SubShader;
struct ParserShader;

class IntShader
{
public:
    enum
    {
        kRenderPathCount = 4,
        kDefaultRenderQueue = 2000,
    };

    IntShader();
    IntShader(const IntShader&) = delete;
    IntShader& operator=(const IntShader&) = delete;
    // Releases the default properties and destroys every sub-shader.
    ~IntShader();

    // The run-time form of a parse tree (never none): default properties, sub-shaders (dropped
    // when a use-pass finds nothing), the fallback's copies, then linking drops the sub-shaders
    // the device cannot run. Unless `useStoredDependencies`, the dependency list is rebuilt from
    // the shaders found.
    static IntShader* CreateFromParsedShader(const ParserShader& parsed, ShaderPtrVector& dependencies,
                                             bool useStoredDependencies, ShaderErrors& errors, Shader* owner);

    // SubShader::PostLoad on each, then chooses the active sub-shader, the per-path sub-shaders,
    // the render queue and the projector flag.
    void PostLoad();
    void ResolveFallback(const ParserShader& parsed, Shader* owner, ShaderPtrVector& dependencies,
                         bool useStoredDependencies, ShaderErrors& errors);
    void LinkShader(ShaderPtrVector& dependencies, bool useStoredDependencies, ShaderErrors& errors);
    // With activeOnly the active sub-shader's value id of the tag, else the first sub-shader's
    // that has it; -1 when none.
    int GetTag(int tagId, bool activeOnly) const;
    // The shader name of the first dependency of that name; null when none.
    const std::string* GetDependency(const std::string& name) const;
    // The sub-shader's own queue when it has one, else the shader's.
    int GetRenderQueue(int subShaderIndex) const;
    int GetRenderQueue() const { return m_RenderQueue; }
    // A new sheet copied from the default properties (the caller owns it).
    PropertySheet* MakeProperties() const;
    void CreateStateBlocksForKey(uint32_t stateKey, const PropertySheet* sheet);
    void MainThreadCleanup();

    int GetSubShaderCount() const { return static_cast<int>(m_SubShaders.size()); }
    SubShader& GetSubShader(int index) const { return *m_SubShaders[index]; }
    std::vector<SubShader*>& GetSubShaders() { return m_SubShaders; }
    int GetActiveSubShaderIndex() const { return m_ActiveSubShader; }
    SubShader& GetActiveSubShader() const { return *m_SubShaders[m_ActiveSubShader]; }
    // The sub-shader index for a rendering path (0 vertex-lit, 1 lightmapped, 2 forward, 3
    // deferred); -1 none.
    int GetSubShaderWithRenderPath(int path) const { return m_RenderPathSubShader[path]; }
    int GetMaximumShaderLOD() const { return m_MaximumShaderLOD; }
    void SetMaximumShaderLOD(int lod) { m_MaximumShaderLOD = lod; }
    bool GetIgnoreProjector() const { return m_IgnoreProjector; }
    const std::vector<int>& GetPropsAffectingStateBlocks() const { return m_PropsAffectingStateBlocks; }
    const PropertySheet* GetDefaultProperties() const { return m_DefaultProperties; }
    const std::string& GetExtraName() const { return m_ExtraName; }
    const std::string& GetFallbackName() const { return m_FallbackName; }
    const std::vector<std::pair<std::string, std::string>>& GetDependencies() const { return m_Dependencies; }

private:
    std::vector<SubShader*> m_SubShaders;
    int m_RenderPathSubShader[kRenderPathCount] = {-1, -1, -1, -1};
    int m_ActiveSubShader = 0;
    int m_RenderQueue = kDefaultRenderQueue;
    int m_MaximumShaderLOD = -1;
    bool m_IgnoreProjector = false;
    std::vector<int> m_PropsAffectingStateBlocks;
    PropertySheet* m_DefaultProperties = nullptr;
    std::string m_ExtraName;
    std::string m_FallbackName;
    std::vector<std::pair<std::string, std::string>> m_Dependencies;
};

// True and `value` set when the text (any case) names a queue, optionally followed by a signed
// number added to it: BACKGROUND 1000, GEOMETRY 2000, ALPHATEST 2450, TRANSPARENT 3000, OVERLAY
// 4000. False and `value` untouched otherwise.
bool ParseQueueAndOffset(const std::string& text, int& value);
// The queue of a "QUEUE" tag among the tags (any case): false without the tag; an undefined queue
// name reports "Undefined Queue: '…'" and leaves `value` untouched.
bool ReadQueueTag(const std::map<int, int>& tags, int& value);

// What this library needs of the shader assets above it. The engine's start-up installs them;
// an empty slot answers none (no shader found, no default shader) and marks nothing.
struct ShaderServices
{
    // The shader of that name: with `useStoredDependencies` only among the dependencies (also
    // by the current name of a renamed legacy shader), else through the name registry, adding
    // it to the dependencies when new. Parses it first when needed.
    Shader* (*findShader)(const std::string& name, ShaderPtrVector& dependencies, bool useStoredDependencies) = nullptr;
    // The shader's run-time form; none when it has none.
    IntShader* (*getIntShader)(Shader* shader) = nullptr;
    Shader* (*getDefaultShader)() = nullptr;
    // Marks the shader so that it is replaced by the error shader (once per frame).
    void (*markShaderHasErrors)(Shader* shader) = nullptr;
    // Marks the material that owns a property sheet changed (a texture it shows changed its UV
    // scale or mip bias).
    void (*markMaterialChanged)(Material* material) = nullptr;
};
void SetShaderServices(const ShaderServices& services);
const ShaderServices& GetShaderServices();
} // namespace Fennic
