#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/IMGUI/PlaceholderClasses.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"

namespace
{
Font* s_DefaultFont = nullptr;
}

GUIStyle::GUIStyle() = default;

bool GUIStyle::operator==(const GUIStyle& o) const
{
    for (int i = 0; i < kGUIStyleStateCount; ++i)
        if (!(m_States[i] == o.m_States[i]))
            return false;
    return m_Name == o.m_Name && m_Border == o.m_Border && m_Margin == o.m_Margin && m_Padding == o.m_Padding &&
           m_Overflow == o.m_Overflow && m_Font.GetInstanceID() == o.m_Font.GetInstanceID() &&
           m_FontSize == o.m_FontSize && m_FontStyle == o.m_FontStyle && m_Alignment == o.m_Alignment &&
           m_WordWrap == o.m_WordWrap && m_RichText == o.m_RichText && m_TextClipping == o.m_TextClipping &&
           m_ImagePosition == o.m_ImagePosition && m_ContentOffset == o.m_ContentOffset &&
           m_FixedWidth == o.m_FixedWidth && m_FixedHeight == o.m_FixedHeight && m_StretchWidth == o.m_StretchWidth &&
           m_StretchHeight == o.m_StretchHeight;
}

void GUIStyle::SetDefaultFont(Font* font)
{
    s_DefaultFont = font;
}

Font* GUIStyle::GetDefaultFont()
{
    return s_DefaultFont;
}

template <class TransferFunction> void GUIStyle::Transfer(TransferFunction& transfer)
{
    static const char* const kStateNames[kGUIStyleStateCount] = {
        "m_Normal", "m_Hover", "m_Active", "m_Focused", "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
    // The name carries its own alignment; the second one keeps older readers in step.
    transfer.Transfer(m_Name, "m_Name");
    transfer.Align();
    for (int i = 0; i < kGUIStyleStateCount; ++i)
        transfer.Transfer(m_States[i], kStateNames[i]);
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_Margin, "m_Margin");
    transfer.Transfer(m_Padding, "m_Padding");
    transfer.Transfer(m_Overflow, "m_Overflow");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_WordWrap, "m_WordWrap");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
    transfer.Transfer(m_TextClipping, "m_TextClipping");
    transfer.Transfer(m_ImagePosition, "m_ImagePosition");
    transfer.Transfer(m_ContentOffset, "m_ContentOffset", kGUIStyleFlowMappingFlag);
    transfer.Transfer(m_FixedWidth, "m_FixedWidth");
    transfer.Transfer(m_FixedHeight, "m_FixedHeight");
    transfer.Transfer(m_StretchWidth, "m_StretchWidth");
    transfer.Transfer(m_StretchHeight, "m_StretchHeight");
    transfer.Align();
}

template void GUIStyle::Transfer(StreamedBinaryRead<false>&);
template void GUIStyle::Transfer(StreamedBinaryWrite<false>&);
template void GUIStyle::Transfer(ProxyTransfer&);
template void GUIStyle::Transfer(RemapPPtrTransfer&);
