# The animation resources the resource manager makes by extension.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimTrackResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimSkeletonResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimPatchBankResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimMeshVertexResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Skeleton3DResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Animation3DResource.cpp
)
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JobUpdateAMV.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EDG.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimMarkerEvent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimFXEvent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimAnimationEvent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimGameplayEvent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimPolylineEvent.cpp
)
# Named inputs and their procedural mapping, shared by trees and effect components.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/blendtree/Input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/blendtree/ProceduralInputData.cpp
)
# Animated component's visual update and the 3D animation player's evaluation step.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimLightComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimLightComponent_Template.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BoneMapping.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimLightFrameInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Skeleton3D.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Animation3DPlayer.cpp
)
# The 3D mesh component (not yet animated).
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mesh3d/Mesh3DComponent.cpp
)
# Cooked 2D skeletons: bones, poses and the polylines hanging on them.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimationSerialize.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimBone.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimBoneDyn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimSkeleton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimPolylinePoint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimPolyline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimPolylineBank.cpp
)
# Patch banks: templates of textured patches hung on bones, and their posing.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimPatchBank.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimTemplate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimPatchPoint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimPatch.cpp
)
# Animation tracks: the cooked track, its sampling and frame caches, and the partition marker.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimTrack.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimFrameCache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimPartitionEvent.cpp
)
# Sub-animations: the data of a playable stretch of a track, its handle and its playing state.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SubAnim_Template.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubAnim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubAnimFrameInfo.cpp
)
# Animation resource packages, texture banks, bank id redirects and sub-animation sets.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimPathAABB.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextureBankPath.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IdRedirect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BankIdChange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimResourcePackage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubAnimSet_Template.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubAnimSet.cpp
)
# The per-frame animation info, template switches and the patch depth list.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimTrackBML.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimPatchZList.cpp
)
# The patch draw and the anim mesh scene primitive with its pass primitive and render in texture.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimDraw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimMeshScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimMeshScenePass.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderInTextureData.cpp
)
# Components that pose the 2D animation from outside: the simple-anim renderer and the basic IK.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RenderSimpleAnimComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BasicIKComponent.cpp
)
# The play-animation list.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PlayAnimComponent.cpp
)
# Baked vertex animation: the "asc" data, its instances and the vertex fill.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimMeshVertex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SingleAnimDataRuntime.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SingleAnimData.cpp
)
# The anim mesh vertex component and its pet variant.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimMeshVertexComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimMeshVertexPetComponent.cpp
)
# The procedural bone registry and the random bank change component.
list(APPEND TYG_ANIMATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralBoneComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RandomAnimBankChangeComponent.cpp
)
