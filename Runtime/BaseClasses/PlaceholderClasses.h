#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/BaseObject.h"

class GameManager : public Object
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GameManager, Object)

public:
    GameManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class EditorExtension : public Object
{
    REGISTER_DERIVED_CLASS(EditorExtension, Object)

public:
    EditorExtension(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class GameObject : public EditorExtension
{
    REGISTER_DERIVED_CLASS(GameObject, EditorExtension)

public:
    GameObject(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class Component : public EditorExtension
{
    REGISTER_DERIVED_CLASS(Component, EditorExtension)

public:
    Component(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class LevelGameManager : public GameManager
{
    REGISTER_DERIVED_ABSTRACT_CLASS(LevelGameManager, GameManager)

public:
    LevelGameManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class GlobalGameManager : public GameManager
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GlobalGameManager, GameManager)

public:
    GlobalGameManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class NamedObject : public EditorExtension
{
    REGISTER_DERIVED_ABSTRACT_CLASS(NamedObject, EditorExtension)

public:
    NamedObject(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class TagManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TagManager, GlobalGameManager)

public:
    TagManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_GameManager();
void RegisterClass_EditorExtension();
void RegisterClass_GameObject();
void RegisterClass_Component();
void RegisterClass_LevelGameManager();
void RegisterClass_GlobalGameManager();
void RegisterClass_NamedObject();
void RegisterClass_TagManager();
