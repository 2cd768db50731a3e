#include "registration/GameInterface.h"

#include "animation/AnimMeshVertexComponent.h"
#include "animation/AnimMeshVertexPetComponent.h"
#include "animation/BasicIKComponent.h"
#include "animation/PlayAnimComponent.h"
#include "animation/ProceduralBoneComponent.h"
#include "animation/RandomAnimBankChangeComponent.h"
#include "animation/mesh3d/Mesh3DComponent.h"
#include "render/AFXPostProcessComponent.h"
#include "render/AtlasAnimationComponent.h"
#include "render/AtlasGraphicComponent.h"
#include "render/AfterFxComponent.h"
// Fog boxes, reflections and static meshes.
#include "render/FogBoxComponent.h"
#include "render/ReflectionComponent.h"
#include "render/StaticMeshVertexComponent.h"
// Texture graphic components.
#include "render/TextureGraphicComponent.h"
#include "render/TextureGraphicComponent2D.h"

namespace TYG
{
    void GameInterface::registerGraphicComponentTemplateClasses()
    {
        // The graphic component templates, then the audio ones, join "components" here, in their order.
        ObjectFactory& factory = *getComponentsFactory();
        // Texture graphic components (rows 1 and 3; the rows between belong to others).
        factory.RegisterObject<TextureGraphicComponent_Template>(TextureGraphicComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<Mesh3DComponent_Template>(Mesh3DComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<TextureGraphicComponent2D_Template>(TextureGraphicComponent2D_Template::GetClassCRCStatic());
        // Baked vertex animations and their pets (rows 4 and 5).
        factory.RegisterObject<AnimMeshVertexComponent_Template>(AnimMeshVertexComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<AnimMeshVertexPetComponent_Template>(
            AnimMeshVertexPetComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<AFXPostProcessComponent_Template>(AFXPostProcessComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<AtlasGraphicComponent_Template>(AtlasGraphicComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<BasicIKComponent_Template>(BasicIKComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<RandomAnimBankChangeComponent_Template>(
            RandomAnimBankChangeComponent_Template::GetClassCRCStatic());
        // The play-animation list (row 11) follows the random bank change.
        factory.RegisterObject<PlayAnimComponent_Template>(PlayAnimComponent_Template::GetClassCRCStatic());
        // Static meshes (their row comes before the after-effect templates).
        factory.RegisterObject<StaticMeshVertexComponent_Template>(
            StaticMeshVertexComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<AfterFxComponent_Template>(AfterFxComponent_Template::GetClassCRCStatic());
        // Fog boxes and reflections.
        factory.RegisterObject<ReflectionComponent_Template>(ReflectionComponent_Template::GetClassCRCStatic());
        factory.RegisterObject<FogBoxComponent_Template>(FogBoxComponent_Template::GetClassCRCStatic());
        // The atlas flip-book comes after the fog boxes.
        factory.RegisterObject<AtlasAnimationComponent_Template>(AtlasAnimationComponent_Template::GetClassCRCStatic());
        // The procedural bone registry follows the flip-book.
        factory.RegisterObject<ProceduralBoneComponent_Template>(ProceduralBoneComponent_Template::GetClassCRCStatic());
    }
}
