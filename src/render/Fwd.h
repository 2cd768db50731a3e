#pragma once

// Forward declarations of the renderer's classes: headers include this, not each other.

#include "core/containers/Fwd.h"

namespace TYG
{
    class View;
    class Camera;
    class Texture;
    class GFXAdapter;
    class GFXObject;
    class GFXPrimitive;
    class GFXPrimitiveParam;
    class NormalLightingParam;
    class GFX_MATERIAL;
    class GFX_UVANIM;
    class ResourceID;
    class AFXPostProcess;
    class GFX_RenderParam;
    class GFX_ZlistManager;
    class ZListViewNode;
    template <class T>
    class GFX_Zlist;
    template <class T>
    struct ZList_Node;
    class DrawCallStateCache;
    class RenderPassContext;
    class PrimitiveContext;
    class DrawCallContext;
    class FluidToDraw;
    class WorldViewProj;

    /// The views an object is drawn in, as the world update hands them to the batching.
    using ViewVector = vector<View*>;
}
