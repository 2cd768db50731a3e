#pragma once

#include "files/resource/ResourceID.h"
#include "render/AFX_BlurParam.h"
#include "render/AFX_ColorSettingParam.h"
#include "render/AFX_EyeFishParam.h"
#include "render/AFX_GlowParam.h"
#include "render/AFX_KaleiParam.h"
#include "render/AFX_MirrorParam.h"
#include "render/AFX_MosaicParam.h"
#include "render/AFX_NegatifParam.h"
#include "render/AFX_NoiseParam.h"
#include "render/AFX_OldTVParam.h"
#include "render/AFX_RadialParam.h"
#include "render/AFX_RefractionParam.h"
#include "render/AFX_TileParam.h"
#include "render/GFXObject.h"

namespace TYG
{
    /// One set of full-screen after-effects, one block per effect, as components file them in a
    /// view's after-effect list. Every effect starts off.
    class AFXPostProcess : public GFXObject
    {
    public:
        AFXPostProcess() { reset(); }

        /// Every block back to its values after Reset and the blend weight to 0; the textures stay.
        void reset();

        /// Folds incoming into this accumulating record with incoming's blend weight; a weight
        /// of 0 or below changes nothing. Sets the fades of incoming's used blocks to that weight.
        void merge(AFXPostProcess& incoming);
        /// Whether drawing the record has anything to do: a non-zero weight and a block in use.
        bool isActive() const;

        ResourceID m_texture1; // none at construction; reset keeps it
        ResourceID m_texture2; // none at construction; reset keeps it
        AFX_BlurParam m_blur;
        AFX_GlowParam m_glow;
        AFX_ColorSettingParam m_colorSetting;
        AFX_RefractionParam m_refraction;
        AFX_TileParam m_tile;
        AFX_MosaicParam m_mosaic;
        AFX_NegatifParam m_negatif;
        AFX_KaleiParam m_kalei;
        AFX_EyeFishParam m_eyeFish;
        AFX_MirrorParam m_mirror;
        AFX_OldTVParam m_oldTV;
        AFX_NoiseParam m_noise;
        AFX_RadialParam m_radial;
        float m_blendWeight = 0.0f; // weight of this set when the view's sets are merged
    };
}
