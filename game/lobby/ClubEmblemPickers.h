#pragma once
// The two emblem pages of the founding wizard. ClubCreate_EmblemMark offers the marks as a grid of
// cells with a frame on the chosen one; ClubCreate_EmblemFlag offers the flag backgrounds in a
// strip that centres one flag, with arrows, and draws the chosen mark over it. Each writes its part
// of the request's emblem (flag x 1000 + mark) and moves the wizard on. The cells are
// SelectableObj components; each page carries one SelectedObj recording the cell last chosen.
// The i-th choice (from 1) is the sprite "prefix{i:d2}"; its number is read back from the last
// two characters of that name, so a page offers at most 99 choices.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UIAtlas;
class UIButton;
class UIDraggablePanel;
class UIGrid;
class UISprite;
} // namespace zunda

namespace game
{
class ClubCreate;

class SelectedObj : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SelectedObj, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> SelectedName;
};

class SelectableObj : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SelectableObj, KestoEngine::ZedaDurerurod)
public:
    // A sprite name shows it and records taps in `obj`; none hides the cell (a spare one).
    void SetData(brask::String* spriteName, KestoEngine::GameObject* focusObj, SelectedObj* obj);
    // Moves the frame onto the cell and records the cell's sprite as chosen.
    void OnClickSelectable();
    brask::String* get_SelectedName() { return m_SelectedName.Get(); }

    brask::Ref<zunda::UISprite> m_Select;

private:
    brask::Ref<SelectedObj> m_SelectedObj;
    brask::Ref<KestoEngine::GameObject> m_FocusObj;
    brask::Ref<brask::String> m_SelectedName;
};

class ClubCreate_EmblemMark : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubCreate_EmblemMark, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void OnEnable();
    void OnClickNext();

    brask::Ref<ClubCreate> m_ClubCreate;
    brask::Ref<KestoEngine::GameObject> m_FocusObj;
    brask::Ref<zunda::UIGrid> m_Grid;
    brask::Ref<zunda::UIButton> m_PrevBtn;
    brask::Ref<zunda::UIButton> m_NextBtn;
    brask::Ref<zunda::UIAtlas> m_MarkAtlas;
    brask::Ref<brask::String> markSpriteNm;

private:
    void Ctor();
};

class ClubCreate_EmblemFlag : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ClubCreate_EmblemFlag, KestoEngine::ZedaDurerurod)
public:
    using TransformList = System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>;

    void Awake();
    void OnEnable();
    void Update();
    void Recenter(int32_t index);
    void ResetBtnState();
    void OnLeftArrowClick();
    void OnRightArrowClick();
    void OnClickNext();

    brask::Ref<ClubCreate> m_ClubCreate;
    brask::Ref<KestoEngine::GameObject> m_FocusObj;
    brask::Ref<zunda::UIDraggablePanel> m_DragPanel;
    brask::Ref<zunda::UIGrid> m_Grid;
    brask::Ref<zunda::UIButton> m_PrevBtn;
    brask::Ref<zunda::UIButton> m_NextBtn;
    brask::Ref<zunda::UIAtlas> m_MarkAtlas;
    brask::Ref<zunda::UISprite> m_Mark;
    brask::Ref<brask::String> flagSpriteNm;
    brask::Ref<TransformList> m_Childs;
    brask::Ref<KestoEngine::GameObject> m_InitCen;
    int32_t m_CenterIndex;
    int32_t m_LastIndex;

private:
    void Ctor();
};
} // namespace game
