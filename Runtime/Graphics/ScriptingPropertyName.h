#pragma once
// The script side names shader properties by text and passes them on as ints: the property-id
// and texture offset/scale bindings turn a script string into the property name's int here.
struct ScriptingString;

// -1 for a null string; otherwise the property name interned from the string's UTF-8 text.
int ScriptingStringToProperty(ScriptingString* name);
