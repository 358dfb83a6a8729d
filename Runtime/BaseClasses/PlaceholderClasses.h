#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Tags.h"

#include "Runtime/BaseClasses/GameObject.h"
