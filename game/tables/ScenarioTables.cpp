/*
 * Describes the story tree's classes to the script runtime, so that objects can be made and filled
 * by name alone. Each Register ties strings to member pointers: fields, the constructor and the
 * accessors. Scenario, ScenarioMatch and Scene also declare the NestedTag interface, which lets
 * child elements attach to them, while the parts of a scene do not. The closing function names the
 * classes that make up the tree, for the library's list.
 */
#include "game/tables/ScenarioTables.h"

namespace game
{
// Each property is its get_/set_ pair; every class has its parameterless constructor. The classes
// are known by name from the program's start, as the tree loader finds them by name.

void NestedTag::Register(brask::ClassBuilder<NestedTag>& c)
{
    // Registered as an interface although it is a C++ class. Scene, ScenarioMatch and Scenario do
    // not derive from it in C++; the link exists only through their Implements calls, so a C++
    // cast to NestedTag would not express it.
    c.Name("", "NestedTag").Interface();
}

void TagHeadList::Register(brask::ClassBuilder<TagHeadList>& c)
{
    // The pointer is to a virtual method, so a call through this entry on a Scenario runs
    // Scenario's override and not the base's null.
    c.Name("", "TagHeadList").Method("HeadDataList", &TagHeadList::HeadDataList);
}

void TagHeadDictionary::Register(brask::ClassBuilder<TagHeadDictionary>& c)
{
    // The keyed counterpart of TagHeadList. A dictionary holds one event per key, while Scenario's
    // list can hold two events with the same match id, such as one at START and one at WIN.
    c.Name("", "TagHeadDictionary").Method("HeadDataDictionary", &TagHeadDictionary::HeadDataDictionary);
}

void Title::Register(brask::ClassBuilder<Title>& c)
{
    // The strings are what a lookup by name sees: an attribute ID1 is stored through "set_ID1".
    // The compiler does not check them against the members, so renaming a property means changing
    // its strings and the XML together.
    c.Name("", "Title")
        .Field("m_ID1", &Title::m_ID1, BRASK_FIELD_PRIVATE)
        .Field("m_ID2", &Title::m_ID2, BRASK_FIELD_PRIVATE)
        .Constructor(&Title::Ctor)
        .Method("get_ID1", &Title::get_ID1)
        .Method("set_ID1", &Title::set_ID1)
        .Method("get_ID2", &Title::get_ID2)
        .Method("set_ID2", &Title::set_ID2);
}

void Background::Register(brask::ClassBuilder<Background>& c)
{
    // Type is stored as the plain number given, with no range check in the setter.
    c.Name("", "Background")
        .Field("m_TextureName", &Background::m_TextureName, BRASK_FIELD_PRIVATE)
        .Field("m_Type", &Background::m_Type, BRASK_FIELD_PRIVATE)
        .Constructor(&Background::Ctor)
        .Method("get_TextureName", &Background::get_TextureName)
        .Method("set_TextureName", &Background::set_TextureName)
        .Method("get_Type", &Background::get_Type)
        .Method("set_Type", &Background::set_Type);
}

void SceneCard::Register(brask::ClassBuilder<SceneCard>& c)
{
    // All eight properties are int32_t, so a name paired with another property's member would
    // still compile; check each pair by eye. A further property needs three entries: its field,
    // its getter and its setter.
    c.Name("", "SceneCard")
        .Field("m_ID", &SceneCard::m_ID, BRASK_FIELD_PRIVATE)
        .Field("m_Reverse", &SceneCard::m_Reverse, BRASK_FIELD_PRIVATE)
        .Field("m_Show", &SceneCard::m_Show, BRASK_FIELD_PRIVATE)
        .Field("m_Position", &SceneCard::m_Position, BRASK_FIELD_PRIVATE)
        .Field("m_EffColor", &SceneCard::m_EffColor, BRASK_FIELD_PRIVATE)
        .Field("m_Fx", &SceneCard::m_Fx, BRASK_FIELD_PRIVATE)
        .Field("m_Shake", &SceneCard::m_Shake, BRASK_FIELD_PRIVATE)
        .Field("m_Effect", &SceneCard::m_Effect, BRASK_FIELD_PRIVATE)
        .Constructor(&SceneCard::Ctor)
        .Method("get_ID", &SceneCard::get_ID)
        .Method("set_ID", &SceneCard::set_ID)
        .Method("get_Reverse", &SceneCard::get_Reverse)
        .Method("set_Reverse", &SceneCard::set_Reverse)
        .Method("get_Show", &SceneCard::get_Show)
        .Method("set_Show", &SceneCard::set_Show)
        .Method("get_Position", &SceneCard::get_Position)
        .Method("set_Position", &SceneCard::set_Position)
        .Method("get_EffColor", &SceneCard::get_EffColor)
        .Method("set_EffColor", &SceneCard::set_EffColor)
        .Method("get_Fx", &SceneCard::get_Fx)
        .Method("set_Fx", &SceneCard::set_Fx)
        .Method("get_Shake", &SceneCard::get_Shake)
        .Method("set_Shake", &SceneCard::set_Shake)
        .Method("get_Effect", &SceneCard::get_Effect)
        .Method("set_Effect", &SceneCard::set_Effect);
}

void Addition::Register(brask::ClassBuilder<Addition>& c)
{
    // A scene keeps these in a list, so it can show several pictures, each with its own position
    // and Fx.
    c.Name("", "Addition")
        .Field("m_TextureName", &Addition::m_TextureName, BRASK_FIELD_PRIVATE)
        .Field("m_Position", &Addition::m_Position, BRASK_FIELD_PRIVATE)
        .Field("m_Fx", &Addition::m_Fx, BRASK_FIELD_PRIVATE)
        .Constructor(&Addition::Ctor)
        .Method("get_TextureName", &Addition::get_TextureName)
        .Method("set_TextureName", &Addition::set_TextureName)
        .Method("get_Position", &Addition::get_Position)
        .Method("set_Position", &Addition::set_Position)
        .Method("get_Fx", &Addition::get_Fx)
        .Method("set_Fx", &Addition::set_Fx);
}

void Caption::Register(brask::ClassBuilder<Caption>& c)
{
    // CardID is a character id, the same kind of number as SceneCard's ID. The setter does not
    // check that such a card stands in the scene.
    c.Name("", "Caption")
        .Field("m_TextID", &Caption::m_TextID, BRASK_FIELD_PRIVATE)
        .Field("m_CardID", &Caption::m_CardID, BRASK_FIELD_PRIVATE)
        .Constructor(&Caption::Ctor)
        .Method("get_TextID", &Caption::get_TextID)
        .Method("set_TextID", &Caption::set_TextID)
        .Method("get_CardID", &Caption::get_CardID)
        .Method("set_CardID", &Caption::set_CardID);
}

void BGM::Register(brask::ClassBuilder<BGM>& c)
{
    c.Name("", "BGM")
        .Field("m_File", &BGM::m_File, BRASK_FIELD_PRIVATE)
        .Field("m_Fx", &BGM::m_Fx, BRASK_FIELD_PRIVATE)
        .Constructor(&BGM::Ctor)
        .Method("get_File", &BGM::get_File)
        .Method("set_File", &BGM::set_File)
        .Method("get_Fx", &BGM::get_Fx)
        .Method("set_Fx", &BGM::set_Fx);
}

void Scene::Register(brask::ClassBuilder<Scene>& c)
{
    // Property names repeat the class names of the children, so the tag Title names both the class
    // to make and the property to fill. Title, Background and BGM hold one object, and setting
    // another replaces it; SceneCard, Addition and Caption hold lists. The constructor makes none
    // of these, so a reader must expect null for a part the XML leaves out, lists included.
    c.Name("", "Scene")
        .Implements(NestedTag::StaticClass())
        .Field("m_Order", &Scene::m_Order, BRASK_FIELD_PRIVATE)
        .Field("m_EffScreen", &Scene::m_EffScreen, BRASK_FIELD_PRIVATE)
        .Field("m_Title", &Scene::m_Title, BRASK_FIELD_PRIVATE)
        .Field("m_Background", &Scene::m_Background, BRASK_FIELD_PRIVATE)
        .Field("m_SceneCard", &Scene::m_SceneCard, BRASK_FIELD_PRIVATE)
        .Field("m_Addition", &Scene::m_Addition, BRASK_FIELD_PRIVATE)
        .Field("m_Caption", &Scene::m_Caption, BRASK_FIELD_PRIVATE)
        .Field("m_BGM", &Scene::m_BGM, BRASK_FIELD_PRIVATE)
        .Constructor(&Scene::Ctor)
        .Method("get_Order", &Scene::get_Order)
        .Method("set_Order", &Scene::set_Order)
        .Method("get_EffScreen", &Scene::get_EffScreen)
        .Method("set_EffScreen", &Scene::set_EffScreen)
        .Method("get_Title", &Scene::get_Title)
        .Method("set_Title", &Scene::set_Title)
        .Method("get_Background", &Scene::get_Background)
        .Method("set_Background", &Scene::set_Background)
        .Method("get_SceneCard", &Scene::get_SceneCard)
        .Method("set_SceneCard", &Scene::set_SceneCard)
        .Method("get_Addition", &Scene::get_Addition)
        .Method("set_Addition", &Scene::set_Addition)
        .Method("get_Caption", &Scene::get_Caption)
        .Method("set_Caption", &Scene::set_Caption)
        .Method("get_BGM", &Scene::get_BGM)
        .Method("set_BGM", &Scene::set_BGM);
}

void ScenarioMatch::Register(brask::ClassBuilder<ScenarioMatch>& c)
{
    // get_Key has no setter because it returns m_ID: setting ID sets the key too. EventTime is
    // registered as a plain int32_t carrying the eSE_TIME numbers, so 2 means WIN.
    c.Name("", "ScenarioMatch")
        .Implements(NestedTag::StaticClass())
        .Field("m_ID", &ScenarioMatch::m_ID, BRASK_FIELD_PRIVATE)
        .Field("m_EventTime", &ScenarioMatch::m_EventTime, BRASK_FIELD_PRIVATE)
        .Field("m_Scene", &ScenarioMatch::m_Scene, BRASK_FIELD_PRIVATE)
        .Constructor(&ScenarioMatch::Ctor)
        .Method("get_Key", &ScenarioMatch::get_Key)
        .Method("get_ID", &ScenarioMatch::get_ID)
        .Method("set_ID", &ScenarioMatch::set_ID)
        .Method("get_EventTime", &ScenarioMatch::get_EventTime)
        .Method("set_EventTime", &ScenarioMatch::set_EventTime)
        .Method("get_Scene", &ScenarioMatch::get_Scene)
        .Method("set_Scene", &ScenarioMatch::set_Scene);
}

void Scenario::Register(brask::ClassBuilder<Scenario>& c)
{
    // HeadDataList returns the same list object as get_ScenarioMatch, not a copy, so changes
    // through one show in the other; it is null until set_ScenarioMatch has run. ID is a string
    // here, unlike the integer ID of an event.
    c.Name("", "Scenario")
        .Implements(NestedTag::StaticClass())
        .Field("m_ID", &Scenario::m_ID, BRASK_FIELD_PRIVATE)
        .Field("m_Type", &Scenario::m_Type, BRASK_FIELD_PRIVATE)
        .Field("m_ScenarioMatch", &Scenario::m_ScenarioMatch, BRASK_FIELD_PRIVATE)
        .Constructor(&Scenario::Ctor)
        .Method("HeadDataList", &Scenario::HeadDataList)
        .Method("get_ID", &Scenario::get_ID)
        .Method("set_ID", &Scenario::set_ID)
        .Method("get_Type", &Scenario::get_Type)
        .Method("set_Type", &Scenario::set_Type)
        .Method("get_ScenarioMatch", &Scenario::get_ScenarioMatch)
        .Method("set_ScenarioMatch", &Scenario::set_ScenarioMatch);
}

} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterScenarioTablesClasses()
{
    // A new element class needs a line here as well as its Register. The bases NestedTag,
    // TagHeadList and TagHeadDictionary are not listed: they have no registered constructor and
    // stand for no element.
    brask::ClassOf<Scenario>();
    brask::ClassOf<ScenarioMatch>();
    brask::ClassOf<Scene>();
    brask::ClassOf<Title>();
    brask::ClassOf<Background>();
    brask::ClassOf<SceneCard>();
    brask::ClassOf<Addition>();
    brask::ClassOf<Caption>();
    brask::ClassOf<BGM>();
}
} // namespace game
