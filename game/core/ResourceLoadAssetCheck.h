#pragma once
// ResourceLoadAssetCheck: the marker on a widget waiting for a downloaded texture; LoadFileName
// names the bundle it waits for now, so a load that completes for a name it no longer wants
// passes it by.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class ResourceLoadAssetCheck : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ResourceLoadAssetCheck, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> m_LoadFileName;

    brask::String* get_LoadFileName() { return m_LoadFileName.Get(); }
    void set_LoadFileName(brask::String* value) { m_LoadFileName = value; }
};
} // namespace game
