#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"

class TextMesh : public Component
{
    REGISTER_DERIVED_CLASS(TextMesh, Component)

public:
    TextMesh(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class GUILayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(GUILayer, Behaviour)

public:
    GUILayer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class GUIElement : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GUIElement, Behaviour)

public:
    GUIElement(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class GUITexture : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUITexture, GUIElement)

public:
    GUITexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class GUIText : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUIText, GUIElement)

public:
    GUIText(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_TextMesh();
void RegisterClass_GUILayer();
void RegisterClass_GUIElement();
void RegisterClass_GUITexture();
void RegisterClass_GUIText();
