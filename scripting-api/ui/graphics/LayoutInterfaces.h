#pragma once
// The layout interfaces: ILayoutElement (a component reporting minimum, preferred and flexible
// sizes), ILayoutController (one that sets rectangles during a layout rebuild), its markers
// ILayoutGroup (places its children) and ILayoutSelfController (changes its own rectangle), and
// ILayoutIgnorer (asks the layout groups to skip its object). Operations in declaration order,
// which is also their dispatch order.
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::UI
{
class ILayoutElement : public brask::Object
{
    BRASK_CLASS(ILayoutElement, brask::Object)
public:
    static void CallCalculateLayoutInputHorizontal(brask::Object* element);
    static void CallCalculateLayoutInputVertical(brask::Object* element);
    static float CallMinWidth(brask::Object* element);
    static float CallPreferredWidth(brask::Object* element);
    static float CallFlexibleWidth(brask::Object* element);
    static float CallMinHeight(brask::Object* element);
    static float CallPreferredHeight(brask::Object* element);
    static float CallFlexibleHeight(brask::Object* element);
    static int32_t CallLayoutPriority(brask::Object* element);
};

class ILayoutController : public brask::Object
{
    BRASK_CLASS(ILayoutController, brask::Object)
public:
    static void CallSetLayoutHorizontal(brask::Object* controller);
    static void CallSetLayoutVertical(brask::Object* controller);
};

class ILayoutGroup : public brask::Object
{
    BRASK_CLASS(ILayoutGroup, brask::Object)
};

class ILayoutSelfController : public brask::Object
{
    BRASK_CLASS(ILayoutSelfController, brask::Object)
};

class ILayoutIgnorer : public brask::Object
{
    BRASK_CLASS(ILayoutIgnorer, brask::Object)
public:
    static bool CallIgnoreLayout(brask::Object* ignorer);
};
} // namespace KestoEngine::UI
