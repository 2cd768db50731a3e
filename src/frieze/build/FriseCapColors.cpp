#include "frieze/Frise.h"

#include "core/math/ColorInteger.h"
#include "frieze/config/FriseTextureConfig.h"

namespace TYG
{
    namespace
    {
        ColorInteger withAlpha(const ColorInteger& color, uint8_t alpha)
        {
            return ColorInteger((static_cast<uint32_t>(alpha) << 24) | (color.getAsU32() & 0x00FFFFFFu));
        }
    }

    void Frise::getCapColors(const FriseTextureConfig& texture, bool force, ColorInteger& bodyUp,
                             ColorInteger& bodyDown, ColorInteger& endUp, ColorInteger& endDown) const
    {
        bodyDown = texture.color;
        bodyUp = withAlpha(texture.color, texture.alphaUp);
        if (m_pointsList.isLooping() && !force)
        {
            endUp = bodyUp;
            endDown = bodyDown;
            return;
        }
        endDown = withAlpha(texture.color, texture.alphaBorder);
        const uint8_t own = texture.color.getU8Alpha();
        uint8_t alpha = texture.alphaUp;
        if (own == texture.alphaUp)
            alpha = texture.alphaBorder;
        else if (own != texture.alphaBorder)
            alpha = static_cast<uint8_t>((static_cast<float>(texture.alphaBorder) + static_cast<float>(texture.alphaUp)) * 0.5f);
        endUp = withAlpha(texture.color, alpha);
    }
}
