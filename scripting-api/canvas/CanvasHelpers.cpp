/*
 * Supplies the non-template parts behind the canvas UI's header templates: the errors and warnings
 * they report, and the script registration of BaseEventData. The Log and Warn helpers return to
 * their caller, while the Raise helpers leave by an exception.
 */
#include "scripting-api/canvas/BaseEventData.h"
#include "scripting-api/canvas/IndexedSet.h"
#include "scripting-api/canvas/ObjectPool.h"
#include "scripting-api/canvas/TweenRunner.h"
#include "scripting-api/services/Debug.h"

namespace KestoEngine::UI
{
// Since this returns normally, ObjectPool::Release must itself return after the call to keep the
// element from being pushed again.
void detail::LogDoubleRelease()
{
    KestoEngine::Debug::LogError(
        brask_string_new_wrapper("Internal error. Trying to destroy object that is already released to pool."));
}
} // namespace KestoEngine::UI

namespace KestoEngine::UI::Collections
{
void detail::RaiseRandomInsertion()
{
    brask::Throw<System::NotSupportedException>(
        "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
}

void detail::RaiseNotEnumerable()
{
    // Raised without a message, unlike the insertion error above.
    brask::Raise(brask::NewObject<System::NotImplementedException>());
}
} // namespace KestoEngine::UI::Collections

namespace KestoEngine::UI::CoroutineTween
{
void detail::WarnNoContainer()
{
    KestoEngine::Debug::LogWarning(
        brask_string_new_wrapper("Coroutine container not configured... did you forget to call Init?"));
}
} // namespace KestoEngine::UI::CoroutineTween

namespace KestoEngine::EventSystems
{
void BaseEventData::Register(brask::ClassBuilder<BaseEventData>& c)
{
    // These strings are the names the script side sees, so renaming a C++ member must leave them
    // unchanged.
    c.Name("KestoEngine.EventSystems", "BaseEventData", brask::kEngineImage)
        .Field("m_Used", &BaseEventData::m_Used, BRASK_FIELD_PRIVATE)
        .Method("Reset", &BaseEventData::Reset)
        .Method("Use", &BaseEventData::Use)
        .Method("get_used", &BaseEventData::get_used);
}
} // namespace KestoEngine::EventSystems
