/*
 * Builds the star row for a thumbnail at start and passes rarity values on to it. SetValue may
 * come before or after Start: the two numbers are always stored, and Start applies the stored pair
 * once the row exists. Start also fits the row to the background, ties its visibility to the
 * background through a RarityStarsSubHelper, and takes over the alpha already in force on the
 * thumbnail.
 */
#include "game/cards/RarityStarsHelper.h"

#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsSubHelper.h"
#include "game/core/ResourceCopies.h" // InstantiateResourceOrNull
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIWidget.h"

namespace game
{
namespace
{
// The background's size the star row is laid out for.
constexpr float kLaidOutBackgroundSize = 104.0f;
// Just in front of what it lies over.
constexpr float kInFront = 0.01f;
} // namespace

void RarityStarsHelper::SetValue(int32_t value, int32_t evolStep)
{
    m_Value = value;
    m_EvolStep = evolStep;
    if (m_Stars != nullptr)
        m_Stars->SetValue(value, evolStep);
}

void RarityStarsHelper::Start()
{
    // A row that is already set is kept, so no second one is made.
    if (m_Stars != nullptr)
        return;
    brask::Ref<KestoEngine::GameObject> self = get_gameObject();
    const bool forRenderTexture = self->get_layer() == c_RenderTextureLayer;
    brask::Ref<KestoEngine::GameObject> row =
        InstantiateResourceOrNull(forRenderTexture ? c_RenderTexturePrefabPath : c_PrefabPath);
    // Without the prefab the row is an empty one, so the thumbnail still counts as ready.
    if (row == nullptr)
        row = KestoEngine::GameObject::New(brask::String::New("RarityStars"));
    row->set_name(brask::String::New("RarityStars"));
    brask::Ref<KestoEngine::Transform> rowTrans = row->get_transform();
    brask::Ref<KestoEngine::Transform> selfTrans = self->get_transform();
    // The parent is set before scale and position, because both are written as local values and
    // are meant relative to this object.
    rowTrans->set_parent(selfTrans.Get());
    if (m_BackGroundObj != nullptr)
    {
        brask::Ref<KestoEngine::Transform> back = m_BackGroundObj->get_transform();
        // A background scaled to 104 by 104 gives the row scale 1, and one of 52 by 104 gives 0.5
        // by 1; z stays 1.
        const KestoEngine::Vector3 scale = back->get_localScale();
        rowTrans->set_localScale(
            KestoEngine::Vector3{scale.x / kLaidOutBackgroundSize, scale.y / kLaidOutBackgroundSize, 1.0f});
        // The background's local position means the same for the row only if both have this object
        // as parent. Otherwise the row sits at this object's origin, still 0.01 forward.
        if (back->get_parent() == selfTrans.Get())
        {
            KestoEngine::Vector3 pos = back->get_localPosition();
            pos.z -= kInFront;
            rowTrans->set_localPosition(pos);
        }
        else
            rowTrans->set_localPosition(KestoEngine::Vector3{0.0f, 0.0f, -kInFront});
        // The background gets one sub helper at most; setting the row on it also switches the row
        // on or off at once to match.
        if (m_BackGroundObj->GetComponent<RarityStarsSubHelper>() == nullptr)
            m_BackGroundObj->AddComponent<RarityStarsSubHelper>()->set_RarityStarsObj(row.Get());
    }
    else
    {
        rowTrans->set_localScale(KestoEngine::Vector3{1.0f, 1.0f, 1.0f});
        rowTrans->set_localPosition(KestoEngine::Vector3{0.0f, 0.0f, -kInFront});
    }
    // A row made without the prefab has no behaviour, so a bare one is added. With no stars
    // assigned, its SetValue finds a count of 0 and shows nothing.
    m_Stars = row->GetComponent<RarityStarsBehaviour>();
    if (m_Stars == nullptr)
        m_Stars = row->AddComponent<RarityStarsBehaviour>();
    m_Stars->SetValue(m_Value, m_EvolStep);
    if (m_BackGroundObj != nullptr)
        if (zunda::UIWidget* widget = m_BackGroundObj->GetComponent<zunda::UIWidget>())
            m_Stars->set_Alpha(widget->get_alpha());
    // The group's alpha is applied last and so wins over the background widget's. The group's list
    // is refreshed only now, when the row's widgets are already under this object.
    if (TweenAlphaGroup* group = self->GetComponent<TweenAlphaGroup>())
    {
        m_Stars->set_Alpha(group->get_alpha());
        group->RefreshWidgetList();
    }
}

void RarityStarsHelper::Register(brask::ClassBuilder<RarityStarsHelper>& c)
{
    using Self = RarityStarsHelper;
    c.Name("", "RarityStarsHelper")
        .Field("m_Stars", &Self::m_Stars, BRASK_FIELD_PRIVATE)
        .Field("m_Value", &Self::m_Value, BRASK_FIELD_PRIVATE)
        .Field("m_EvolStep", &Self::m_EvolStep, BRASK_FIELD_PRIVATE)
        .Field("m_BackGroundObj", &Self::m_BackGroundObj, BRASK_FIELD_PRIVATE)
        .Method("SetValue", &Self::SetValue)
        .Method("Start", &Self::Start)
        .Method("get_Stars", &Self::get_Stars)
        .Method("get_BackGroundObj", &Self::get_BackGroundObj)
        .Method("set_BackGroundObj", &Self::set_BackGroundObj);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterRarityStarsHelperClasses()
{
    brask::ClassOf<RarityStarsHelper>();
}
} // namespace game
