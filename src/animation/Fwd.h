#pragma once

// Forward declarations of the 2D animation data classes.

namespace TYG
{
    class AnimationSerialize;
    class AnimSkeleton;
    class AnimBone;
    class AnimBoneDyn;
    class AnimGlobalData;
    class AnimPolylineBank;
    class AnimPolyline;
    class AnimPolylinePoint;
    class AnimTrack;
    class AnimPatchBank;
    class AnimTemplate;
    class AnimPatchPoint;
    class AnimPatch;
    class AnimManager;
    class AnimSkeletonResource;
    class AnimTrackResource;
    class AnimPatchBankResource;
    class AnimMeshVertex;
    class AnimMeshVertexResource;
    class SingleAnimData;
    class SingleAnimDataRuntime;
}
