#include "registration/GameInterface.h"

#include "animation/AnimLightComponent.h"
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
    void GameInterface::registerGraphicComponentClasses()
    {
        // The graphic components, then the audio components, join "ActorComponents" here, in their order.
        ObjectFactory& factory = *getActorComponentsFactory();
        // The 2D skeletal animation component leads the table.
        factory.RegisterObject<AnimLightComponent>(AnimLightComponent::GetClassCRCStatic());
        // Texture graphic components.
        factory.RegisterObject<TextureGraphicComponent>(TextureGraphicComponent::GetClassCRCStatic());
        factory.RegisterObject<TextureGraphicComponent2D>(TextureGraphicComponent2D::GetClassCRCStatic());
        factory.RegisterObject<AfterFxComponent>(AfterFxComponent::GetClassCRCStatic());
        factory.RegisterObject<AFXPostProcessComponent>(AFXPostProcessComponent::GetClassCRCStatic());
        // Fog boxes, reflections and static meshes.
        factory.RegisterObject<ReflectionComponent>(ReflectionComponent::GetClassCRCStatic());
        factory.RegisterObject<Mesh3DComponent>(Mesh3DComponent::GetClassCRCStatic());
        factory.RegisterObject<FogBoxComponent>(FogBoxComponent::GetClassCRCStatic());
        // Baked vertex animations and their pets, between the fog boxes and the static meshes.
        factory.RegisterObject<AnimMeshVertexComponent>(AnimMeshVertexComponent::GetClassCRCStatic());
        factory.RegisterObject<AnimMeshVertexPetComponent>(AnimMeshVertexPetComponent::GetClassCRCStatic());
        factory.RegisterObject<StaticMeshVertexComponent>(StaticMeshVertexComponent::GetClassCRCStatic());
        factory.RegisterObject<AtlasGraphicComponent>(AtlasGraphicComponent::GetClassCRCStatic());
        factory.RegisterObject<ProceduralBoneComponent>(ProceduralBoneComponent::GetClassCRCStatic());
        factory.RegisterObject<BasicIKComponent>(BasicIKComponent::GetClassCRCStatic());
        factory.RegisterObject<RandomAnimBankChangeComponent>(RandomAnimBankChangeComponent::GetClassCRCStatic());
        // The play-animation list follows the random bank change.
        factory.RegisterObject<PlayAnimComponent>(PlayAnimComponent::GetClassCRCStatic());
        // The atlas flip-book comes after the static meshes and the basic IK.
        factory.RegisterObject<AtlasAnimationComponent>(AtlasAnimationComponent::GetClassCRCStatic());
    }
}
