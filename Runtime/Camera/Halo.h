#pragma once
// The halo component: a soft glowing disc of its colour and size around its game object, held as
// an entry of the scene's halo manager while the component is enabled and active. The halo-layer
// component carries nothing; scenes may contain it.
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"

class Halo : public Behaviour
{
    REGISTER_DERIVED_CLASS(Halo, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    Halo(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void TransformChanged();

    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    int GetHaloHandle() const { return m_HaloHandle; }

private:
    // Gives the manager entry the transform's position, the colour, size and layer bit.
    void Refill();

    ColorRGBA32 m_Color;
    float m_Size;
    int m_HaloHandle = 0;
};

template <class TransferFunction> void Halo::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Color, "m_Color", 0x800);
    transfer.Transfer(m_Size, "m_Size", 0x800);
}

class HaloLayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(HaloLayer, Behaviour)

public:
    HaloLayer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_Halo();
void RegisterClass_HaloLayer();
