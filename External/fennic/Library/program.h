#pragma once
// One GPU program slot of a pass (vertex, fragment, geometry, hull or domain) with its compiled
// variants, one per shader-keyword combination. A draw asks for the variant that fits the enabled
// keywords best; the choice is kept per keyword set, since it depends on nothing else.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // ShaderType
#include "Runtime/Shaders/ShaderKeywords.h"   // ShaderKeywordSet
#include "Runtime/Threads/ThreadSharedObject.h"

class ChannelAssigns;
class Shader;
class ShaderErrors;
struct PropertyNamesSet;

namespace Fennic
{
class PropertySheet;
class SubProgram;
struct ParserProgram;

class Program : public ThreadSharedObject
{
public:
    // Room for `count` variants; no GPU program id (-1), flags clear.
    Program(int count, ShaderType type);

    // The program of a parsed slot: variants of each keyword set that the device supports win over
    // those it does not; a set without a supported variant offers its others, which are rejected
    // and mark the program unsupported. Variants needing native shadow maps are skipped on devices
    // without them; every set still takes its number in order of first appearance. With
    // `buildOnFirstUse` the device may build each variant when it is first drawn.
    static Program* CreateFromParsedProgram(const ParserProgram& parsed, ShaderType type, int programOption,
                                            ShaderErrors& errors, PropertyNamesSet* names,
                                            bool buildOnFirstUse = false);

    // Keeps a variant the device can run (any on renderer 4); destroys another and marks the
    // program as having rejected one. Null is ignored.
    void AddSubProgram(SubProgram* subProgram, ShaderKeywordSet keywords);
    void ComputeSupportsShadows();
    // ComputeSupportsShadows, then the channels any variant reads (or-ed source sets).
    uint32_t ComputeMeshComponentsAndShadows();
    // Some variant was offered or there is a GPU program id, and none was rejected.
    bool IsSupported(const Shader* owner) const;

    // The variant whose keywords fit best: +1 per wanted keyword it has, -16 per keyword it has
    // that is not wanted; the first of equal scores. Null without variants.
    SubProgram* FindBestMatchingSubProgram(ShaderKeywordSet keywords) const;
    // The same, remembered per keyword set; `result` is set to 0.
    SubProgram* GetMatchingSubProgram(const Shader* owner, ShaderKeywordSet keywords, int& result);
    void CollectFragmentChannels(ChannelAssigns& channels, const PropertySheet* sheet) const;

    int GetSubProgramCount() const { return static_cast<int>(m_SubPrograms.size()); }
    SubProgram* GetSubProgram(int index) const { return m_SubPrograms[index]; }
    ShaderKeywordSet GetKeywords(int index) const { return m_KeywordSets[index]; }
    ShaderType GetProgramType() const { return m_ProgramType; }
    int GetGpuProgramID() const { return m_GpuProgramID; }
    void SetGpuProgramID(int id) { m_GpuProgramID = id; }
    int GetProgramOption() const { return m_GpuProgramID; }
    bool HasSubPrograms() const { return m_HasSubPrograms; }
    bool HasUnsupportedSubPrograms() const { return m_HasUnsupported; }
    bool GetSupportsShadows() const { return m_SupportsShadows; }
    // Entries in the variant cache (tests and the benchmark).
    size_t GetCachedVariantCount() const { return m_Cache.size(); }

protected:
    ~Program() override;

private:
    struct KeywordHash
    {
        size_t operator()(uint64_t mask) const { return static_cast<size_t>(mask ^ (mask >> 29)); }
    };

    std::vector<SubProgram*> m_SubPrograms;
    std::vector<ShaderKeywordSet> m_KeywordSets;
    std::unordered_map<uint64_t, SubProgram*, KeywordHash> m_Cache;
    // The keyword set of the latest answer and that answer: a program is asked again and again
    // with the keywords it was asked with before, and the remembered pair answers that without a
    // search of the cache's buckets.
    uint64_t m_LastMask = 0;
    SubProgram* m_LastChosen = nullptr;
    bool m_HasLast = false;
    int m_GpuProgramID = -1;
    ShaderType m_ProgramType;
    bool m_HasSubPrograms = false;
    bool m_HasUnsupported = false;
    bool m_SupportsShadows = false;
};
} // namespace Fennic
