#pragma once
// One image filter of a camera, as a script behaviour with an image-render method offers it: the
// owning component (for ordering and removal), its drawing operation from a source texture into a
// destination, whether its output is low dynamic range ("ImageEffectTransformsToLDR") and whether
// it runs after the opaque geometry ("ImageEffectOpaque"). Copied by value.
class Component;
class RenderTexture;

struct ImageFilter
{
    typedef void (*Function)(Component* component, RenderTexture* source, RenderTexture* destination);
    Component* component = nullptr;
    Function function = nullptr;
    bool transformsToLDR = false;
    bool afterOpaque = false;
};
