#pragma once
// CollectionPopupBehaviour: the collection book's story box, a yes/no box whose title is the
// collection's name and whose text is its story, with the picture of the collection's leader (its
// evolved form when the player owns that) loaded into the box's texture.
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"

namespace zunda
{
class UITexture;
}

namespace game
{
class Collection;

class CollectionPopupBehaviour : public MsgBoxYNBehaviour
{
    BRASK_CLASS(CollectionPopupBehaviour, MsgBoxYNBehaviour)
public:
    brask::Ref<zunda::UITexture> m_CharImgTexture;

    void Ctor();
    void Open(Collection* info, bool isEvolutioned);
    Collection* get_CollectionInfo() { return m_CollectionInfo.Get(); }
    bool get_IsEvolutioned() { return m_IsEvolutioned; }

protected:
    void Render() override;

private:
    bool m_IsEvolutioned;
    brask::Ref<Collection> m_CollectionInfo;
};
} // namespace game
