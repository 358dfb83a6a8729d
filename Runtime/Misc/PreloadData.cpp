/*
 * Serializes the asset list behind the base class's data; PreloadLevelOperation::Perform reads it
 * to learn what to load.
 */
#include "Runtime/Misc/PreloadData.h"

IMPLEMENT_CLASS(PreloadData)
IMPLEMENT_OBJECT_SERIALIZE(PreloadData)

PreloadData::PreloadData(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

template <class TransferFunction> void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
}
