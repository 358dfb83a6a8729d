#include "Runtime/Graphics/ScriptingPropertyName.h"

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Scripting/Scripting_Brask.h" // scripting_cpp_string_for

int ScriptingStringToProperty(ScriptingString* name)
{
    if (name == nullptr)
        return -1;
    // Converted into a kept text: the game names material properties ("_MainTex", "_Color") each
    // time it sets one while it plays, and a new string each time was a heap allocation.
    thread_local std::string text;
    scripting_cpp_string_for(name, text);
    return Fennic::FastPropertyName(text.c_str()).index;
}
