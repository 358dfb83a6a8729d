#include "Runtime/Graphics/ScriptingPropertyName.h"

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Scripting/Scripting_Brask.h" // scripting_cpp_string_for

int ScriptingStringToProperty(ScriptingString* name)
{
    if (name == nullptr)
        return -1;
    const std::string text = scripting_cpp_string_for(name);
    return Fennic::FastPropertyName(text.c_str()).index;
}
