#pragma once
// KestoEngine.GUILayout: the controls with automatic layout that scripts call inside OnGUI. Each
// asks the layout engine for its rectangle (the placeholder (0, 0, 1, 1) while recording) and then
// calls the fixed-position control of KestoEngine.GUI with it.
#include "scripting-api/imgui/GUILayoutUtility.h"

namespace KestoEngine
{
class Texture;

class GUILayout : public brask::Object
{
    BRASK_CLASS(GUILayout, brask::Object)
public:
    using Options = GUILayoutEntry::Options;

    static void Label(Texture* image, Options* options);
    static void Label(brask::String* text, Options* options);
    static void DoLabel(GUIContent* content, GUIStyle* style, Options* options);
    static bool Button(brask::String* text, Options* options);
    static bool DoButton(GUIContent* content, GUIStyle* style, Options* options);
    static void Space(float pixels);
    static void FlexibleSpace();
    static void BeginHorizontal(Options* options);
    static void BeginHorizontal(GUIStyle* style, Options* options);
    static void BeginHorizontal(GUIContent* content, GUIStyle* style, Options* options);
    static void EndHorizontal();
    static void BeginVertical(Options* options);
    static void BeginVertical(GUIContent* content, GUIStyle* style, Options* options);
    static void EndVertical();
    static GUILayoutOption* Width(float width);
    static GUILayoutOption* Height(float height);
    static GUILayoutOption* ExpandWidth(bool expand);
    static GUILayoutOption* ExpandHeight(bool expand);
};

// An options array of these options, for C++ callers (the script form is a variable argument list).
template <class... O> GUILayoutEntry::Options* LayoutOptions(O*... options)
{
    auto* array = GUILayoutEntry::Options::New(sizeof...(O));
    GUILayoutOption* list[] = {options..., nullptr};
    for (size_t i = 0; i < sizeof...(O); ++i)
        array->Data()[i] = list[i];
    return array;
}
} // namespace KestoEngine
