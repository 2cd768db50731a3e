#include "frieze/Frise.h"

#include "core/math/ColorInteger.h"
#include "frieze/config/FriseTextureConfig.h"

namespace TYG
{
    void Frise::getCapColors(const FriseTextureConfig& texture, bool force, ColorInteger& bodyUp,
                             ColorInteger& bodyDown, ColorInteger& endUp, ColorInteger& endDown) const
    {
        uint32_t packed[4];
        getCapColors(texture, force, packed[0], packed[1], packed[2], packed[3]);
        bodyUp = ColorInteger(packed[0]);
        bodyDown = ColorInteger(packed[1]);
        endUp = ColorInteger(packed[2]);
        endDown = ColorInteger(packed[3]);
    }
}
