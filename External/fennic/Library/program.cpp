/*
 * Turns parsed shader variants into GPU programs and picks, for a draw's keywords, the variant
 * that fits best. CreateFromParsedProgram builds a SubProgram per usable parsed variant, groups
 * them by keyword set and device support, and hands the chosen ones to AddSubProgram, which keeps
 * or destroys them. GetMatchingSubProgram then answers from the latest pair, from the cache, or by
 * scoring the kept variants. Variants and their keyword sets sit in two vectors that share an
 * index. Remembered answers are not dropped when a variant is added, so adding has to be over
 * before the first lookup.
 */
#include "External/fennic/Library/program.h"

#include <bit>     // popcount
#include <climits> // INT_MIN
#include <map>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/pass.h" // GetTexEnvInfoFromName
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace Fennic
{
namespace
{
// Each enabled keyword a variant was made for adds this; each one it needs that is off costs the
// penalty, so a variant never wins by keywords the draw did not ask for.
const int kMatchedKeywordScore = 1;
const int kMissingKeywordPenalty = 16;

// False without a device, so callers then go by the program's own support check alone.
bool RendererTakesEveryProgram()
{
    return IsGfxDevice() && GetGfxDevice().GetRenderer() == kGfxRendererNone;
}

bool KeywordSetHas(ShaderKeywordSet set, ShaderKeyword key)
{
    return set.IsEnabled(key);
}

TexGenMode TexGenOf(FastPropertyName name, const PropertySheet* sheet)
{
    TextureDimension dimension;
    TexGenMode texGen;
    GetTexEnvInfoFromName(name, dimension, texGen, sheet);
    return texGen;
}
} // namespace

// ---- SubProgram -------------------------------------------------------------------------------

SubProgram::SubProgram(const std::string& text, ShaderErrors& errors, PropertyNamesSet* names, bool buildOnFirstUse)
{
    CreateGpuProgramOutput output;
    output.SetOutNames(names);
    output.SetBuildOnFirstUse(buildOnFirstUse);
    m_GpuProgram = GetGfxDevice().CreateGpuProgram(text, output);
    // Makes fresh parameter blocks, so it has to come before the device's filled block is put in:
    // run later, it would delete that block.
    SetPerFogModeParamsEnabled(output.GetPerFogModeParamsEnabled());
    if (output.GetParams() != nullptr)
    {
        // Taken over rather than copied: the program object may keep pointing at the block it
        // filled (the OpenGL ES programs' uniform caches do).
        GpuProgramParameters* filled = output.ReleaseParams();
        // Read before slot 0 changes, as it tells whether the slots pointed at one common block.
        // If so, all slots take the filled block; with a block per fog mode only slot 0 does, and
        // the others keep their own.
        const bool shared = m_Params[1] == m_Params[0];
        delete m_Params[0];
        for (int i = 0; i < kFogModeCount; ++i)
            if (i == 0 || shared)
                m_Params[i] = filled;
    }
    if (output.GetChannelAssigns() != nullptr)
        m_Channels = *output.GetChannelAssigns();
    // Written only when the device reported something, so a variant that builds cleanly does not
    // wipe the errors of an earlier one.
    if (output.GetShaderErrors() != nullptr && !output.GetShaderErrors()->IsEmpty())
        errors = *output.GetShaderErrors();
}

// Builds a variant whose creation was put off until first use, by asking the device for its
// parameters. False means the build failed; a variant without a GPU program has nothing to build
// and counts as fine.
bool SubProgram::BuildIfPending()
{
    if (m_GpuProgram == nullptr)
        return true;
    if (m_GpuProgram->IsBuildPending() && IsGfxDevice())
        GetGfxDevice().CreateShaderParameters(this, kFogDisabled);
    return !m_GpuProgram->HasBuildFailed();
}

SubProgram::~SubProgram()
{
    // Shut-down may come after the device is gone: then there is nothing to destroy through it.
    if (m_GpuProgram != nullptr)
    {
        if (IsGfxDevice())
            GetUncheckedGfxDevice().DestroyGpuProgram(m_GpuProgram);
        else
            delete m_GpuProgram;
    }
    // The blocks go after the program, which may still point at the one it filled.
    DeleteParams();
}

// Expects the slots to be either all the same block or all different ones. A slot equal to the
// first is skipped in the loop, so a shared block is freed once, by the last delete.
void SubProgram::DeleteParams()
{
    GpuProgramParameters* first = m_Params[0];
    for (int i = 1; i < kFogModeCount; ++i)
        if (m_Params[i] != first)
            delete m_Params[i];
    delete first;
    // Cleared so that a second call deletes nothing.
    for (GpuProgramParameters*& params : m_Params)
        params = nullptr;
}

// Throws away all present parameters and leaves each slot with a block: its own when enabled,
// otherwise one common to all fog modes. Code that dereferences slot 0 later relies on this.
void SubProgram::SetPerFogModeParamsEnabled(bool enabled)
{
    DeleteParams();
    if (enabled)
    {
        for (GpuProgramParameters*& params : m_Params)
            params = new GpuProgramParameters;
        return;
    }
    GpuProgramParameters* shared = new GpuProgramParameters;
    for (GpuProgramParameters*& params : m_Params)
        params = shared;
}

// Derives the vertex inputs from the textures of slot 0, by how each texture's coordinates are
// generated.
void SubProgram::CollectFragmentChannels(ChannelAssigns& channels, const PropertySheet* sheet) const
{
    if (m_Params[0] == nullptr)
        return;
    const std::vector<GpuProgramParameters::TextureParameter>& textures = m_Params[0]->GetTextureParams();
    for (size_t i = 0; i < textures.size(); ++i)
    {
        FastPropertyName name;
        name.index = textures[i].name;
        switch (TexGenOf(name, sheet))
        {
            case kTexGenCubeReflect:
            case kTexGenCubeNormal:
            // These modes compute the coordinates from the normal, so the mesh has to supply it.
            case kTexGenSphereMap: channels.Bind(kShaderChannelNormal, kVertexCompNormal); break;
            case kTexGenObject: break;
            default:
                // The component follows the texture's place in the list, counting textures with
                // generated coordinates too: the texture at i = 2 binds TexCoord0 + 2 even if the
                // first two bound normals. The source is the first texture coordinate channel each
                // time.
                channels.Bind(kShaderChannelTexCoord0, static_cast<VertexComponent>(kVertexCompTexCoord0 + i));
                break;
        }
    }
}

// Compiles the source first, then adds the parser's parameters to whatever the device reported.
// The caller owns the result, which is returned even when compiling failed.
SubProgram* SubProgram::CreateFromParsedSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors,
                                                   PropertyNamesSet* names, bool buildOnFirstUse)
{
    SubProgram* program = new SubProgram(parsed.source, errors, names, buildOnFirstUse);
    // Channels reported by the device win; the parser's are a stand-by.
    if (program->m_Channels.IsEmpty())
    {
        // The array is indexed by component and holds the source channel, negative for none:
        // sourceOf[3] = 1 binds source channel 1 to component 3.
        for (int component = 0; component < kParserVertexCompCount; ++component)
            if (parsed.channels.sourceOf[component] >= 0)
                program->m_Channels.Bind(static_cast<ShaderChannel>(parsed.channels.sourceOf[component]),
                                         static_cast<VertexComponent>(component));
        // Leaves no variant without an input: position is the least it gets.
        if (program->m_Channels.IsEmpty())
            program->m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    }

    // Only the block of slot 0 is filled here; with a block per fog mode the others do not receive
    // these parameters.
    GpuProgramParameters& params = *program->m_Params[0];
    // Stands in for a constant buffer index and marks values that lie outside any buffer.
    const int kPlainValues = -1;
    for (const ParserSubProgram::VectorParameter& p : parsed.vectorParams)
        params.AddVectorParam(p.index, static_cast<ShaderParamType>(p.type), p.dim, p.name.c_str(), kPlainValues,
                              names);
    for (const ParserSubProgram::MatrixParameter& p : parsed.matrixParams)
        params.AddMatrixParam(p.index, static_cast<ShaderParamType>(p.type), p.name.c_str(), p.rows, 4, kPlainValues,
                              names);

    if (!parsed.constantBuffers.empty())
    {
        // The device may have reported buffers already. The parsed ones are appended behind them,
        // so with 2 existing buffers the first parsed one has index 2, and its values must refer
        // to that.
        const size_t existing = params.GetConstantBuffers().size();
        for (size_t i = 0; i < parsed.constantBuffers.size(); ++i)
        {
            // The size rounds up to a multiple of 16: 20 gives 35 & ~15 = 32, while 32 stays 32.
            const ParserSubProgram::ConstantBuffer& cb = parsed.constantBuffers[i];
            // The device takes constant buffers in whole 16-byte rows.
            const int size = (cb.size + 15) & ~15;
            // Stays -1 when no binding carries the buffer's name; of several with the same name
            // the last one counts.
            int bindIndex = -1;
            for (const ParserSubProgram::BufferBinding& binding : parsed.constantBufferBindings)
                if (binding.name == cb.name)
                    bindIndex = binding.index;
            const int name = FastPropertyName(cb.name.c_str()).index;
            params.AddConstantBuffer(name, size, bindIndex);
            GetGfxDevice().SetConstantBufferInfo(name, size);
            const int cbIndex = static_cast<int>(existing + i);
            for (const ParserSubProgram::VectorParameter& p : cb.vectorParams)
                params.AddVectorParam(p.index, static_cast<ShaderParamType>(p.type), p.dim, p.name.c_str(), cbIndex,
                                      names);
            for (const ParserSubProgram::MatrixParameter& p : cb.matrixParams)
                params.AddMatrixParam(p.index, static_cast<ShaderParamType>(p.type), p.name.c_str(), p.rows, 4, cbIndex,
                                      names);
        }
    }
    params.MakeReady();

    for (const ParserSubProgram::TextureParameter& p : parsed.textureParams)
        params.AddTextureParam(p.index, p.samplerIndex, p.name.c_str(), p.dim, names);
    // Counts the device's and the parser's textures together. Marking the program here, before it
    // is returned, lets CreateFromParsedProgram sort it among the unsupported variants.
    if (program->m_GpuProgram != nullptr &&
        static_cast<int>(params.GetTextureParams().size()) > gGraphicsCaps.maxTexImageUnits)
        program->m_GpuProgram->SetNotSupported();
    for (const ParserSubProgram::BufferBinding& p : parsed.bufferParams)
        params.AddBufferParam(p.index, p.name.c_str(), names);
    return program;
}

// ---- Program ----------------------------------------------------------------------------------

Program::Program(int count, ShaderType type) : m_ProgramType(type)
{
    // The count must not be negative: the cast would turn it into a huge size and reserve would
    // throw.
    m_SubPrograms.reserve(static_cast<size_t>(count));
    m_KeywordSets.reserve(static_cast<size_t>(count));
}

Program::~Program()
{
    for (SubProgram* subProgram : m_SubPrograms)
    {
        // The device is told while the object still exists; the delete has to follow.
        if (IsGfxDevice())
            GetUncheckedGfxDevice().DestroySubProgram(subProgram);
        delete subProgram;
    }
}

// Takes ownership in every case, so the caller must not use the pointer afterwards unless it knows
// the variant was kept.
void Program::AddSubProgram(SubProgram* subProgram, ShaderKeywordSet keywords)
{
    if (subProgram == nullptr)
        return;
    // Set before the support check, so a rejected variant still counts as offered.
    m_HasSubPrograms = true;
    const GpuProgram* gpu = subProgram->GetGpuProgram();
    if ((gpu != nullptr && gpu->IsSupported(keywords)) || RendererTakesEveryProgram())
    {
        // Both vectors grow together, since the lookup pairs them by index.
        m_SubPrograms.push_back(subProgram);
        m_KeywordSets.push_back(keywords);
        return;
    }
    m_HasUnsupported = true;
    if (IsGfxDevice())
        GetUncheckedGfxDevice().DestroySubProgram(subProgram);
    delete subProgram;
}

void Program::ComputeSupportsShadows()
{
    // Looked up each time (load time only): the keyword registry is emptied by the library's clean-up.
    const ShaderKeyword shadowKeywords[3] = {keywords::Create("SHADOWS_DEPTH"), keywords::Create("SHADOWS_CUBE"),
                                             keywords::Create("SHADOWS_SCREEN")};
    // Starts from false so that a repeated call reflects the present variants.
    m_SupportsShadows = false;
    for (ShaderKeywordSet set : m_KeywordSets)
        for (ShaderKeyword key : shadowKeywords)
            if (KeywordSetHas(set, key))
                m_SupportsShadows = true;
}

uint32_t Program::ComputeMeshComponentsAndShadows()
{
    ComputeSupportsShadows();
    uint32_t channels = 0;
    // Source sets 0011 and 0101 join to 0111: the mesh must serve whichever variant gets chosen.
    for (const SubProgram* subProgram : m_SubPrograms)
        channels |= subProgram->GetChannels().GetSourceMap();
    return channels;
}

// A single rejected variant makes the whole program unsupported, even if others were kept.
bool Program::IsSupported(const Shader*) const
{
    return (m_HasSubPrograms || m_GpuProgramID != -1) && !m_HasUnsupported;
}

SubProgram* Program::FindBestMatchingSubProgram(ShaderKeywordSet keywords) const
{
    const uint64_t wanted = keywords.GetMask();
    SubProgram* best = nullptr;
    // Lower than any score a variant can get, so a variant is found even when all scores are
    // negative.
    int bestScore = INT_MIN;
    for (size_t i = 0; i < m_SubPrograms.size(); ++i)
    {
        const uint64_t has = m_KeywordSets[i].GetMask();
        // With A, B and C wanted, a variant made for A and B scores 2, one without keywords 0, and
        // one for A, B and D 2 - 16 = -14.
        const int score =
            kMatchedKeywordScore * std::popcount(wanted & has) - kMissingKeywordPenalty * std::popcount(has & ~wanted);
        if (score > bestScore)
        {
            bestScore = score;
            best = m_SubPrograms[i];
        }
    }
    return best;
}

SubProgram* Program::GetMatchingSubProgram(const Shader*, ShaderKeywordSet keywords, int& result)
{
    result = 0;
    // Holds for a slot that was never given anything. If variants were offered but all rejected,
    // the code goes on and remembers null as the answer.
    if (m_GpuProgramID == -1 && m_SubPrograms.empty() && !m_HasSubPrograms)
        return nullptr;
    const uint64_t mask = keywords.GetMask();
    // The flag is needed because mask 0, no keywords, is a real request and also the initial value
    // of m_LastMask.
    if (m_HasLast && m_LastMask == mask)
        return m_LastChosen;
    const auto found = m_Cache.find(mask);
    SubProgram* chosen = found != m_Cache.end() ? found->second : nullptr;
    // Tests the iterator and not the pointer, because a remembered null is a valid answer that
    // needs no new search.
    if (found == m_Cache.end())
    {
        chosen = FindBestMatchingSubProgram(keywords);
        m_Cache.emplace(mask, chosen);
    }
    m_LastMask = mask;
    m_LastChosen = chosen;
    m_HasLast = true;
    return chosen;
}

void Program::CollectFragmentChannels(ChannelAssigns& channels, const PropertySheet* sheet) const
{
    for (const SubProgram* subProgram : m_SubPrograms)
        subProgram->CollectFragmentChannels(channels, sheet);
}

Program* Program::CreateFromParsedProgram(const ParserProgram& parsed, ShaderType type, int programOption,
                                          ShaderErrors& errors, PropertyNamesSet* names, bool buildOnFirstUse)
{
    const ShaderKeyword shadowsNative = keywords::Create("SHADOWS_NATIVE");
    const bool takesEvery = RendererTakesEveryProgram();

    // Keyword sets are numbered in order of first appearance; per number, the variants the
    // device reports supported (list 1) and the others (list 0).
    std::map<uint64_t, int> setIndices;
    std::vector<ShaderKeywordSet> sets;
    std::map<int, std::vector<SubProgram*>[2]> sorted;
    for (const std::unique_ptr<ParserSubProgram>& parsedSub : parsed.subPrograms)
    {
        // The set gets its number before any variant is skipped below, so a number stays a valid
        // index into sets. Masks 5, 0, 5 get the numbers 0, 1, 0.
        const uint64_t mask = parsedSub->keywords.GetMask();
        auto found = setIndices.find(mask);
        if (found == setIndices.end())
        {
            found = setIndices.emplace(mask, static_cast<int>(sets.size())).first;
            sets.push_back(parsedSub->keywords);
        }
        if (KeywordSetHas(parsedSub->keywords, shadowsNative) && !gGraphicsCaps.hasNativeShadowMap && !takesEvery)
            continue;
        if (!CheckGpuProgramUsable(parsedSub->source.c_str()))
            continue;
        SubProgram* subProgram = SubProgram::CreateFromParsedSubProgram(*parsedSub, errors, names, buildOnFirstUse);
        const GpuProgram* gpu = subProgram->GetGpuProgram();
        const int list = gpu != nullptr && gpu->IsSupported() ? 1 : 0;
        // Creates the entry on first use, so a keyword set whose variants were all skipped has
        // none and the loops below pass it over.
        sorted[found->second][list].push_back(subProgram);
    }

    size_t count = 0;
    for (auto& entry : sorted)
        count += (entry.second[1].empty() ? entry.second[0] : entry.second[1]).size();
    Program* program = new Program(static_cast<int>(count), type);
    program->SetGpuProgramID(programOption);
    // The map runs in order of the numbers, so variants are added by first appearance of their
    // set; that order decides between equal scores in FindBestMatchingSubProgram.
    for (auto& entry : sorted)
    {
        // With two supported variants and one unsupported, list 1 is taken and the third variant
        // is deleted. With no supported one, list 0 is offered and AddSubProgram decides.
        const int taken = entry.second[1].empty() ? 0 : 1;
        for (SubProgram* subProgram : entry.second[taken])
            program->AddSubProgram(subProgram, sets[static_cast<size_t>(entry.first)]);
        // These never reach the program, so nobody else would free them.
        for (SubProgram* subProgram : entry.second[1 - taken])
            delete subProgram;
    }
    return program;
}
} // namespace Fennic
