#include "scripting-api/events/SerializationCallbackReceiver.h"

namespace KestoEngine
{
void ISerializationCallbackReceiver::Register(brask::ClassBuilder<ISerializationCallbackReceiver>& c)
{
    c.Name("KestoEngine", "ISerializationCallbackReceiver", brask::kEngineImage)
        .Interface()
        .Abstract<void()>("OnBeforeSerialize")
        .Abstract<void()>("OnAfterDeserialize");
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterSerializationCallbackReceiverClasses()
{
    brask::ClassOf<ISerializationCallbackReceiver>();
}
} // namespace KestoEngine
