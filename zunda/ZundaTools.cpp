#include "zunda/ZundaTools.h"

#include "game/core/NeighbourServices.h"
#include "game/core/Util.h"
#include "scripting-api/input/Input.h" // KestoEngine.iPhone.SetNoBackupFlag
#include "scripting-api/services/Application.h"

namespace zunda
{
namespace
{
brask::String* InPersistentFolder(brask::String* fileName)
{
    const std::string folder = KestoEngine::Application::get_persistentDataPath()->ToUTF8();
    return brask::String::New(folder + "/" + (fileName != nullptr ? fileName->ToUTF8() : std::string()));
}
} // namespace

bool ZundaTools::get_fileAccess()
{
    return game::services::FileAccess();
}

ZundaTools::ByteArray* ZundaTools::Load(brask::String* fileName)
{
    if (!get_fileAccess())
        return nullptr;
    return game::Util::LoadFromPath(InPersistentFolder(fileName));
}

bool ZundaTools::Save(brask::String* fileName, ByteArray* bytes, System::Action* ActionFail)
{
    if (!get_fileAccess())
        return false;
    if (!game::Util::Save(fileName, bytes, ActionFail))
        return false;
    if (bytes != nullptr)
        KestoEngine::iPhone::SetNoBackupFlag(InPersistentFolder(fileName));
    return true;
}
} // namespace zunda
