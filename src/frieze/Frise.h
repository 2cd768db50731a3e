#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Transform2d.h"
#include "core/math/Vec2d.h"
#include "core/memory/MemoryId.h"
#include "files/path/Path.h"
#include "physics/PolyLine.h"
#include "physics/PolyPointList.h"
#include "render/GFXPrimitiveParam.h"
#include "world/Fwd.h"
#include "world/Pickable.h"

#include <cstddef>
#include <cstdint>

namespace TYG
{
    class ColorInteger;
    class EdgeFluid;
    class FriseConfig;
    class FriseTextureConfig;
    class GFXMaterialShader_Template;
    struct VertexAnim;

    /// The placed terrain object: a point list dressed by its configuration (the Pickable's
    /// template) into meshes, fluids and collision polylines. Its cooked build records are in
    /// frieze/FriseRecords.h.
    class Frise : public Pickable
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Frise, Pickable)

    public:
        struct IndexList;
        struct MeshBuildData;
        struct MeshStaticData;
        struct MeshAnimData;
        struct MeshOverlayData;
        struct MeshFluidData;
        struct CollisionData;

        Frise();
        ~Frise() override;

        // Always allocated from its own pool, whatever id the caller names.
        static void* operator new(std::size_t size, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void* operator new(std::size_t size) noexcept { return operator new(size, MemoryId::ID_NEW); }
        static void* operator new(std::size_t, void* place) noexcept { return place; }
        static void operator delete(void* block, MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
        static void operator delete(void* block) noexcept;
        static void operator delete(void*, void*) noexcept {}

        /// Reading checks the cooked records: a frieze whose indices leave their vertex lists,
        /// or whose stream failed, keeps its authored fields and loses every cooked record, to
        /// be built from its points.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        /// Writes the checkpoint archive (flags 8) of this frieze's actors-manager entry; the
        /// world's restore reads it back.
        void storeSnapshot() override;

        /// The configuration (the template) the template database gave for the template path;
        /// null before loadTemplate or when the file is missing or of another class.
        const FriseConfig* getConfig() const;
        /// A FriseConfig from the template database; released with the frieze.
        TemplatePickable* requestTemplate(const Path& path) override;
        void acquireTemplate() override;

        /// 0 is invisible, 1 opaque.
        void setAlpha(float alpha) { m_alpha = alpha; }
        float getAlpha() const { return m_alpha; }

        // ---- Authored and checkpoint fields
        uint32_t getSeed() const { return m_seed; }
        void setSeed(uint32_t seed) { m_seed = seed; }
        /// Per placed 3D mesh, the mesh element to use; negative or past the end lets the seeder choose.
        vector<int32_t, MemoryId::ID_VECTOR>& getMeshElementChoices() { return m_meshElementChoices; }
        PolyPointList& getPointsData() { return m_pointsList; }
        const PolyPointList& getPointsData() const { return m_pointsList; }
        uint32_t getCapMode() const { return m_capMode; }
        void setCapMode(uint32_t mode) { m_capMode = mode; }
        bool getStartCapAlternate() const { return m_startCapAlternate; }
        bool getEndCapAlternate() const { return m_endCapAlternate; }
        void setCapAlternates(bool start, bool end)
        {
            m_startCapAlternate = start;
            m_endCapAlternate = end;
        }
        const Vec2d& getFillUvOrigin() const { return m_fillUvOrigin; }
        void setFillUvOrigin(const Vec2d& origin) { m_fillUvOrigin = origin; }
        bool hasCookedBuild() const { return m_hasCookedBuild; }
        void setHasCookedBuild(bool cooked) { m_hasCookedBuild = cooked; }
        const Transform2d& getCookedTransform() const { return m_cookedTransform; }
        void setCookedTransform(const Transform2d& transform) { m_cookedTransform = transform; }
        float getCookedDepth() const { return m_cookedDepth; }
        void setCookedDepth(float depth) { m_cookedDepth = depth; }
        GFXPrimitiveParam& getGfxPrimitiveParamSerialized() { return m_gfxPrimitiveParamSerialized; }
        float getDrawDepthOffset() const { return m_drawDepthOffset; }
        void setDrawDepthOffset(float offset) { m_drawDepthOffset = offset; }
        float getUvXOffset() const { return m_uvXOffset; }
        float getUvYOffset() const { return m_uvYOffset; }
        void setUvOffset(float x, float y)
        {
            m_uvXOffset = x;
            m_uvYOffset = y;
        }
        bool getUvXFlip() const { return m_uvXFlip; }
        bool getUvYFlip() const { return m_uvYFlip; }
        void setUvFlips(bool x, bool y)
        {
            m_uvXFlip = x;
            m_uvYFlip = y;
        }
        float getUvYScale() const { return m_uvYScale; }
        void setUvYScale(float scale) { m_uvYScale = scale; }
        const Vec2d& getFillUvOffset() const { return m_fillUvOffset; }
        void setFillUvOffset(const Vec2d& offset) { m_fillUvOffset = offset; }
        float getStoredAnimGlobalSync() const { return m_animGlobalSync; }
        void setAnimGlobalSync(float phase) { m_animGlobalSync = phase; }
        uint32_t getUvAtlasIndex() const { return m_uvAtlasIndex; }
        uint32_t getUvDataIndex() const { return m_uvDataIndex; }
        void setUvIndices(uint32_t atlas, uint32_t data)
        {
            m_uvAtlasIndex = atlas;
            m_uvDataIndex = data;
        }
        float getBuildSizeFactor() const { return m_buildSizeFactor; }
        void setBuildSizeFactor(float factor) { m_buildSizeFactor = factor; }
        bool getMovingCollision() const { return m_movingCollision; }
        void setMovingCollision(bool moving) { m_movingCollision = moving; }
        bool getUseDefaultPrimitiveParam() const { return m_useDefaultPrimitiveParam; }
        void setUseDefaultPrimitiveParam(bool use) { m_useDefaultPrimitiveParam = use; }
        /// 0 to 3 force every edge's texture zone; other values let the edge angle choose.
        int32_t getEdgeZoneMode() const { return m_edgeZoneMode; }
        void setEdgeZoneMode(int32_t mode) { m_edgeZoneMode = mode; }
        const Path& getMaterialShaderPath() const { return m_materialShaderPath; }
        void setMaterialShaderPath(const Path& path) { m_materialShaderPath = path; }
        float getAnimSpeedFactor() const { return m_animSpeedFactor; }
        void setAnimSpeedFactor(float factor) { m_animSpeedFactor = factor; }
        float getAnimShaderParam() const { return m_animShaderParam; }
        void setAnimShaderParam(float value) { m_animShaderParam = value; }
        const Color& getFadeTargetColor() const { return m_fadeTargetColor; }
        void setFadeTargetColor(const Color& color) { m_fadeTargetColor = color; }
        bool isCollisionDisabled() const { return m_collisionDisabled; }
        void setCollisionDisabled(bool disabled) { m_collisionDisabled = disabled; }

        // ---- Cooked and built data. Each record pointer is null or owns its record.
        float getZExtentMin() const { return m_zExtentMin; }
        float getZExtentMax() const { return m_zExtentMax; }
        void setZExtent(float min, float max)
        {
            m_zExtentMin = min;
            m_zExtentMax = max;
        }
        MeshBuildData* getMeshBuildData() const { return m_meshBuildData; }
        MeshStaticData* getStaticDataMesh() const { return m_meshStaticData; }
        MeshAnimData* getMeshAnimData() const { return m_meshAnimData; }
        MeshOverlayData* getMeshOverlayData() const { return m_meshOverlayData; }
        MeshFluidData* getMeshFluidData() const { return m_meshFluidData; }
        CollisionData* getCollisionData() const { return m_collisionData; }
        /// The world polylines of the collision data; null without collision data.
        vector<PolyLine*, MemoryId::ID_VECTOR>* getCollisionData_WorldSpace() const;
        PolyPointList& getVisualPolyPointListLocal() { return m_visualPolyPointListLocal; }
        PolyLine& getVisualPolyline() { return m_visualPolyline; }

        /// Hand the frieze a record made at run time (memory id 29); the one held is deleted.
        void setMeshBuildData(MeshBuildData* data);
        void setMeshStaticData(MeshStaticData* data);
        void setMeshAnimData(MeshAnimData* data);
        void setMeshOverlayData(MeshOverlayData* data);
        void setMeshFluidData(MeshFluidData* data);
        /// Polylines of the record become the frieze's: they go before the record does.
        void setCollisionData(CollisionData* data);
        /// Deletes every cooked record (the collision polylines first), empties the outline and
        /// clears hasCookedBuild: the frieze will be built from its points.
        void dropCookedData();

        // ---- Build state, edge list and corner pass
        struct BuildState;
        struct edgeFrieze;
        struct edgeRun;
        using EdgeList = vector<edgeFrieze, MemoryId::ID_VECTOR>;
        using EdgeRunList = vector<edgeRun, MemoryId::ID_VECTOR>;

        /// Null outside a build.
        BuildState* getBuildState() const { return m_buildState; }
        /// Ends the build's working state (the build entry's last step).
        void deleteBuildState();
        const Angle& getAnimAngle() const { return m_animAngle; }
        void setAnimAngle(const Angle& angle) { m_animAngle = angle; }

        /// Releases the products of the previous build and creates the build state from the
        /// configuration. False, nothing done, without a configuration.
        bool initBuild(const FriseConfig* config, uint32_t textureConfigCount, bool skipPhysicsRegistration);
        /// Bounds the heights and sets up the vertex animation; nothing without a build state.
        void checkBuildState(const FriseConfig* config);
        /// The first texture configuration that is drawable and neither the fill's nor the
        /// special one; -1 when none.
        static int32_t getDefaultTextureConfigIndex(const FriseConfig* config);

        /// One edge per stretch between distinct points; returns the edge count (0 without a
        /// build state or with fewer than 2 points).
        uint32_t buildEdgeList(EdgeList& edges);
        /// False when the vector is 1e-5 long or less; the direction is then (0, 0).
        static bool setEdgeSight(edgeFrieze& edge, const Vec2d& sight);
        /// The four offset points across the start and the end.
        static void computeEdgePoints(const FriseConfig* config, edgeFrieze& edge);
        /// Drops edge i into the kept edge j before it; k is the kept edge before j.
        bool mergeEdges(EdgeList& edges, uint32_t i, uint32_t j, uint32_t k);
        /// Moves the start and keeps the end.
        static void moveEdgeStart(edgeFrieze& edge, const Vec2d& point);
        /// A copy before index (appended for index 0); edgeCount grows by 1.
        void insertEdge(EdgeList& edges, const edgeFrieze& edge, uint32_t index);
        uint32_t getNextEdgeIndex(uint32_t index) const;
        uint32_t getPreviousEdgeIndex(uint32_t index) const;
        /// -1 when none, searching [index, edgeCount).
        int32_t findFirstKeptEdge(const EdgeList& edges, uint32_t index) const;
        /// -1 when none, searching down from index.
        int32_t findLastKeptEdge(const EdgeList& edges, int32_t index) const;
        /// The kept edge before index, wrapping on a looping frieze; -1 when none.
        int32_t findPreviousKeptEdge(const EdgeList& edges, uint32_t index) const;
        uint32_t getKeptEdgeCount(const EdgeList& edges) const;
        uint32_t getCollapsedKeptEdgeCount(const EdgeList& edges) const;
        /// True when an edge of the run carries the switch-texture flag.
        bool runHasExtremitySwitch(const edgeRun& run, const EdgeList& edges) const;
        /// The previous edge's end height equals the edge's start height.
        static bool isSameCornerHeight(const edgeFrieze& previous, const edgeFrieze& edge);
        bool isSameCornerHeight(const EdgeList& edges, uint32_t index) const;
        static void copyEdgeHeights(edgeFrieze& target, const edgeFrieze& before, const edgeFrieze& after);
        /// The strip's ends across the frieze point of the edge, just before it.
        void getPointStripEnds(const FriseConfig* config, const edgeFrieze& edge, Vec2d& low, Vec2d& high) const;
        /// The same across frieze point j, with j's scale, just after it.
        void getPointStripEndsAt(const FriseConfig* config, const edgeFrieze& edge, Vec2d& low, Vec2d& high,
                                 uint32_t j) const;
        static bool isEdgeCollisionHole(const edgeFrieze& edge);
        bool isEdgeVisualHole(const edgeFrieze& edge) const;
        /// Points at offset t across the strip's start, its end and the corner.
        static Vec2d getOffsetLineStart(const edgeFrieze& edge, float t);
        static Vec2d getOffsetLineStop(const edgeFrieze& edge, float t);
        static Vec2d getCornerPointAt(const edgeFrieze& edge, float t);

        /// Mitres the corners, cuts every edge to its visible part, merges and collapses the
        /// short ones and compacts the list.
        void buildEdgeCorners(EdgeList& edges, bool dropShortLastEdge);
        bool computeEdgeCorner(const FriseConfig* config, edgeFrieze& edge, edgeFrieze& previous, float& cosine,
                               float cornerLimit) const;
        /// False when the corner does not fit on the two edges.
        bool computeVisibleRange(edgeFrieze& edge, edgeFrieze& previous, float cosine) const;
        void collapseEdge(EdgeList& edges, uint32_t previous, uint32_t index);
        void compactEdgeList(const FriseConfig* config, EdgeList& edges);
        void finishEdgeList(const FriseConfig* config, EdgeList& edges);
        /// Whether the pair (edge i after the kept edge k) takes the long minimum length.
        bool useLongMinimumLength(EdgeList& edges, uint32_t i, uint32_t k);
        /// The method's corner insertion between the kept edge k and edge i; true when an edge
        /// was inserted.
        bool insertMethodCorner(EdgeList& edges, uint32_t i, uint32_t k);

        /// The zone hooks of the zone-texturing methods (0, 3, 5, 11).
        enum class ZoneHook
        {
            ZoneChange,   // does the pair change texture zone
            InsertCorner, // insert a corner edge before edge i
        };
        /// One entry for every zone hook, always called with the build method, then the edge
        /// list, the configuration, edge i, the kept edge k before it and the kept edge before
        /// k (-1 none). Answers false (no zone change, nothing inserted) for now.
        bool dispatchZoneHook(ZoneHook hook, uint32_t method, EdgeList& edges, const FriseConfig* config, uint32_t i,
                              uint32_t k, int32_t keptBeforeK);


        // ---- Collision polylines and their physics
        /// An empty collision data record (memory id 29) in place of the one held, which is
        /// deleted with its polylines first.
        void createCollisionData();
        /// Deletes the record (its vectors only; the polylines are not touched) and clears the
        /// pointer; nothing without one.
        void releaseCollisionData();
        /// A new record with count empty point lists and no polylines.
        void resetCollisionData(uint32_t count);
        /// Destroys every polyline, then the record; nothing without one.
        void deleteCollisionData();
        /// The same, for the build methods that make no collision.
        void clearCollisionData() { deleteCollisionData(); }
        /// Cleans every point list (short lists dropped, collinear points removed, closed lists
        /// made looping) and makes one polyline per list left; with none left the record goes.
        void finalizeCollisionData();
        /// One polyline per point list, from the first count lists; registered with the physics
        /// world unless the build says not to, and put into it when the frieze is active.
        void createCollisionPolylines(uint32_t count);
        /// Owner frieze and depth, then registerCollisionPolyline.
        void initCollisionPolyline(PolyLine* polyline);
        /// Its body goes back to the physics world (out of the world first), its shape and the
        /// polyline are deleted and the entry becomes null.
        void destroyCollisionPolyline(uint32_t index);
        /// A shape (memory id 14; moving when the frieze's collision moves) unless it has one,
        /// and a static body from the physics world, not yet inserted. Collision group: the
        /// material's of edge 0 when it has one other than 0, else 2.
        void registerCollisionPolyline(PolyLine* polyline);
        /// Joins the open ends of the frieze's polylines to the touching open ends of frieze
        /// polylines in the physics world at the frieze's depth (closer than 0.1); the start
        /// point moves onto the end it joins. Looping polylines are never joined.
        void connectCollisionPolylines();
        /// Puts the polylines' bodies into the physics world at the frieze's depth, then joins
        /// their open ends; nothing when they are in already.
        void enableCollision();
        /// Takes the bodies out of the physics world; nothing when they are out already.
        void disableCollision();
        bool isCollisionInWorld() const { return m_collisionInWorld; }
        /// The polylines of the friezes that neither loop nor have both neighbours, in frieze
        /// then polyline order.
        static void collectOpenPolylines(const vector<Frise*>& friezes,
                                         SafeArray<PolyLine*, 8, MemoryId::ID_SAFE_ARRAY>& out);
        /// The scene-load pass: each open polyline whose connection names a previous index
        /// into the open polylines, and whose first point meets that one's last within 0.1,
        /// is joined after it. An index outside the array is ignored.
        static void connectPolylines(const vector<Frise*>& friezes);

        // ---- Collision lines: offset-line points, collision runs, collision points
        struct collisionRun;
        struct CollisionByGameMat;
        /// Points of one offset line or collision run, in order; the caller owns it.
        using PointArray = SafeArray<Vec2d, 8, MemoryId::ID_SAFE_ARRAY>;
        using CollisionRunList = vector<collisionRun, MemoryId::ID_FRIEZE>;
        using GameMatRangeList = vector<CollisionByGameMat, MemoryId::ID_FRIEZE>;

        // Offset-line producers. t is a fraction of the strip height (0 down side, 1 up side).
        // Edge indices wrap modulo the build's edge count; each only appends. collisionHoles
        // picks the hole test: collision holes when set, visual holes otherwise.
        /// The junctions inside a run, from edge skipStart + 1 to edgeCount - skipEnd - 1.
        void addEdgeCollisionPoints(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                    const edgeRun& run, uint32_t skipStart, uint32_t skipEnd, bool collisionHoles,
                                    float t) const;
        /// The same with arc corners.
        void addEdgeCollisionPointsArc(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                       const edgeRun& run, uint32_t skipStart, uint32_t skipEnd,
                                       bool collisionHoles, float t, float smoothing) const;
        /// Points where the line meets a hole between prev and edge; false (nothing added) when
        /// neither is a hole.
        bool addHolePoints(const FriseConfig& config, PointArray& points, const edgeFrieze& edge,
                           const edgeFrieze& prev, bool collisionHoles, float tBefore, float tAfter) const;
        void addSharpCornerPoints(PointArray& points, const edgeFrieze& edge, const edgeFrieze& prev, float t) const;
        void addArcCornerPoints(PointArray& points, const edgeFrieze& edge, const edgeFrieze& prev, float t,
                                float smoothing) const;
        /// A cubic from prev's stop to edge's start. side 0 the whole curve, > 0 its second half,
        /// < 0 its first half; control may be null.
        void addArcJointPoints(PointArray& points, const edgeFrieze& prev, const edgeFrieze& edge, int32_t side,
                               const Vec2d* control, float tBefore, float tAfter, float smoothing) const;
        /// prevRun null adds nothing.
        void addRunJointPointsArc(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                  const edgeRun* prevRun, const edgeRun& run, bool collisionHoles, float tBefore,
                                  float tAfter, float smoothing) const;
        /// Note the order: the run's own t comes before the previous run's.
        void addRunJointPoints(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                               const edgeRun* prevRun, const edgeRun& run, bool collisionHoles, float tRun,
                               float tBefore) const;
        /// prev's stop at tBefore, edge's start at tAfter and the curve's middle between them.
        void getJointCurvePoints(const edgeFrieze& edge, const edgeFrieze& prev, float tAfter, float tBefore,
                                 Vec2d& stopBefore, Vec2d& startAfter, Vec2d& middle) const;
        void addJointCurvePoints(PointArray& points, const edgeFrieze& edge, const edgeFrieze& prev, float tAfter,
                                 float tBefore) const;
        /// Between edge index and the next: the stop and the middle.
        void addJointCurveFirstHalf(PointArray& points, const EdgeList& edges, uint32_t index, float t,
                                    float tNext) const;
        /// Between the previous edge and edge index: the middle and the start.
        void addJointCurveSecondHalf(PointArray& points, const EdgeList& edges, uint32_t index, float t,
                                     float tPrev) const;
        /// Square to the polyline at the edge's own point.
        void addHoleStartPoint(const FriseConfig& config, PointArray& points, const edgeFrieze& edge, float t) const;
        /// Square to the polyline at point pointIndex, turned as the edge's point edge.
        void addHoleStopPoint(const FriseConfig& config, PointArray& points, const edgeFrieze& edge,
                              uint32_t pointIndex, float t) const;
        /// How much a corner's curve must be subdivided: the scale or the height jump across it.
        float getCornerCurveFactor(const edgeFrieze& next, const edgeFrieze& prev) const;
        /// Moves the two inner control points of a corner curve along the strip's sides.
        static void getBezierCornerTangents(const edgeFrieze& prev, const edgeFrieze& next, Vec2d& control1,
                                            Vec2d& control2, float k1, float k2);

        /// Cuts the collidable stretches of the edge runs into collision runs and creates one
        /// empty point list per list index; false (and no collision data) when nothing collides.
        /// Edge run 0 of a looping single-run frieze may be rotated.
        bool buildCollisionRuns(const EdgeList& edges, EdgeRunList& edgeRuns, CollisionRunList& runs);
        bool isEdgeRunCollidable(const edgeRun& run, const edgeFrieze& firstEdge) const;
        /// In [0, 1].
        float getEdgeRunCollisionOffset(const edgeRun& run) const;
        /// The edge run's offset, mirrored for reversed copies.
        float getCollisionRunOffset(const edgeRun& run, const collisionRun& collision) const;

        /// Fills each run's point list of the collision data; nothing without a configuration.
        void buildCollisionPoints(const EdgeList& edges, const EdgeRunList& edgeRuns, const CollisionRunList& runs);
        void buildCollisionStart(const FriseConfig& config, const EdgeList& edges, PointArray& points,
                                 const edgeFrieze& edge, uint32_t index, const collisionRun& run, float offset) const;
        void buildCollisionStop(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                uint32_t lastIndex, const collisionRun& run, float offset) const;
        /// The texture's material, else the configuration's; null when both are empty.
        static const Path* getEdgeRunGameMaterial(const FriseConfig& config, int32_t textureIndex);
        /// Writes the points into the run's list, reversed as flip and the copy mode ask.
        void writeCollisionPoints(const FriseConfig& config, const PointArray& points, const GameMatRangeList& ranges,
                                  const collisionRun& run);
        /// Appends point unless it is too near last or continues the line from beforeLast (then
        /// last moves onto it). True when the list changed.
        static bool addCollisionPoint(const FriseConfig& config, PolyPointList& list, const Vec2d& point, Vec2d& last,
                                      Vec2d& beforeLast, uint32_t& count, const Path& material);
        /// The same, and an appended point's edge gets the material.
        static bool addCollisionPointWithMaterial(const FriseConfig& config, PolyPointList& list, const Vec2d& point,
                                                  Vec2d& last, Vec2d& beforeLast, uint32_t& count,
                                                  const Path& material);
        /// a within distance of the line through b and p.
        static bool isPointNearLine(const Vec2d& p, const Vec2d& a, const Vec2d& b, float distance);
        Vec2d getCornerCollisionPoint(const FriseTextureConfig& texture, const collisionRun& run,
                                      const edgeFrieze& edge, const edgeFrieze& prev, float offset,
                                      float prevOffset) const;
        /// mode 1: corner, start; mode 0: stop, corner; other: stop, corner, start.
        void buildCollisionCorner(const FriseConfig& config, PointArray& points, const EdgeList& edges,
                                  const edgeRun& run, const collisionRun& collision, uint32_t mode, float offset,
                                  float prevOffset) const;

        // ---- Collision builders, fluid edges and edge tests
        /// Collision of build methods 0, 1, 2, 6 and 13: runs, default lines, finish.
        void buildCollision_Default(const EdgeList& edges, EdgeRunList& edgeRuns, CollisionRunList& runs);
        /// Build method 4: the default lines, then, when the configuration builds collision,
        /// side 0 of the fluid lines and the finish.
        void buildCollision_Fluid(const EdgeList& edges, EdgeRunList& edgeRuns, CollisionRunList& runs);
        /// Build method 7: as method 4 with every cushion side, in order.
        void buildCollision_FluidCushion(const EdgeList& edges, EdgeRunList& edgeRuns, CollisionRunList& runs);
        /// One point list per edge fluid with an active cushion process on that side; side 1
        /// walks the edge fluids last to first. Nothing without fluid data or a side above 1.
        void buildFluidCollisionLines(const FriseConfig& config, uint32_t side);
        /// Faded colours at the ends of each chain of touching edge fluids, and the fluid
        /// layers' colours.
        void setFluidEdgeColors(const FriseTextureConfig& texture, vector<EdgeFluid, MemoryId::ID_VECTOR>& fluids) const;
        /// Hands the first drawable texture's material to every edge fluid and links the fluid
        /// data and its levels to their owners; nothing without fluid data.
        void initFluidMaterials();
        /// -1 when no edge below the build's edge count is drawable.
        int32_t getFirstDrawableEdge(const EdgeList& edges) const;
        bool isEdgeDrawable(const edgeFrieze& edge) const;
        /// Edge index 0 of an open frieze has none: false.
        bool isPreviousEdgeDrawable(const EdgeList& edges, uint32_t index) const;
        /// Square the fluid quad's start (points[0]) or end (points[2]) to the unit direction.
        static Vec2d alignFluidStart(Vec2d* points, const Vec2d& direction);
        static Vec2d alignFluidStop(Vec2d* points, const Vec2d& direction);
        /// Body up, body down, end up, end down. The ends fade unless the frieze loops and
        /// force is clear.
        void getCapColors(const FriseTextureConfig& texture, bool force, ColorInteger& bodyUp, ColorInteger& bodyDown,
                          ColorInteger& endUp, ColorInteger& endDown) const;
        /// The frieze's own material shader, set on its fluids' materials; null when none. Not owned.
        const GFXMaterialShader_Template* getMaterialShaderOverride() const { return m_materialShaderOverride; }
        void setMaterialShaderOverride(const GFXMaterialShader_Template* shader) { m_materialShaderOverride = shader; }

        // ---- Mesh building: shared operations, run strips, u lengths, single strip
        // Elaborated names keep Vec3d, VertexAnim and VertexPNC3T out of this header.
        struct CornerBuildData;
        /// Texture coordinates of one corner fan: pivot, first rim vertex, last rim vertex.
        struct CornerFanUV
        {
            CornerFanUV() = default;
            CornerFanUV(const Vec2d& pivotUV, const Vec2d& firstRimUV, const Vec2d& lastRimUV)
                : pivot(pivotUV), firstRim(firstRimUV), lastRim(lastRimUV)
            {
            }
            Vec2d pivot;
            Vec2d firstRim;
            Vec2d lastRim;
        };
        static constexpr uint32_t kCornerSlotCount = 9;
        /// Fills both corner fan tables; run once at start-up, before any build.
        static void initCornerFanUVs();
        /// Table 0 (A: the run after the corner) or 1 (B: the run before it), nine rows by slot.
        static const CornerFanUV* getCornerFanUVs(uint32_t table);

        /// Colours here are packed ARGB, alpha in bits 24 to 31.
        static uint32_t withAlpha(uint32_t color, uint8_t alpha);
        static void getBodyColors(const FriseTextureConfig& texture, uint32_t& up, uint32_t& down);
        /// Body up, body down, end up, end down, packed.
        void getCapColors(const FriseTextureConfig& texture, bool force, uint32_t& bodyUp, uint32_t& bodyDown,
                          uint32_t& endUp, uint32_t& endDown) const;
        /// The cap quad's colours in quad order: end down, end up, body down, body up.
        static void setStartCapColors(uint32_t bodyDown, uint32_t bodyUp, uint32_t endDown, uint32_t endUp,
                                      uint32_t colors[4]);
        /// Body down, body up, end down, end up.
        static void setStopCapColors(uint32_t bodyDown, uint32_t bodyUp, uint32_t endDown, uint32_t endUp,
                                     uint32_t colors[4]);
        /// Sets lower to (alpha of first < alpha of second) when they differ; untouched otherwise.
        static void isAlphaLower(uint32_t first, uint32_t second, bool& lower);
        /// Quad points in quad order and the depths added to their vertices.
        static void buildStartCapQuad(const FriseConfig& config, const edgeFrieze& edge, bool extended, float height,
                                      float length, Vec2d points[4], float depths[4]);
        static void buildStopCapQuad(const FriseConfig& config, const edgeFrieze& edge, bool extended, float height,
                                     float length, Vec2d points[4], float depths[4]);
        /// Down points take the build's down depth, up points its up depth; 0 without a build.
        class Vec3d getStartDownPos3d(const edgeFrieze& edge) const;
        class Vec3d getStartUpPos3d(const edgeFrieze& edge) const;
        class Vec3d getStopDownPos3d(const edgeFrieze& edge) const;
        class Vec3d getStopUpPos3d(const edgeFrieze& edge) const;
        class Vec3d getUpPos3d(const Vec2d& point) const;
        class Vec3d getDownPos3d(const Vec2d& point) const;
        static class Vec3d getPos3d(const Vec2d& point, float z);
        /// Keeps u below 1 (positive step) or the tile above 0 (negative step); writes the u of
        /// the quad's four UVs.
        static void wrapTileU(float& u, float& u2, Vec2d uvs[4], float step);

        // Run strips. Colours: up, down, end up, end down; the end pair opens and closes a run.
        // The cursors carry over from one run to the next. Nothing is appended once the vertex
        // list is full (the build state's vertexLimitReached is then set).
        void buildRunStrip(const FriseConfig& config, const EdgeList& edges, const edgeRun& run, IndexList& list,
                           uint32_t upColor, uint32_t downColor, uint32_t endUpColor, uint32_t endDownColor,
                           float uScale, uint16_t& upIndex, uint16_t& downIndex, Vec2d& uvUp, Vec2d& uvDown);
        void buildRunStripAnimated(const FriseConfig& config, const EdgeList& edges, const edgeRun& run,
                                   IndexList& list, uint32_t upColor, uint32_t downColor, uint32_t endUpColor,
                                   uint32_t endDownColor, float uScale, uint16_t& upIndex, uint16_t& downIndex,
                                   Vec2d& uvUp, Vec2d& uvDown);
        /// Two triangles between the pair (downIndex, upIndex) and the last two vertices, which
        /// become the pair. The diagonal follows the alpha when the down alphas differ.
        void addQuadIndices(IndexList& list, uint16_t& downIndex, uint16_t& upIndex, bool diagonal) const;
        void addQuadIndicesAnimated(IndexList& list, uint16_t& downIndex, uint16_t& upIndex, bool diagonal) const;
        /// Four vertices (down, up, down, up) and two triangles; zOffsets may be null.
        void addQuad(IndexList& list, const Vec2d points[4], const Vec2d uvs[4], const uint32_t colors[4],
                     bool diagonal, const float* zOffsets);
        /// Vertices 1 and 3 take wave values when animate1 and animate3 say so.
        void addQuadAnimated(const struct VertexAnim& anim, IndexList& list, const Vec2d points[4], const Vec2d uvs[4],
                             const uint32_t colors[4], bool diagonal, const float* zOffsets, bool animate1,
                             bool animate3);

        // Run u lengths and stretch.
        /// The u the next run starts at; wraps the running u to whole u steps.
        float getRunUStart();
        /// True when at least one run has a texture.
        bool stretchRunsU(EdgeList& edges, EdgeRunList& runs);
        void stretchRunU(const FriseConfig& config, EdgeList& edges, edgeRun& run);
        /// Every textured run: u lengths, then uStretch = uStep / width.
        void stretchRunsUOpen(EdgeList& edges, EdgeRunList& runs);
        void computeRunULengths(const FriseConfig& config, EdgeList& edges, const edgeRun& run);
        /// factor = 0.5 / height makes u the length in strip heights.
        void computeEdgeULength(edgeFrieze& edge, const edgeFrieze* prev, const edgeFrieze* next, float factor) const;
        float getCornerULength(const FriseConfig& config, const edgeRun& run, const edgeFrieze& edge,
                               const edgeFrieze& prev) const;
        static float getArcCornerULength(const FriseConfig& config, float angle, float coeff, float radius,
                                         float scale);
        /// Joins neighbouring runs of one texture, wrapping around a looping frieze.
        void mergeEdgeRuns(EdgeRunList& runs) const;

        // Build method 1.
        void buildFrieze_SingleStrip(EdgeList& edges, EdgeRunList& runs);
        /// False when the configuration has no drawable texture.
        bool buildEdgeRuns_SingleStrip(const EdgeList& edges, EdgeRunList& runs) const;
        void buildMesh_SingleStrip(const EdgeList& edges, const EdgeRunList& runs);
        /// Ends a build whose vertex lists passed the u16 index range: one log line, and every
        /// vertex and index of the mesh build data dropped. False (nothing done) otherwise.
        bool dropMeshOnVertexLimit();

        // ---- Mesh building: capped strips, fill quads and fill offset
        /// Build methods 2 (u step 0.5) and 13 (u step 0.25): one strip with a quarter-width cap
        /// cell at each free end. Nothing without a configuration, an edge or a drawable texture.
        void buildFrieze_Caps(EdgeList& edges, EdgeRunList& edgeRuns, float uStep);
        /// Build method 6: the same with half-width caps and no alternate cap cells.
        void buildFrieze_CapsHalf(EdgeList& edges, EdgeRunList& edgeRuns);
        /// width x factor.
        float getCapWidth(float factor) const;
        /// Shortens the first edge at its start and the last at its stop so the caps, which
        /// stick out, keep the frieze's length; never leaves an edge shorter than 0.001.
        void cutCapEnds(EdgeList& edges, float startCut, float stopCut);
        /// One run over every edge with the first drawable texture; false when there is none.
        bool buildEdgeRuns_Caps(EdgeList& edges, EdgeRunList& edgeRuns);
        /// Cap u ranges as (u at the outer end, u at the inner end).
        void getCapUVs_Quarter(Vec2d& startRange, Vec2d& stopRange) const;
        void getCapUVs_Half(Vec2d& startRange, Vec2d& stopRange) const;
        /// The strip of run 0 with its start and stop cap quads.
        void buildMesh_Caps(EdgeList& edges, EdgeRunList& edgeRuns, const Vec2d& startRange, const Vec2d& stopRange,
                            float capFactor);
        /// One quad per edge from its corner to the next one's, in the fill texture fading to
        /// transparent on the up side; then pulls the strip points onto the corners. Nothing
        /// when the configuration has no fill texture.
        void buildFillQuads(EdgeList& edges);
        /// Height fraction in [0, 1] where the run's fill outline meets its edges; 0 once the
        /// fill quads are built.
        float getFillOffset(const FriseConfig* config, const edgeRun& run) const;

        // ---- Mesh building: welding, fill mesh, index-list pruning and mesh elements
        using IndexListVector = vector<IndexList, MemoryId::ID_VECTOR>;
        /// cos and sin of the fill's uvAngle and the inverse of its uvScale (0 for a zero
        /// component).
        struct FillUvTransform
        {
            float cosine = 1.0f;
            float sine = 0.0f;
            Vec2d invScale;
        };

        /// Welds the list against every static vertex of the mesh build data; nothing without one.
        void weldStaticMesh(IndexList& list);
        /// The same against the animated vertices.
        void weldAnimMesh(IndexList& list);

        /// Appends the fill's triangles to the static vertices and the fill texture's static
        /// index list. Nothing without a configuration, fill texture, edge runs or mesh build data.
        void buildFillMesh(const EdgeList& edges, const EdgeRunList& edgeRuns);
        /// The inner outline of the strip along the edge runs, at each run's fill offset.
        void buildFillOutline(const FriseConfig& config, PointArray& outline, const EdgeList& edges,
                              const EdgeRunList& edgeRuns) const;
        /// Drops points nearer than 0.01 to the last one and, unless the fill offset is 0,
        /// points that continue a straight line.
        static void simplifyFillOutline(const FriseConfig& config, const PointArray& outline, PointArray& out);
        /// Triangulates the outline into new static vertices and list; nothing written when it
        /// fails.
        void buildFillTriangles(const FriseConfig& config, const PointArray& outline, IndexList& list);
        static FillUvTransform getFillUvTransform(const FriseConfig& config);
        /// Before the floor shift of buildFillTriangles.
        Vec2d computeFillUv(const FillUvTransform& transform, const Vec2d& point) const;

        /// Removes lists of fewer than 3 indices; a survivor's texture index is its position
        /// before pruning.
        static void pruneIndexLists(IndexListVector& lists);
        /// Adds an element drawn with the texture's material and a new index buffer of
        /// indexCount entries (null without a graphics adapter); UV animation bits are only set.
        /// The new element's index, or TYG_Mesh::kInvalidIndex when none could be added.
        uint32_t setupMeshElement(class TYG_Mesh& mesh, const FriseTextureConfig& texture, uint32_t indexCount) const;
        /// Grows the box on every side by the larger vertex-animation amplitude; nothing without
        /// a configuration.
        void growAnimBounds(AABB& box) const;

        // ---- Mesh building: finishing, upload, release and the overlay wave
        /// Prune, weld and upload the build's static lists into a new static mesh; fewer than 3
        /// vertices or no list left leaves no mesh and empty build lists.
        void finishStaticMesh();
        /// The same for the animated lists; the box grows by the wave amplitude.
        void finishAnimMesh();
        /// Build method 9: the overlay list is drawn with texture configuration textureConfigIndex.
        void finishOverlayMesh(uint32_t textureConfigIndex);
        /// Fill the mesh object from the build data; also for a mesh restored from cooked data.
        void uploadStaticMesh();
        void uploadAnimMesh();
        void uploadOverlayMesh();
        /// Buffers go 3 frames late (frames in flight still read them); the record is freed.
        /// Nothing without that mesh.
        void releaseStaticMesh();
        void releaseAnimMesh();
        void releaseOverlayMesh();
        /// Writes the eight overlay offsets for the current animation time; nothing without an
        /// overlay matrix.
        void updateOverlayWave(const VertexAnim& anim);
        /// The frieze's wave phase in [0, 2 pi), drawn on first use.
        float getAnimGlobalSync();
        void initAnimGlobalSync();
        /// The highest vertex at or below index whose wave amplitude is not zero; -1 when none.
        int32_t findLastAnimatedVertex(int32_t index) const;
        /// Seconds, advanced by the frieze's update.
        float getAnimTime() const { return m_animTime; }
        void setAnimTime(float time) { m_animTime = time; }

    private:
        // Bits of m_recordsInBlock: records a load-in-place read placed in its block, which
        // are destroyed but never freed one by one.
        enum : uint8_t
        {
            kBuildInBlock = 0x01,
            kStaticInBlock = 0x02,
            kAnimInBlock = 0x04,
            kOverlayInBlock = 0x08,
            kFluidInBlock = 0x10,
            kCollisionInBlock = 0x20,
        };

        template <class T>
        void serializeCookedRecord(CSerializerObject* serializer, T*& record, uint8_t inBlockBit, uint32_t flags);
        template <class T>
        void releaseRecord(T*& record, uint8_t inBlockBit);
        /// The checks a read record set must pass before anything uses it.
        bool isCookedDataValid() const;
        void serializeEdgeZoneMode(CSerializerObject* serializer);

        // ---- Collision lines
        void findCollisionStart(const EdgeList& edges, const EdgeRunList& edgeRuns, uint32_t& startRun,
                                uint32_t& startPos) const;
        /// Position of the last collision hole of the edge run; false when it has none.
        bool findLastCollisionHole(const EdgeList& edges, const edgeRun& run, uint32_t& pos) const;
        /// Appends the reversed copies; returns the number of point lists.
        uint32_t duplicateCollisionRuns(CollisionRunList& runs) const;
        static void invertCollisionRunOffsets(collisionRun& run);
        void rotateLoopCollisionRuns(EdgeRunList& edgeRuns, CollisionRunList& runs) const;
        /// The edge at index modulo the build's edge count; null when it lies outside the list.
        const edgeFrieze* getWrappedEdge(const EdgeList& edges, uint32_t index) const;
        /// The run's first edge and the previous run's last; false without a previous run.
        bool getRunJointEdges(const EdgeList& edges, const edgeRun* prevRun, const edgeRun& run,
                              const edgeFrieze*& edge, const edgeFrieze*& prev) const;
        /// The fluid builders' collision: runs and default lines, then, when the configuration
        /// builds collision, the fluid lines of the first sideCount sides and the finish.
        void buildFluidCollision(const EdgeList& edges, EdgeRunList& edgeRuns, CollisionRunList& runs,
                                 uint32_t sideCount);
        /// The junctions inside a run; arc corners with the smoothing when given, else sharp ones.
        void addRunInnerPoints(const FriseConfig& config, PointArray& points, const EdgeList& edges, const edgeRun& run,
                               uint32_t skipStart, uint32_t skipEnd, bool collisionHoles, float t,
                               const float* smoothing) const;
        bool isOffsetLineHole(const edgeFrieze& edge, bool collisionHoles) const;
        /// The point of the frieze's point list at pointIndex, moved across the strip to t,
        /// square to the point edge directionIndex; false when an index leaves the list.
        bool getPolylineSquarePoint(const FriseConfig& config, uint32_t pointIndex, uint32_t directionIndex, float t,
                                    Vec2d& atT, Vec2d& down) const;

        float m_alpha = 1.0f;

        uint32_t m_seed = 0; // 0 at build time: the build stores the frieze's address bits
        vector<int32_t, MemoryId::ID_VECTOR> m_meshElementChoices;
        PolyPointList m_pointsList;
        uint32_t m_capMode = 0;
        bool m_useDefaultPrimitiveParam = true;
        GFXPrimitiveParam m_gfxPrimitiveParamSerialized;
        float m_drawDepthOffset = 0.0f;
        float m_uvXOffset = 0.0f;
        float m_uvYOffset = 0.0f;
        bool m_uvXFlip = false;
        bool m_uvYFlip = false;
        float m_uvYScale = 1.0f;
        Vec2d m_fillUvOffset;
        Vec2d m_fillUvOrigin;
        float m_animGlobalSync = 0.0f;
        uint32_t m_uvAtlasIndex = 0;
        uint32_t m_uvDataIndex = 0;
        float m_buildSizeFactor = 1.0f;
        bool m_movingCollision = false;
        int32_t m_edgeZoneMode = 4;
        bool m_startCapAlternate = false;
        bool m_endCapAlternate = false;
        Path m_materialShaderPath;
        bool m_hasCookedBuild = false;
        Transform2d m_cookedTransform; // identity, set by the constructor
        float m_cookedDepth = 0.0f;
        float m_zExtentMin = 0.0f; // z range of the 3D parts, relative to the frieze's depth
        float m_zExtentMax = 0.0f;
        bool m_collisionDisabled = false;
        float m_animSpeedFactor = 1.0f;
        float m_animShaderParam = 1.0f;
        MeshBuildData* m_meshBuildData = nullptr;
        MeshFluidData* m_meshFluidData = nullptr;
        MeshOverlayData* m_meshOverlayData = nullptr;
        MeshAnimData* m_meshAnimData = nullptr;
        MeshStaticData* m_meshStaticData = nullptr;
        CollisionData* m_collisionData = nullptr;
        PolyPointList m_visualPolyPointListLocal; // outline in local space
        PolyLine m_visualPolyline;                // outline in world space
        Color m_fadeTargetColor;
        uint8_t m_recordsInBlock = 0;

        // ---- Build state, edge list and corner pass
        /// The length of an edge's visible part: |sight| x (stopCoeff - startCoeff), at least 0.
        static void updateVisibleLength(edgeFrieze& edge);
        /// None of edge, neighbour and the third edge (when its index is in range) is a visual
        /// hole, and minLength reaches the edge's visible length.
        bool isEdgeTooShort(const EdgeList& edges, const edgeFrieze& edge, const edgeFrieze& neighbour, int32_t third,
                            float minLength) const;
        void getStripEndsAcross(const FriseConfig* config, const edgeFrieze& edge, uint32_t point, float shift,
                                Vec2d& low, Vec2d& high) const;
        /// The pair's minimum edge length before the scale of its edges.
        float getMinimumLength(const FriseConfig* config, EdgeList& edges, uint32_t i, uint32_t k);
        void buildDegenerateLoop(const FriseConfig* config, EdgeList& edges);

        BuildState* m_buildState = nullptr; // owned; exists during a build only
        Angle m_animAngle;                   // advanced by the vertex animation, in [0, 2 pi)

        // ---- Collision polylines and their physics
        bool m_collisionInWorld = false; // the polylines' bodies are in the physics world

        // ---- Collision builders, fluid edges and edge tests
        const GFXMaterialShader_Template* m_materialShaderOverride = nullptr;

        // ---- Mesh building: shared operations, run strips, u lengths, single strip
        template <class Vertex>
        void buildRunStripImpl(const FriseConfig& config, const EdgeList& edges, const edgeRun& run, IndexList& list,
                               const uint32_t colors[4], float uScale, uint16_t& upIndex, uint16_t& downIndex,
                               Vec2d& uvUp, Vec2d& uvDown);
        template <class Vertex>
        void buildRunStripEdgesImpl(const FriseConfig& config, const EdgeList& edges, const edgeRun& run,
                                    IndexList& list, uint32_t upColor, uint32_t downColor, float uScale,
                                    uint16_t& upIndex, uint16_t& downIndex, Vec2d& uvUp, Vec2d& uvDown,
                                    float& accUp, float& accDown);
        template <class Vertex>
        void openStripImpl(const FriseConfig& config, const edgeFrieze& edge, bool atStop, uint32_t upColor,
                           uint32_t downColor, uint16_t& upIndex, uint16_t& downIndex, const Vec2d& uvUp,
                           const Vec2d& uvDown, const edgeFrieze* previous);
        template <class Vertex>
        void addQuadIndicesImpl(IndexList& list, uint16_t& downIndex, uint16_t& upIndex, bool diagonal) const;
        template <class Vertex>
        void buildCornerImpl(CornerBuildData& data, IndexList& list);
        template <class Vertex>
        void buildCornerSharpImpl(CornerBuildData& data, IndexList& list);
        template <class Vertex>
        void buildCornerArcImpl(CornerBuildData& data, IndexList& list);
        template <class Vertex>
        void buildCornerCurveImpl(CornerBuildData& data, IndexList& list);
        void centerCornerUV(CornerBuildData& data, float& vertexU, float a, float b) const;
        static void advanceRunUV(const edgeRun& run, const edgeFrieze& edge, Vec2d& uvUp, Vec2d& uvDown,
                                 float uScale, float accUp, float accDown);
        /// Appends count vertices; false (nothing appended, the limit flag set) past the u16 range.
        template <class Vertex>
        bool appendVertices(uint32_t count, uint32_t& first);
        template <class Vertex>
        vector<Vertex, MemoryId::ID_VECTOR>* getVertexList() const;
        /// The wave values of an up-row vertex, angle given; advances the build's running sums.
        void setVertexAnimData(const struct VertexAnim& anim, float angle, struct VertexPNC3T& vertex);
        void setVertexAnimFromEdgeVector(const struct VertexAnim& anim, const edgeFrieze& edge, struct VertexPNC3T& vertex);
        void setVertexAnimFromCornerNormal(const struct VertexAnim& anim, const edgeFrieze& edge, struct VertexPNC3T& vertex);
        void setVertexAnimFromDirection(const struct VertexAnim& anim, const Vec2d& direction, struct VertexPNC3T& vertex);
        static void clearVertexAnimData(struct VertexPNC3T& vertex);
        static void copyVertexAnimData(struct VertexPNC3T& vertex, const struct VertexPNC3T& source);
        /// max(1, floor(0.5 + a x b x c)), bounded so that a huge factor cannot overflow.
        static uint32_t getCornerStepCount(float a, float b, float c);
        static float getChordLength(float angle, float radius);
        static float getCornerSegmentU(float angle, float coeff, const Vec2d& vector, float uScale);

        // ---- Mesh building: capped strips, fill quads and fill offset
        /// The entry's steps before the mesh: edge list, cut ends, corners, the run and its u
        /// stretch; false when nothing is to be drawn.
        bool prepareCapEdges(EdgeList& edges, EdgeRunList& edgeRuns, float uStep, float capFactor);

        // ---- Mesh building: welding, fill mesh, index-list pruning and mesh elements

        // ---- Mesh building: finishing, upload, release and the overlay wave
        float m_animTime = 0.0f;
    };
}
