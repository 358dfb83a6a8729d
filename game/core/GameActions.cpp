#include "game/core/GameActions.h"

namespace game
{
void StringAction::Invoke(brask::String* value)
{
    void* args[] = {value};
    DynamicInvoke(args);
}

StringAction* StringAction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<StringAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

void StringAction::Register(brask::ClassBuilder<StringAction>& c)
{
    c.Name("System", "Action`1")
        .GenericArgument(brask::ClassOf<brask::String>())
        .Method("Invoke", &StringAction::Invoke);
}
BRASK_REGISTER_AT_STARTUP(StringAction)
} // namespace game
