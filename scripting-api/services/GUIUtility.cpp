/*
 * Gives the toolkit access to the system copy buffer through two internal calls, one reading and
 * one writing, with casts between the two string pointer types and no copy of the text here.
 */
#include "scripting-api/services/GUIUtility.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
ICallSlot<BraskString* (*)()> s_GetSystemCopyBuffer{nullptr, "KestoEngine.GUIUtility::get_systemCopyBuffer()"};
ICallSlot<void (*)(BraskString*)> s_SetSystemCopyBuffer{nullptr,
                                                        "KestoEngine.GUIUtility::set_systemCopyBuffer(string)"};
} // namespace

brask::String* GUIUtility::get_systemCopyBuffer()
{
    return reinterpret_cast<brask::String*>(s_GetSystemCopyBuffer.Get()());
}

// The reference goes on unchanged, null included.
void GUIUtility::set_systemCopyBuffer(brask::String* value)
{
    s_SetSystemCopyBuffer.Get()(reinterpret_cast<BraskString*>(value));
}

void GUIUtility::Register(brask::ClassBuilder<GUIUtility>& c)
{
    // Static and not public: scripts outside the engine reach the copy buffer by reflection only.
    const uint32_t kNonPublicStatic = BRASK_METHOD_STATIC | BRASK_METHOD_SPECIAL_NAME;
    // The get_ and set_ names plus the special-name flag mark these as property accessors, so a
    // lookup by name depends on both strings.
    c.Name("KestoEngine", "GUIUtility", brask::kEngineImage)
        .Method("get_systemCopyBuffer", &GUIUtility::get_systemCopyBuffer, kNonPublicStatic)
        .Method("set_systemCopyBuffer", &GUIUtility::set_systemCopyBuffer, kNonPublicStatic);
}
} // namespace KestoEngine
