#pragma once
// The story scenarios: a tree read from scenario XML, whose element and attribute names are the
// class and property names below. A scenario holds story events (ScenarioMatch), an event holds
// scenes, a scene holds its title, background, cards, extra pictures, captions and music.
// Scenario, ScenarioMatch and Scene are tree nodes (they implement NestedTag); the others are
// leaves. The tree loader finds these classes by name in the script runtime's metadata, makes them
// with their parameterless constructor and sets their properties through their get_/set_ methods,
// so each property below is registered as such a pair. They have no binary form.
#include <cstdint>

#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
// The moment of a story event.
enum class eSE_TIME : int32_t
{
    START = 0,
    LEAGUE_COMPLETE = 1,
    WIN = 2,
    MAX = 3,
};

// Marks a class whose objects are tree nodes: child elements attach to their properties.
class NestedTag : public brask::Object
{
    BRASK_CLASS(NestedTag, brask::Object)
};

class ScenarioMatch;
using ScenarioMatchList = System::Collections::Generic::List<brask::Ref<ScenarioMatch>>;
using ScenarioMatchDictionary = System::Collections::Generic::Dictionary<int32_t, brask::Ref<ScenarioMatch>>;

// The base of a tree root that yields a list of story events; the base yields none.
class TagHeadList : public brask::Object
{
    BRASK_CLASS(TagHeadList, brask::Object)
public:
    virtual ScenarioMatchList* HeadDataList() { return nullptr; }
};

// The base of a tree root that yields story events by key; the base yields none.
class TagHeadDictionary : public brask::Object
{
    BRASK_CLASS(TagHeadDictionary, brask::Object)
public:
    virtual ScenarioMatchDictionary* HeadDataDictionary() { return nullptr; }
};

// The leaves of a scene.
class Title : public brask::Object
{
    BRASK_CLASS(Title, brask::Object)
public:
    void Ctor() {}
    brask::String* get_ID1() { return m_ID1; }
    void set_ID1(brask::String* value) { m_ID1 = value; }
    brask::String* get_ID2() { return m_ID2; }
    void set_ID2(brask::String* value) { m_ID2 = value; }
    brask::Ref<brask::String> m_ID1; // text key of the first title line
    brask::Ref<brask::String> m_ID2; // text key of the second line
};

class Background : public brask::Object
{
    BRASK_CLASS(Background, brask::Object)
public:
    void Ctor() {}
    brask::String* get_TextureName() { return m_TextureName; }
    void set_TextureName(brask::String* value) { m_TextureName = value; }
    int32_t get_Type() { return m_Type; }
    void set_Type(int32_t value) { m_Type = value; }
    brask::Ref<brask::String> m_TextureName;
    int32_t m_Type;
};

class SceneCard : public brask::Object
{
    BRASK_CLASS(SceneCard, brask::Object)
public:
    void Ctor() {}
    int32_t get_ID() { return m_ID; }
    void set_ID(int32_t value) { m_ID = value; }
    int32_t get_Reverse() { return m_Reverse; }
    void set_Reverse(int32_t value) { m_Reverse = value; }
    int32_t get_Show() { return m_Show; }
    void set_Show(int32_t value) { m_Show = value; }
    int32_t get_Position() { return m_Position; }
    void set_Position(int32_t value) { m_Position = value; }
    int32_t get_EffColor() { return m_EffColor; }
    void set_EffColor(int32_t value) { m_EffColor = value; }
    int32_t get_Fx() { return m_Fx; }
    void set_Fx(int32_t value) { m_Fx = value; }
    int32_t get_Shake() { return m_Shake; }
    void set_Shake(int32_t value) { m_Shake = value; }
    int32_t get_Effect() { return m_Effect; }
    void set_Effect(int32_t value) { m_Effect = value; }
    int32_t m_ID; // character id
    int32_t m_Reverse;
    int32_t m_Show;
    int32_t m_Position;
    int32_t m_EffColor;
    int32_t m_Fx;
    int32_t m_Shake;
    int32_t m_Effect;
};

class Addition : public brask::Object
{
    BRASK_CLASS(Addition, brask::Object)
public:
    void Ctor() {}
    brask::String* get_TextureName() { return m_TextureName; }
    void set_TextureName(brask::String* value) { m_TextureName = value; }
    int32_t get_Position() { return m_Position; }
    void set_Position(int32_t value) { m_Position = value; }
    int32_t get_Fx() { return m_Fx; }
    void set_Fx(int32_t value) { m_Fx = value; }
    brask::Ref<brask::String> m_TextureName;
    int32_t m_Position;
    int32_t m_Fx;
};

class Caption : public brask::Object
{
    BRASK_CLASS(Caption, brask::Object)
public:
    void Ctor() {}
    brask::String* get_TextID() { return m_TextID; }
    void set_TextID(brask::String* value) { m_TextID = value; }
    int32_t get_CardID() { return m_CardID; }
    void set_CardID(int32_t value) { m_CardID = value; }
    brask::Ref<brask::String> m_TextID; // text key of the line
    int32_t m_CardID;                   // character id of the speaking card
};

class BGM : public brask::Object
{
    BRASK_CLASS(BGM, brask::Object)
public:
    void Ctor() {}
    brask::String* get_File() { return m_File; }
    void set_File(brask::String* value) { m_File = value; }
    int32_t get_Fx() { return m_Fx; }
    void set_Fx(int32_t value) { m_Fx = value; }
    brask::Ref<brask::String> m_File;
    int32_t m_Fx; // play mode of the file
};

using SceneCardList = System::Collections::Generic::List<brask::Ref<SceneCard>>;
using AdditionList = System::Collections::Generic::List<brask::Ref<Addition>>;
using CaptionList = System::Collections::Generic::List<brask::Ref<Caption>>;

// One scene of a story event; its single parts are null and its lists absent until the tree gives
// them.
class Scene : public brask::Object
{
    BRASK_CLASS(Scene, brask::Object)
public:
    void Ctor() {}
    int32_t get_Order() { return m_Order; }
    void set_Order(int32_t value) { m_Order = value; }
    int32_t get_EffScreen() { return m_EffScreen; }
    void set_EffScreen(int32_t value) { m_EffScreen = value; }
    game::Title* get_Title() { return m_Title; }
    void set_Title(game::Title* value) { m_Title = value; }
    game::Background* get_Background() { return m_Background; }
    void set_Background(game::Background* value) { m_Background = value; }
    SceneCardList* get_SceneCard() { return m_SceneCard; }
    void set_SceneCard(SceneCardList* value) { m_SceneCard = value; }
    AdditionList* get_Addition() { return m_Addition; }
    void set_Addition(AdditionList* value) { m_Addition = value; }
    CaptionList* get_Caption() { return m_Caption; }
    void set_Caption(CaptionList* value) { m_Caption = value; }
    game::BGM* get_BGM() { return m_BGM; }
    void set_BGM(game::BGM* value) { m_BGM = value; }
    int32_t m_Order;
    int32_t m_EffScreen;
    brask::Ref<game::Title> m_Title;
    brask::Ref<game::Background> m_Background;
    brask::Ref<SceneCardList> m_SceneCard;
    brask::Ref<AdditionList> m_Addition;
    brask::Ref<CaptionList> m_Caption;
    brask::Ref<game::BGM> m_BGM;
};

using SceneList = System::Collections::Generic::List<brask::Ref<Scene>>;

// One story event of a match (its base id) at one moment; keyed by ID.
class ScenarioMatch : public brask::Object
{
    BRASK_CLASS(ScenarioMatch, brask::Object)
public:
    void Ctor() {}
    int32_t get_Key() { return m_ID; }
    int32_t get_ID() { return m_ID; }
    void set_ID(int32_t value) { m_ID = value; }
    int32_t get_EventTime() { return m_EventTime; }
    void set_EventTime(int32_t value) { m_EventTime = value; }
    SceneList* get_Scene() { return m_Scene; }
    void set_Scene(SceneList* value) { m_Scene = value; }
    int32_t m_ID;
    int32_t m_EventTime; // eSE_TIME
    brask::Ref<SceneList> m_Scene;
};

// The root of a scenario file: its story events in file order.
class Scenario : public TagHeadList
{
    BRASK_CLASS(Scenario, TagHeadList)
public:
    void Ctor() {}
    ScenarioMatchList* HeadDataList() override { return m_ScenarioMatch; }
    brask::String* get_ID() { return m_ID; }
    void set_ID(brask::String* value) { m_ID = value; }
    int32_t get_Type() { return m_Type; }
    void set_Type(int32_t value) { m_Type = value; }
    ScenarioMatchList* get_ScenarioMatch() { return m_ScenarioMatch; }
    void set_ScenarioMatch(ScenarioMatchList* value) { m_ScenarioMatch = value; }
    brask::Ref<brask::String> m_ID;
    int32_t m_Type;
    brask::Ref<ScenarioMatchList> m_ScenarioMatch;
};
} // namespace game
