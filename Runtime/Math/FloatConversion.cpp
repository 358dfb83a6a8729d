#include "Runtime/Math/FloatConversion.h"

FloatToHalfConverter g_FloatToHalf;

void FloatToHalfConverter::InitializePrecomputeTables()
{
    for (int e = 0; e < 256; ++e)
    {
        const int u = e - 127;
        unsigned base;
        unsigned shift;
        if (u < -24)
        {
            base = 0;
            shift = 24;
        }
        else if (u < -14)
        {
            // Denormal halves: the implicit leading one becomes an explicit mantissa bit.
            base = 0x0400u >> (-u - 14);
            shift = static_cast<unsigned>(-u - 1);
        }
        else if (u > 15)
        {
            base = 0x7C00;
            // Infinity for too-large values; exponent 255 keeps the payload so NaN stays NaN.
            shift = u < 128 ? 24 : 13;
        }
        else
        {
            base = static_cast<unsigned>(u + 15) << 10;
            shift = 13;
        }
        m_ExponentTable[e] = static_cast<unsigned short>(base);
        m_MantissaShift[e] = static_cast<unsigned char>(shift);
    }
    m_Initialized = true;
}
