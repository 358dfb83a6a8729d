/*
 * Thin wrappers carry strings, text keys and log lines between C++ and the runtime, and
 * TakeDownloadText turns a finished download into a string.
 */
#include "game/patch/PatchSceneText.h"

#include <cstdio>

#include "game/core/NeighbourServices.h"
#include "game/core/RoadLog.h"
#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/services/Debug.h"
#include "scripting-api/web/WWW.h"

namespace game::patchtext
{
brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

std::string Text(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

brask::String* Key(const char* key)
{
    return services::GetText(brask::String::New(key));
}

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

void Road(const std::string& step, const std::string& detail)
{
    RoadLine(step, detail);
}

bool TakeDownloadText(KestoEngine::WWW* www, std::string& text)
{
    brask::Ref<brask::String> error = www->get_error();
    // An empty error string counts as success; on a real error the caller's text keeps its old
    // content.
    if (error != nullptr && error->Length() > 0)
    {
        KestoEngine::Debug::Log(error.Get());
        www->Dispose();
        return false;
    }
    // The bytes are fetched before Dispose, and the Ref holds the array while it is copied.
    brask::Ref<brask::Array<uint8_t>> bytes = www->get_bytes();
    www->Dispose();
    text.clear();
    // A missing byte array still counts as success, with an empty text.
    if (bytes != nullptr)
        text.assign(reinterpret_cast<const char*>(bytes->Data()), static_cast<size_t>(bytes->Length()));
    return true;
}
} // namespace game::patchtext
