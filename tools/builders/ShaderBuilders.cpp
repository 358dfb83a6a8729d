#include "tools/builders/ShaderBuilders.h"

#include "Runtime/Shaders/Shader.h"
#include "tools/builders/BuilderRegistry.h"

namespace builders
{
void BuildShaderPair(FileBuild& build)
{
    // Stored as text: the player parses both for its own device when it loads them.
    auto* b = build.Produce<Shader>(kShaderBPathID);
    b->SetScriptDontDirty(kShaderBText);
    b->SetName("B");
    auto* a = build.Produce<Shader>(kShaderAPathID);
    a->SetScriptDontDirty(kShaderAText);
    a->SetName("A");
    a->GetDependencies().push_back(PPtr<Shader>(b));
}
} // namespace builders
