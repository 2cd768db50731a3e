#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/GFX_Vector4.h"
#include "core/math/Matrix44.h"
#include "core/math/Transform2d.h"
#include "core/math/Vec2d.h"
#include "core/string/String8.h"
#include "core/template/TemplateSingleton.h"
#include "render/FogManager.h"
#include "render/Fwd.h"
#include "render/GFXAdapter_screenTransitionManager.h"
#include "render/GFXAdapter_shaderManager.h"
#include "render/GFXPrimitiveParam.h"
#include "render/RenderPassAlgo.h"
#include "render/VertexBufferManager.h"
#include "render/WorldViewProj.h"
#include "render/ZListManager.h"
#include "render/ZListTypes.h"

#include <cstdint>

namespace TYG
{
    class BasePlatformTexture;
    class GFX_AsyncScreenShotResultData;
    class GFX_GridFluidManager;
    class GFX_LightManager_Model0;
    class GFXAdapter_shaderBuffer;
    class Spline;
    class Path;
    class RenderParamManager;
    class RenderTarget;
    class TYG_IndexBuffer;
    class TYG_Mesh;
    class TYG_VertexBuffer;
    class TYG_shader;
    class Vec2d;
    class Vec3d;
    struct LockedTexture;
    struct RenderTargetBinding;
    struct RenderTargetDesc;
    struct Viewport;
    struct VertexPCT;

    /// Pixels of a texture as the upload operations take them.
    struct TextureSize
    {
        uint32_t m_width = 0;
        uint32_t m_height = 0;
    };

    /// The platform-independent graphics adapter: the one object the engine draws through. It
    /// owns the rendering managers and the render-pass algorithms and keeps the screen and the
    /// engine-wide rendering switches; a device adapter derives from it and does the device work.
    class GFXAdapter : public TemplateSingleton<GFXAdapter>
    {
    public:
        /// The pending asynchronous screenshot; phase: the drawing step that captures (0 before the
        /// after-effects, 1 before the 2D layers, 2 after them).
        struct AsyncScreenShotRequest
        {
            uint32_t width = 0;
            uint32_t height = 0;
            uint32_t phase = 0;
            uint32_t userValue = 0; // kept for the requester; never read here
        };

        struct OccluderStat
        {
        };

        /// What the device's material code records while the fluid pass draws.
        struct FluidPassRecord
        {
            bool hasFluid = false; // cleared when the fluid pass begins
            float blurRadius = 16.0f;
            bool secondBlur = false;
        };

        // The algorithms are defined with RenderPassAlgo, in RenderPassAlgo.cpp.
        class ZPrepassRenderPassAlgo : public RenderPassAlgo
        {
        public:
            void setupState() override;
        };
        class RegularRenderPassAlgo : public RenderPassAlgo
        {
        public:
            void setupState() override;
            void rebindPass(RenderPassContext& context, bool flag) override;
        };
        class ThreeDRenderPassAlgo : public RenderPassAlgo
        {
        public:
            void setupState() override;
        };
        /// One instance serves the front-light and the back-light passes.
        class LightingRenderPassAlgo : public RenderPassAlgo
        {
        public:
            void setupState() override;
        };
        /// Writes the stencil mark 0x40 where an alpha-tested reflecting surface is.
        class ReflectionPrepassRenderPassAlgo : public RenderPassAlgo
        {
        public:
            void setupState() override;
        };
        /// Draws only where the pre-pass left the stencil mark.
        class ReflectionRenderPassAlgo : public RenderPassAlgo
        {
        public:
            void setupState() override;
            void rebindPass(RenderPassContext& context, bool flag) override;
        };
        class RefractionRenderPassAlgo : public RenderPassAlgo
        {
        public:
            void setupState() override;
        };
        /// Clears alpha with the target and composes the fluid target into the scene at the end.
        class FluidRenderPassAlgo : public RenderPassAlgo
        {
        public:
            void setupState() override;
            void beginPass(RenderPassContext& context, bool flag) override;
            void endPass(RenderPassContext& context, bool resolve) override;
        };
        /// Draws the mask list into the scene render target, cleared to white.
        class MaskRenderPassAlgo : public RenderPassAlgo
        {
        public:
            void setupState() override;
            void beginPass(RenderPassContext& context, bool flag) override;
            void endPass(RenderPassContext& context, bool resolve) override;
        };

        static constexpr const char* strScreenshotNormal = "ScreenshotNormal";
        static constexpr const char* strScreenshotUHD = "ScreenshotUHD";
        static constexpr const char* strScreenshotUHDNo2d = "ScreenshotUHDNo2d";

        GFXAdapter();
        GFXAdapter(const GFXAdapter&) = delete;
        GFXAdapter& operator=(const GFXAdapter&) = delete;
        virtual ~GFXAdapter();

        // ---- Virtual operations. The base does nothing or answers a neutral value unless said. ----

        /// Sets up the device, then the default textures.
        virtual void init() = 0;
        /// Makes the default textures that are still missing.
        virtual void createDefaultTextures();
        /// Deletes the light, render parameter and grid-fluid managers; safe to run twice.
        virtual void releaseManagers();
        /// Applies the current view's viewport and matrices and gives the camera its frustums. Nothing
        /// for a null camera or without a current view.
        virtual void setCamera(Camera* camera);
        /// The camera's three frustums from a world-view-projection matrix (row vectors): the side
        /// planes are the clip planes, the near plane passes through the camera; then the update
        /// and loading frustums enlarge it. Reads nothing of the adapter.
        static void computeCameraFrustums(const simd_tyg::Matrix44& worldViewProj, Camera& camera);
        /// flags: 1 colour, 2 depth, 4 stencil.
        virtual void clear(uint32_t flags, float red, float green, float blue, float alpha);
        /// The window handle is not owned. The base has no device: false.
        virtual bool attachWindow(bool fullscreen, void* window);
        virtual void applyAfterFx(RenderPassContext& context, AFXPostProcess* afx);
        virtual void drawFluidComposite(RenderPassContext& context);
        virtual void resolveToTexture(Texture* texture);
        /// Called once a scene has been drawn into the target texture; nothing in the base.
        virtual void completeRenderTarget(Texture* /*target*/) {}
        /// The screen point at depth z back to the world's x and y; noViewTranslation ignores the
        /// view's translation.
        virtual void coord2DTo3D(const Vec2d& screen, float z, Vec2d& out, bool noViewTranslation);
        virtual void compute3DTo2DViewport(const Vec3d& point, Vec3d& out);
        virtual void compute3DTo2D(const Vec3d& point, Vec3d& out);
        virtual void compute2DTo3D(const Vec3d& screen, Vec3d& out);
        /// Null when the adapter has no matrices of its own.
        virtual WorldViewProj* getWorldViewProjMatrix();
        virtual void updateShaderScreenDimension(uint32_t width, uint32_t height);
        /// Pixels, y upwards in the 2D projection; the default primitive parameters are set first.
        virtual void drawScreenQuad(DrawCallContext& context, float x, float y, float width, float height, float z,
                                    uint32_t color, bool noTexture);
        /// drawScreenQuad with the states in force and the corners moved by (-centroidOffset, +centroidOffset).
        virtual void drawScreenQuadC(DrawCallContext& context, float x, float y, float width, float height, float z,
                                     uint32_t color, float centroidOffset, bool noTexture);
        /// Colour channels 0 to 1; alpha is the fourth.
        virtual void drawTriangle(DrawCallContext& context, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, float r,
                                  float g, float b, float a, float z);
        /// Drawn with the caller's shader group and material; texture may be null.
        virtual void drawTriangle(DrawCallContext& context, const VertexPCT& v1, const VertexPCT& v2,
                                  const VertexPCT& v3, const Texture* texture);
        /// uvMin and uvMax may be null (the whole texture).
        virtual void drawQuad2D(DrawCallContext& context, float x, float y, float width, float height, float z,
                                float angle, const Vec2d& pivot, uint32_t color, const Texture* texture,
                                const Vec2d* uvMin, const Vec2d* uvMax);
        virtual void draw3DQuad(DrawCallContext& context, const void* quad);
        virtual void drawFrameBlendQuad(DrawCallContext& context, const void* quad);
        /// Makes the texture's device side from its cooked file; the base keeps the file's bytes.
        virtual bool loadTexture(Texture* texture, const Path& cookedPath);
        virtual void restoreGameUI2DCamera();
        /// The game UI's orthographic rectangle; the horizontal pan also shifts the picture down by its 16:9 share.
        virtual void setGameUI2DCamera(float xMin, float xMax, float yMin, float yMax);
        /// Releases what the adapter made on the device; run once at shut-down, before the destructor.
        virtual void destroyResources();
        virtual void init2DRender();
        virtual void end2DRender();
        virtual void initGameUI2DRender();
        /// Identity world and view; an orthographic projection with near 1 and far -1.
        virtual void setOrthoView(float left, float right, float bottom, float top);
        virtual void applyDrawCallState(const DrawCallStateCache& cache, const DrawCallStateCache& previous, bool force);
        virtual void restoreDrawCallState(const DrawCallStateCache& cache, const DrawCallStateCache& previous);
        /// Sends the state groups whose bits are in mask, every group when forced; nothing for mask 0.
        virtual void SetDrawCallState(DrawCallStateCache& cache, uint32_t mask, bool force);
        virtual void applyBlendMode(uint32_t blendMode);
        virtual void applyCullMode(uint32_t cullMode);
        virtual void applyFillMode(uint32_t fillMode);
        virtual void setDepthTestWrite(bool test, bool write);
        virtual void setDepthTestWriteBias(bool test, bool write, float bias);
        virtual void setDepthState(bool test, bool write, uint32_t func, float bias);
        virtual void setDepthWrite(bool write);
        virtual void setDepthFunc(uint32_t func);
        virtual void setDepthTest(bool test);
        virtual void applyColorMask(uint8_t colorMask);
        virtual void setDepthBias(float bias, float slopeScale);
        virtual void setScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
        /// The scissor test off.
        virtual void clearScissorRect();
        virtual void lockTexture(Texture* texture, LockedTexture& lock, uint32_t flags);
        virtual void unlockTexture(Texture* texture);
        /// Null is ignored.
        virtual void releaseTexture(Texture* texture);
        /// type 5: a triangle strip.
        virtual void DrawPrimitive(DrawCallContext& context, uint32_t type, const void* vertices, uint32_t count);
        /// The object matrix of the next draws.
        virtual void setMatrixTransform(const simd_tyg::Matrix44& matrix);
        virtual void setViewport(int32_t left, int32_t top, int32_t right, int32_t bottom);
        /// Writes the device viewport in use; the base leaves it untouched.
        virtual void getCurrentViewport(Viewport& out);
        virtual bool setGfxMaterial(DrawCallContext& context, const GFX_MATERIAL& material);
        virtual bool setGfxMatDefault(DrawCallContext& context);
        virtual void createTexture(Texture* texture, uint32_t width, uint32_t height);
        /// The texture's own size record takes the size.
        virtual void setTextureSize(Texture* texture, const TextureSize& size);
        virtual void uploadTextureData(Texture* texture, const void* pixels, const TextureSize& size, uint32_t mipCount,
                                       uint32_t firstLevel, uint32_t depth);
        /// Null binds no texture on the stage.
        virtual void SetTexture(uint32_t sampler, const Texture* texture, bool linear);
        /// States 0 and 1: U and V clamping; 2 and 3: the two filters (true linear).
        virtual void setSamplerState(uint32_t sampler, uint32_t state, bool value);
        /// Null when the device cannot make one.
        virtual RenderTarget* createRenderTarget(const RenderTargetDesc& desc);
        virtual void setRenderTarget(const RenderTargetBinding& binding);
        virtual void flushFrame();
        /// Once per frame before the views, with the frame time in seconds.
        virtual void update(float dt);
        /// Once per frame after the views.
        virtual void endDisplay();
        /// Before each view is drawn.
        virtual void prepareView();
        /// After each view is drawn.
        virtual void endViewDraw();
        virtual void beginView(View* view);
        /// Draws the view's frame.
        virtual void endView(View* view);
        virtual void beginViewPasses(View* view);
        virtual void endViewPasses(View* view);
        /// True when the device can show the video: the base has nothing against it.
        virtual bool setVideoMode(bool enable);
        virtual void setWindowSize(uint32_t width, uint32_t height);
        /// While true the views are not drawn.
        virtual bool isRenderSuspended() const;
        /// True when the device followed the change.
        virtual bool onResolutionChanged(uint32_t width, uint32_t height, bool force);
        virtual uint32_t getBackBufferWidth() const;
        virtual uint32_t getBackBufferHeight() const;
        /// Keeps a picture of the screen as a transition starts.
        virtual void captureScreenTransition();
        /// progress 0 to 1.
        virtual void drawScreenTransition(float progress);
        virtual void setVertexFormat(uint32_t format);
        virtual String8 getAdapterName() const = 0;
        virtual void releaseShader(TYG_shader* shader);
        virtual bool loadShader(TYG_shader* shader);
        /// Null when the device cannot compile it.
        virtual void* createVertexShader(const void* microcode, uint64_t size);
        virtual void* createPixelShader(const void* microcode, uint64_t size);
        virtual Path getCompiledShaderPath() const;
        virtual bool isShaderSourceCheckEnabled() const;
        virtual bool isShaderRecompileEnabled() const;
        virtual void compileShaders();
        /// percentage of the frame's passes done.
        virtual void markFrameProgress(uint32_t percentage);
        virtual void drawFluid(DrawCallContext& context);
        /// Makes the device buffer of buffer->m_size bytes, or queues it (state 2) off the graphics thread.
        virtual void deviceCreateVertexBuffer(TYG_VertexBuffer*) {}
        /// Frees the device buffer and its shadow copy, or queues it (state 3) off the graphics thread.
        virtual void deviceReleaseVertexBuffer(TYG_VertexBuffer*) {}
        /// out gets a writable address of the bytes from offset; the written range is uploaded at unlock.
        virtual void deviceLockVertexBuffer(TYG_VertexBuffer*, void*& /*out*/, uint32_t /*offset*/, uint32_t /*size*/,
                                            uint32_t /*flags*/)
        {
        }
        virtual void deviceUnlockVertexBuffer(TYG_VertexBuffer*) {}
        virtual void bindVertexBuffer(TYG_VertexBuffer*) {}
        virtual void deviceCreateIndexBuffer(TYG_IndexBuffer*) {}
        virtual void deviceReleaseIndexBuffer(TYG_IndexBuffer*) {}
        /// The shadow copy of all the indices; the unlock uploads it whole and frees it.
        virtual void* deviceLockIndexBuffer(TYG_IndexBuffer*) { return nullptr; }
        virtual void deviceUnlockIndexBuffer(TYG_IndexBuffer*) {}
        /// Drops a creation queued off the graphics thread (state 2) that is no longer wanted.
        virtual void cancelPendingVertexBufferCreation(TYG_VertexBuffer*) {}
        /// DrawPrimitive runs it before drawing.
        virtual void prepareDrawVertices(const void* vertices);
        virtual void DrawVertexBuffer(DrawCallContext& context, TYG_VertexBuffer* buffer, uint32_t first, uint32_t count);
        virtual void drawMesh(PrimitiveContext& context, const TYG_Mesh& mesh);
        virtual void setShaderForFont();
        virtual void setShaderBonesMatrices(const simd_tyg::Matrix44* bones, uint32_t count);
        /// count 16-byte registers from reg.
        virtual void setVertexShaderConstantF(uint32_t reg, const float* values, uint32_t count) = 0;
        virtual void setPixelShaderConstantF(uint32_t reg, const float* values, uint32_t count) = 0;
        virtual bool getRender2DAlpha() const;
        virtual void setRender2DAlpha(bool alpha);
        virtual void beginMarker(const char* text, uint32_t number);
        virtual void endMarker(uint32_t number);
        /// Binds the pass's target and makes it the current pass.
        virtual void beginPassTarget(uint32_t pass, bool flag);
        virtual void resolvePassTarget(uint32_t pass);
        virtual void drawDebugDisplay(const Vec2d& position, float scale);
        virtual void createDebugDisplay(uint32_t mode);
        virtual void applyAlphaRef(uint8_t ref);
        virtual void applyAlphaTest(bool test);
        virtual void applySeparateAlpha();
        /// Address modes are GFX_TEXADRESSMODE values.
        virtual void bindTexture(uint32_t sampler, Texture* texture, bool linear, uint32_t addressU, uint32_t addressV);
        virtual void bindTexture(uint32_t sampler, BasePlatformTexture* texture, bool linear, uint32_t addressU,
                                 uint32_t addressV);
        virtual void setGlobalColor(const Color& color);
        virtual void setFogColor(const Color& color);
        /// Stores the flag.
        virtual void setGlobalFogFlag(bool fog);
        virtual void setDefaultGFXPrimitiveParam();
        /// Just before the screenshot list is drawn.
        virtual void beginScreenshotCapture(RenderPassContext& context, uint32_t width, uint32_t height);
        /// buffer: width x height x 4 bytes; the base writes nothing.
        virtual void readScreenPixels(uint8_t* buffer, uint32_t width, uint32_t height);
        virtual void endScreenPixelsRead();
        virtual void beginScreenshot();
        /// Saves the requested screenshot mode.
        virtual void takeScreenshot();
        virtual Texture* getScreenshotTexture();
        virtual bool hasScreenshotTexture() const;
        virtual bool isScreenshotSaved() const;
        virtual void clearScreenshotSaved();
        virtual void drawViewFrame(View* view) = 0;

        /// Bracket the drawing of every Z-list node.
        virtual void debugBeginDrawZListNode();
        virtual void debugEndDrawZListNode();
        /// After the frame's services, before the Z-lists are released.
        virtual void onFrameEnd() {}
        virtual bool isDeviceLost() const { return false; }

        // ---- Frame drawing (GFXAdapterFrame.cpp) ----

        /// The render-in-texture entries of the view, then those of its active child views.
        void updateRenderInTextures(View* view);
        /// The passes of the view's world content, its child views included.
        void drawScene(View* view);
        /// Merges the view's after-effects and applies them; empties the view's after-effect list.
        void drawAfterFx(View* view);
        /// The view's 32 2D layers, emptied as they are drawn, then the screen transition.
        void draw2DPrimitives(View* view);
        /// The after-effect step on a merged record: the colour setting is switched on when it
        /// changes the picture, refraction (from the view's regular list; none without a view) is
        /// drawn or switched off, and the record goes to applyAfterFx when the list had entries or
        /// the colour setting is on.
        void applyMergedAfterFx(View* view, AFXPostProcess& merged, bool listHadEntries);
        /// Switches the colour setting on when its values change the picture; answers whether it is on.
        static bool updateColorSettingUse(AFXPostProcess& merged);
        /// Pushes each corner out by amount along the triangle's edges, so that neighbouring
        /// triangles overlap along their shared edges. Positions only.
        static void growTriangle(Vec3d& a, Vec3d& b, Vec3d& c, float amount);
        /// Walks the context's Z-list range with the pass's algorithm around it.
        void drawRenderPass(RenderPassContext& context);
        /// Sets the node distances the material code reads, then draws the node's primitive.
        void drawZListNode(RenderPassContext& context, const ZList_Node<GFXPrimitive>& node, float camZ);
        /// Null for a pass number out of range.
        RenderPassAlgo* getPassAlgorithm(uint32_t pass) const
        {
            return pass < GFX_ZLIST_PASS_COUNT ? m_passAlgorithms[pass] : nullptr;
        }

        // ---- Textures and targets ----

        /// Creates the screen-sized target the mask pass draws into, once.
        void createSceneRenderTarget();
        void releaseSceneRenderTarget();
        RenderTarget* getSceneRenderTarget() const { return m_sceneRenderTarget; }
        bool isMaskTargetBound() const { return m_maskTargetBound; }
        void setMaskTargetBound(bool bound) { m_maskTargetBound = bound; }
        /// Null when the device made none.
        RenderTarget* createRenderTargetTexture(uint32_t width, uint32_t height, uint32_t format, uint32_t a, uint32_t b,
                                                uint32_t c);
        /// 16 x 16 pixels of the colour.
        void fillTextureWithColor(Texture* texture, const Color& color);
        /// (1 / width, 1 / height) of the texture's size.
        void updateTexelRatio(Texture* texture);
        Texture* getWhiteOpaqueTexture() const { return m_whiteOpaqueTexture; }
        Texture* getBlackOpaqueTexture() const { return m_blackOpaqueTexture; }
        Texture* getTransparentTexture() const { return m_transparentTexture; }
        Texture* getGreyTexture() const { return m_greyTexture; }

        // ---- Screen and window ----

        /// The window takes the size; onResolutionChanged() runs when it changed or force is set;
        /// the screen size and box follow the window.
        void setResolution(uint32_t width, uint32_t height, bool force);
        bool isScreenSizeSet() const { return m_screenSizeSet; }
        uint32_t getScreenWidth() const { return m_screenWidth; }
        uint32_t getScreenHeight() const { return m_screenHeight; }
        void forceScreenSize(uint32_t width, uint32_t height)
        {
            m_screenWidth = width;
            m_screenHeight = height;
        }
        uint32_t getWindowWidth() const { return m_windowWidth; }
        uint32_t getWindowHeight() const { return m_windowHeight; }
        /// From (0, 0) to the window size.
        const AABB& getScreenAABB() const { return m_screenAABB; }
        void setScreenAABB(const AABB& box) { m_screenAABB = box; }

        // ---- Global parameters and the primitive being drawn ----

        /// Zero blend and fog, default light buffer clear colours.
        void resetGlobalParams();
        void setGFXGlobalColor(const Color& color) { m_gfxGlobalColor = color; }
        const Color& getGFXGlobalColor() const { return m_gfxGlobalColor; }
        void setGlobalColorBlend(const Color& color) { m_globalColorBlend = color; }
        const Color& getGlobalColorBlend() const { return m_globalColorBlend; }
        void setGlobalStaticFog(const Color& color) { m_globalStaticFog = color; }
        const Color& getGlobalStaticFog() const { return m_globalStaticFog; }
        void setGlobalFogOpacity(float opacity) { m_globalFogOpacity = opacity; }
        float getGlobalFogOpacity() const { return m_globalFogOpacity; }
        void setGlobalBrightness(float brightness) { m_globalBrightness = brightness; }
        float getGlobalBrightness() const { return m_globalBrightness; }
        bool getGlobalFogFlag() const { return m_globalFogFlag; }
        /// Makes the parameter current and sends its colour and fog, blended with the global ones.
        void setPrimitiveParamColors(const GFXPrimitiveParam& param, const RenderPassContext& context);
        /// Fades the global colour's alpha with the node's distance as the material asks.
        void applyMaterialDistanceFade(const GFX_MATERIAL& material);
        /// Null until update(); the block is not owned.
        const GFXPrimitiveParam* getCurrentPrimitiveParam() const { return m_currentPrimitiveParam; }
        const GFXPrimitiveParam& getDefaultPrimitiveParam() const { return m_defaultPrimitiveParam; }
        float getNodeSignedDistance() const { return m_nodeSignedDistance; }
        float getNodeDistance() const { return m_nodeDistance; }
        float getNodeDepth() const { return m_nodeDepth; }
        /// Forwards to the fog manager.
        void computeFogBoxObjectVisibility(const AABB& box);
        /// The current primitive's front-light brightness, with the global brightness when it uses the global colours.
        float getCurrentPrimitiveLight() const;
        float getFrontLightContrast() const { return currentParam().m_frontLightContrast; }
        float getSaturation() const { return currentParam().m_saturation; }
        const Color& getOutlineColor() const { return currentParam().m_outlineColor; }
        float getOutlineWidth() const { return currentParam().m_outlineWidth; }
        float getOutlineGlow() const { return currentParam().m_outlineGlow; }
        uint32_t getMaskInfo() const { return static_cast<uint32_t>(currentParam().m_maskInfo); }
        bool getUseRenderInReflection() const { return currentParam().m_useRenderInReflection; }

        // ---- Shader selection of the next draw call ----

        void setShaderGroup(uint8_t group, uint8_t vertexEntry, uint8_t pixelEntry, uint64_t vertexDefines,
                            uint64_t pixelDefines);
        /// Switches the group and keeps the entries and defines.
        void setCurrentShaderGroup(uint8_t group) { m_shaderGroup = group; }
        void setVertexShaderVariants(uint8_t entry, uint64_t defines);
        void setPixelShaderVariants(uint8_t entry, uint64_t defines);
        void addVertexShaderDefines(uint64_t defines) { m_vertexShaderDefines |= defines; }
        void addPixelShaderDefines(uint64_t defines) { m_pixelShaderDefines |= defines; }
        /// 0xFF: none.
        uint8_t getShaderGroup() const { return m_shaderGroup; }
        uint8_t getVertexShaderEntry() const { return m_vertexShaderEntry; }
        uint8_t getPixelShaderEntry() const { return m_pixelShaderEntry; }
        uint64_t getVertexShaderDefines() const { return m_vertexShaderDefines; }
        uint64_t getPixelShaderDefines() const { return m_pixelShaderDefines; }

        // ---- Stencil overlap reference: 1 to 15, never 0 ----

        uint8_t resetStencilOverlapRef();
        uint8_t getStencilOverlapRef() const { return m_stencilOverlapRef; }
        uint8_t nextStencilOverlapRef();

        // ---- Screenshots ----

        void requestScreenshotNormalMode() { m_screenShotRequest = strScreenshotNormal; }
        /// Null when no screenshot is requested for this frame.
        const char* getStrSceenshotResquest() const { return m_screenShotRequest; }
        void resetScreenShotRequest() { m_screenShotRequest = nullptr; }
        /// False while another request is pending.
        bool requestAsyncScreenShot(const AsyncScreenShotRequest& request);
        /// Two frames after the capture.
        bool isAsyncScreenShotReady() const;
        /// Hands the pixels out once; false when not ready.
        bool getAsyncScreenShotResult(GFX_AsyncScreenShotResultData& result);
        const AsyncScreenShotRequest& getAsyncScreenShotRequest() const { return m_asyncScreenShot; }
        bool isAsyncScreenShotPending() const { return m_asyncScreenShotPending; }
        /// Marks the pending request captured in this engine frame.
        void setAsyncScreenShotCaptured(uint32_t frame)
        {
            m_asyncScreenShotCapturedFrame = frame;
            m_asyncScreenShotCaptured = true;
        }
        bool isAsyncScreenShotCaptured() const { return m_asyncScreenShotCaptured; }
        /// The last screenshot the device captured, RGBA8 rows top first; false (outputs untouched)
        /// when none. The pixels stay valid until the next capture; the base captures nothing.
        virtual bool getScreenshot(const uint8_t*& rgba, uint32_t& width, uint32_t& height) const;

        // ---- Managers, all owned ----

        GFXAdapter_VertexBufferManager& getVertexBufferManager() { return m_vertexBufferManager; }
        /// Forwards to the manager; see GFXAdapter_VertexBufferManager.
        TYG_VertexBuffer* createVertexBuffer(uint32_t vertexCount, uint32_t vertexFormat, uint32_t stride, bool dynamic,
                                             uint32_t tag);
        TYG_IndexBuffer* createIndexBuffer(uint32_t count, bool dynamic);
        void removeVertexBuffer(TYG_VertexBuffer* buffer);
        void removeIndexBuffer(TYG_IndexBuffer* buffer);
        void removeVertexBufferDelay(TYG_VertexBuffer* buffer, int32_t frames);
        void removeIndexBufferDelay(TYG_IndexBuffer* buffer, int32_t frames);

        // ---- Patch grids and quad indices, shared by every patch, sprite and quad ----

        static constexpr uint32_t kPatchGridCount = 11;
        /// Builds the index and vertex buffers of every patch grid not built yet (device set-up).
        virtual void createPatchGridBuffers();
        /// The buffers of the grid of horizontal x vertical divisions. A grid that is not prepared
        /// gives the 1 x 1 grid and rewrites both divisions to 1. Null before createPatchGridBuffers().
        TYG_IndexBuffer* getPatchGridIndexBuffer(uint32_t& horizontal, uint32_t& vertical) const;
        TYG_VertexBuffer* getPatchGridVertexBuffer(uint32_t& horizontal, uint32_t& vertical) const;
        /// Made on first use: 0x8000 indices holding 5461 quads of two triangles over 4 vertices each.
        TYG_IndexBuffer* getQuadIndexBuffer();
        uint32_t getQuadIndexCount() const { return m_quadIndexCount; }
        /// Quad n gets 4n, 4n+1, 4n+2, 4n+2, 4n+3, 4n; indices past the quads are 0.
        void fillQuadIndexBuffer(TYG_IndexBuffer* buffer, uint32_t quadCount);


        GFX_ZlistManager& getZListManager() { return m_zListManager; }
        FogManager& getFogManager() { return m_fogManager; }
        GFX_LightManager_Model0* getLightManager() const { return m_lightManager; }
        RenderParamManager* getRenderParamManager() const { return m_renderParamManager; }
        GFX_GridFluidManager* getGridFluidManager() const { return m_gridFluidManager; }
        GFXAdapter_screenTransitionManager& getScreenTransitionManager() { return m_screenTransitionManager; }
        GFXAdapter_shaderManager& getShaderManager() { return m_shaderManager; }
        const simd_tyg::Matrix44& getViewMatrix() const;
        void setObjectMatrix(const simd_tyg::Matrix44& matrix);
        const simd_tyg::Matrix44& getGameUIProjMatrix() const { return m_gameUIProjMatrix; }

        // ---- Switches and frame state ----

        float getFrameDeltaTime() const { return m_frameDeltaTime; }
        uint32_t getCurPassType() const { return m_curPassType; }
        void setCurPassType(uint32_t pass) { m_curPassType = pass; }
        /// 0 draws normally, 1 too; above 1 a view draws only the debug display.
        uint32_t getRenderMode() const { return m_renderMode; }
        void setRenderMode(uint32_t mode) { m_renderMode = mode; }
        /// 3, 4, 8 and 9 draw the debug display after the view's passes.
        uint32_t getDebugDisplayMode() const { return m_debugDisplayMode; }
        void setDebugDisplayMode(uint32_t mode) { m_debugDisplayMode = mode; }
        const Color& getDefaultClearColor() const { return m_defaultClearColor; }
        /// The background: each frame's clear colour comes from it, with alpha 0.
        void setDefaultClearColor(const Color& color) { m_defaultClearColor = color; }
        /// The colour child views are cleared with; its alpha is always 0.
        void setClearColor(const Color& color);
        const Color& getClearColor() const { return m_clearColor; }
        FluidPassRecord& getFluidPassRecord() { return m_fluidPass; }
        bool isRefractionSeen() const { return m_refractionSeen; }
        void setRefractionSeen(bool seen) { m_refractionSeen = seen; }
        void resetSceneResolvedFlag() { m_sceneResolved = false; }
        bool isSceneResolved() const { return m_sceneResolved; }
        bool isDisableRender2d() const { return m_disableRender2d; }
        void setDisableRender2d(bool disable) { m_disableRender2d = disable; }
        bool isDisableRenderAfterFx() const { return m_disableRenderAfterFx; }
        void setDisableRenderAfterFx(bool disable) { m_disableRenderAfterFx = disable; }
        void setfPs(float fps) { m_fps = fps; }
        float getfPs() const { return m_fps; }
        void setPause(bool pause) { m_pause = pause; }
        bool isGFXPaused() const { return m_pause; }
        bool isUseZPrepass() const { return m_useZPrepass; }
        /// Asks for the Z pre-pass; it is drawn only while the over-draw mode is 0.
        void setUseZPrepass(bool use) { m_useZPrepass = use; }
        bool isUsingZPrepass() const { return m_usingZPrepass; }
        bool isUsingLighting() const { return m_usingLighting; }
        void setUsingLighting(bool use) { m_usingLighting = use; }
        bool isUsingPostEffects() const { return m_usingPostEffects; }
        void setUsingPostEffects(bool use) { m_usingPostEffects = use; }
        bool isUsingFluids() const { return m_usingFluids; }
        void setUsingFluids(bool use) { m_usingFluids = use; }
        bool isUsingZInject() const { return m_usingZInject; }
        bool isUseReflection() const { return m_useReflection; }
        void setUseReflection(bool use) { m_useReflection = use; }
        bool isUseFog() const { return m_useFog; }
        void setUseFog(bool use) { m_useFog = use; }
        void setWaitVBL(bool wait) { m_waitVBL = wait; }
        bool isWaitVBL() const { return m_waitVBL; }
        void setSeparateAlpha(bool separate);
        bool getSeparateAlpha() const { return m_separateAlpha; }
        void startOverDrawRender() { m_overDrawRender = m_overDrawMode != 0; }
        void endOverDrawRender() { m_overDrawRender = false; }
        bool getOverDrawRender() const { return m_overDrawRender; }
        void setOverDrawMode(uint32_t mode) { m_overDrawMode = mode; }
        /// Picking draws nothing in this engine.
        bool isPickingMode() const { return false; }
        bool isShowAfterFx() const { return true; }
        /// Hz.
        float getRefreshRate() const { return m_refreshRate; }
        void setRefreshRate(float rate) { m_refreshRate = rate; }
        /// Where the shaders are read from.
        void setShaderFolder(const String8& folder) { m_shaderFolder = folder; }
        const String8& getShaderFolder() const { return m_shaderFolder; }

    protected:
        /// The current world, view and projection; the device adapters hand it out.
        WorldViewProj& worldViewProj() { return m_worldViewProj; }

    private:
        void releaseDefaultTextures();
        /// destroyResources' share: removes the patch-grid buffers and the quad index buffer.
        void removeAdapterBuffers();
        /// destroyResources' last step: ten delayed-release updates, so releases delayed up to 9 frames are done.
        void flushDelayedBufferReleases();
        /// releaseManagers' share: removes what destroyResources left and frees the patch-grid arrays.
        void releasePatchGridArrays();

        // The frame drawing's steps (GFXAdapterFrame.cpp).
        void renderInTextureList(View& view);
        void updateZPrepassUse();
        void setReflectionMatrices(const View& view);
        void restoreReflectionMatrices();
        void drawChildViews(View& view);
        void clearRotatedViewport(View& parent, View& child);
        void maskRotatedViewportBorders(View& parent, View& child);
        /// Forces the screen to the child's size, draws the triangles with depth always passing and
        /// puts back the screen size and the Z inject switch.
        void drawRotatedViewportTriangles(View& child, VertexPCT* vertices, uint32_t count, bool clearColour);
        void updateDebugDisplay();
        void draw2DLayers(View& view);
        /// phase: 0 before the after-effects, 1 before the 2D layers, 2 after them.
        void drawAsyncScreenShot(View& view, uint32_t phase);
        /// True when the id names a node of the Z-list manager.
        bool hasZlist(uint32_t id) const;
        // Before the first update() no primitive is current: the default block answers.
        const GFXPrimitiveParam& currentParam() const
        {
            return m_currentPrimitiveParam != nullptr ? *m_currentPrimitiveParam : m_defaultPrimitiveParam;
        }

        WorldViewProj m_worldViewProj;
        simd_tyg::Matrix44 m_gameUIProjMatrix;
        bool m_screenSizeSet = false;
        RenderTarget* m_sceneRenderTarget = nullptr; // owned; the mask pass's target
        bool m_maskTargetBound = false;
        // Owned through the resource manager; made by init().
        Texture* m_whiteOpaqueTexture = nullptr;
        Texture* m_blackOpaqueTexture = nullptr;
        Texture* m_transparentTexture = nullptr;
        Texture* m_greyTexture = nullptr;
        float m_frameDeltaTime = 0.0f;
        GFXAdapter_shaderManager m_shaderManager{*this};
        uint8_t m_shaderGroup = 0xFF;
        uint8_t m_vertexShaderEntry = 0xFF;
        uint8_t m_pixelShaderEntry = 0xFF;
        uint64_t m_vertexShaderDefines = 0;
        uint64_t m_pixelShaderDefines = 0;
        FogManager m_fogManager;
        GFX_LightManager_Model0* m_lightManager = nullptr; // owned
        RenderParamManager* m_renderParamManager = nullptr; // owned
        GFX_GridFluidManager* m_gridFluidManager = nullptr; // owned
        Color m_globalColorBlend;
        Color m_globalStaticFog;
        float m_globalFogOpacity = 0.0f;
        float m_globalBrightness = 0.0f;
        AsyncScreenShotRequest m_asyncScreenShot;
        bool m_asyncScreenShotPending = false;
        uint32_t m_asyncScreenShotCapturedFrame = 0; // engine frame of the capture
        // Kept apart from the frame: a capture in engine frame 0 still counts.
        bool m_asyncScreenShotCaptured = false;
        const char* m_screenShotRequest = nullptr; // one of the strScreenshot names
        bool m_sceneResolved = false;
        bool m_disableRender2d = false;
        bool m_disableRenderAfterFx = false;
        uint8_t m_stencilOverlapRef = 1;
        AABB m_screenAABB;
        float m_fps = 0.0f;
        bool m_pause = false;
        uint32_t m_debugDisplayMode = 2;
        GFXAdapter_VertexBufferManager m_vertexBufferManager{*this};
        // kPatchGridCount entries each (memory id 31), indexed like the grid table; null until built.
        TYG_IndexBuffer** m_patchGridIndexBuffers = nullptr;
        TYG_VertexBuffer** m_patchGridVertexBuffers = nullptr;
        TYG_IndexBuffer* m_quadIndexBuffer = nullptr; // null until getQuadIndexBuffer()
        uint32_t m_quadIndexCount = 0;
        // The node being drawn: its depth and its distance to the camera.
        float m_nodeSignedDistance = 0.0f;
        float m_nodeDistance = 0.0f;
        float m_nodeDepth = 0.0f;
        uint32_t m_screenWidth = 0;
        uint32_t m_screenHeight = 0;
        uint32_t m_windowWidth = 0;
        uint32_t m_windowHeight = 0;
        GFXAdapter_screenTransitionManager m_screenTransitionManager;
        GFX_ZlistManager m_zListManager;
        RenderPassAlgo m_defaultAlgo;
        ZPrepassRenderPassAlgo m_zPrepassAlgo;
        RegularRenderPassAlgo m_regularAlgo;
        ThreeDRenderPassAlgo m_threeDAlgo;
        LightingRenderPassAlgo m_lightingAlgo;
        ReflectionPrepassRenderPassAlgo m_reflectionPrepassAlgo;
        ReflectionRenderPassAlgo m_reflectionAlgo;
        RefractionRenderPassAlgo m_refractionAlgo;
        FluidRenderPassAlgo m_fluidAlgo;
        MaskRenderPassAlgo m_maskAlgo;
        RenderPassAlgo* m_passAlgorithms[GFX_ZLIST_PASS_COUNT]; // not owned: the algorithms above
        BaseSacVector<OccluderStat, MemoryId::ID_VECTOR> m_occluderStats;
        uint32_t m_renderMode = 0;
        uint32_t m_curPassType = 2;
        bool m_useZPrepass = false;
        bool m_usingZPrepass = false;
        bool m_usingLighting = true;
        bool m_usingPostEffects = true;
        bool m_usingFluids = true;
        bool m_usingZInject = true;
        Color m_gfxGlobalColor;
        bool m_globalFogFlag = false;
        const GFXPrimitiveParam* m_currentPrimitiveParam = nullptr; // not owned
        GFXPrimitiveParam m_defaultPrimitiveParam;
        bool m_useReflection = false;
        bool m_useFog = false;
        bool m_waitVBL = false;
        uint32_t m_overDrawMode = 0;
        bool m_overDrawRender = false;
        bool m_separateAlpha = false;
        float m_refreshRate = 60.0f;
        bool m_refractionSeen = false; // cleared before each view and after the reflection pass
        Color m_defaultClearColor;
        Color m_clearColor;
        FluidPassRecord m_fluidPass;
        String8 m_shaderFolder;

    public:
        // ---- Game UI camera: the 2D camera the game UI is drawn through ----

        /// x min, x max, y min, y max of the UI's orthographic view.
        struct GameUICamera
        {
            float m_xMin = 0.0f;
            float m_xMax = 0.0f;
            float m_yMin = 0.0f;
            float m_yMax = 0.0f;
        };
        const GameUICamera& getGameUICamera() const { return m_gameUICamera; }
        /// Scales UI points and pans them (row vectors, translation in the fourth row).
        const simd_tyg::Matrix44& getGameUICameraMatrix() const { return m_gameUICameraMatrix; }
        /// Asks initGameUI2DRender for a restore of the camera.
        void requestGameUICameraReset() { m_gameUICameraReset = true; }
        bool isGameUICameraResetRequested() const { return m_gameUICameraReset; }

    protected:
        GameUICamera m_gameUICamera;
        simd_tyg::Matrix44 m_gameUICameraMatrix = simd_tyg::Matrix44::Identity();
        bool m_gameUICameraReset = true; // the first UI draw starts from the full screen

    public:
        // ---- Core shader table ----

        /// What the draw code reads of the core shader groups, filled by resolveCoreShaderIndices:
        /// groups and entries are 0xFF (none) and define masks 0 until then; a name the group lacks
        /// gives 0xFF or all ones. Defines of another file than "renderPCT.fx" whose name that file
        /// has too are prefixed with their file.
        struct CoreShaderTable
        {
            uint8_t m_renderPCTGroup = 0xFF; // "renderPCT.fx"
            uint8_t m_default_VS = 0xFF;
            uint8_t m_default_PTambiant_VS = 0xFF;
            uint8_t m_frize_PNC3T_VS = 0xFF;
            uint8_t m_default_PCT_Patch_VS = 0xFF;
            uint8_t m_default_PCT_BezierPatch_VS = 0xFF;
            uint8_t m_fluid_PCT_VS = 0xFF;
            uint8_t m_fluid2_PCT_VS = 0xFF;
            uint8_t m_trail_PCT_VS = 0xFF;
            uint8_t m_spline_PCT_VS = 0xFF;
            uint8_t m_refraction_PCT_VS = 0xFF;
            uint8_t m_OVERLAY_PCBT_VS = 0xFF;
            uint8_t m_QUAD_INSTANCING_VS = 0xFF;
            uint8_t m_default_PS = 0xFF;
            uint8_t m_debug_PS = 0xFF;
            uint8_t m_overDraw_PS = 0xFF;
            uint8_t m_refraction_PCT_PS = 0xFF;
            uint8_t m_fluid_PCT_PS = 0xFF;
            uint8_t m_RenderInTexture_PS = 0xFF;
            uint64_t m_FOGBOX1 = 0;
            uint64_t m_FOGBOX2 = 0;
            uint64_t m_TEXTURE = 0;
            uint64_t m_VERTEX_NORMAL = 0;
            uint64_t m_NORMAL_MAP = 0;
            uint64_t m_UV2 = 0;
            uint64_t m_LIGHT3D = 0;
            uint64_t m_SKINNING = 0;
            uint64_t m_LIGHT = 0;
            uint64_t m_STATIC_FOG = 0;
            uint64_t m_DEBUG = 0;
            uint64_t m_SEPARATE_ALPHA = 0;
            uint64_t m_BLEND_TEXTURE = 0;
            uint64_t m_TEXTUREUV2 = 0;
            uint64_t m_ZINJECT = 0;
            uint64_t m_USE_BACKLIGHT = 0;
            uint64_t m_REFLECTION = 0;
            uint64_t m_FLUIDGLOW = 0;
            uint64_t m_FLUIDEMBOSS = 0;
            uint64_t m_FLUIDVPOS = 0;
            uint64_t m_ALPHA_TEST = 0;
            uint64_t m_OUTLINE = 0;
            uint64_t m_COLOR_MASK = 0;
            uint64_t m_SATURATION = 0;

            uint8_t m_movieGroup = 0xFF; // "movie.fx"
            uint8_t m_VS_Movie = 0xFF;
            uint8_t m_PS_Movie = 0xFF;
            uint64_t m_USE_ALPHA_TEXTURE = 0;

            uint8_t m_fontGroup = 0xFF; // "font.fx"
            uint8_t m_VertScene = 0xFF;
            uint8_t m_PixFont = 0xFF;
            uint64_t m_font_OUTLINE = 0;
            uint64_t m_GRADIENT = 0;
            uint64_t m_font_ZINJECT = 0;

            uint8_t m_afterFxGroup = 0xFF; // "AfterFx.fx"
            uint8_t m_blur_VS = 0xFF;
            uint8_t m_PCT1_VS = 0xFF;
            uint8_t m_BigBlur_PS = 0xFF;
            uint8_t m_AddMul_PS = 0xFF;
            uint8_t m_ColorOverDraw_PS = 0xFF;
            uint8_t m_CopyOverDraw_PS = 0xFF;
            uint8_t m_mergedEffect_PS = 0xFF;
            uint8_t m_KaleiPass_PS = 0xFF;
            uint8_t m_DebugPass_PS = 0xFF;
            uint64_t m_REFRACTION = 0;
            uint64_t m_GLOW = 0;
            uint64_t m_TONEMAP = 0;
            uint64_t m_BLUR = 0;
            uint64_t m_afterFx_SATURATION = 0;
            uint64_t m_COLOR_CORRECTION = 0;
            uint64_t m_TILE = 0;
            uint64_t m_MOSAIC = 0;
            uint64_t m_NEGATIF = 0;
            uint64_t m_EYEFISH = 0;
            uint64_t m_MIRROR = 0;
            uint64_t m_OLD_TV = 0;
            uint64_t m_NOISE = 0;
            uint64_t m_BLEND_VALUE = 0;
            uint64_t m_EDGEDETECTION = 0;
            uint64_t m_GAUSS = 0;
            uint64_t m_RADIAL = 0;

            uint8_t m_impostorGroup = 0xFF; // "Impostor.fx"
            uint8_t m_Impostor_VS = 0xFF;
            uint8_t m_Impostor_PS = 0xFF;

            uint8_t m_maskMaterialsGroup = 0xFF; // "MaskMaterials.fx"
            uint8_t m_mask_VS = 0xFF;
            uint8_t m_mask_frize_PNC3T_VS = 0xFF;
            uint8_t m_maskedMat_PS = 0xFF;
            uint8_t m_maskMat_PS = 0xFF;
            uint64_t m_mask_ALPHA_TEST = 0;
        };
        CoreShaderTable& getCoreShaderTable() { return m_coreShaderTable; }
        const CoreShaderTable& getCoreShaderTable() const { return m_coreShaderTable; }
        /// Loads the core groups in their fixed order, then the grid fluids' shaders; false when
        /// any of them failed (the others stay loaded).
        bool loadCoreShaderGroups();
        /// Fills the core table from the loaded groups and switches off the defines no draw uses.
        void resolveCoreShaderIndices();
        /// Unloads the core groups, last loaded first, then whatever group remains.
        void releaseCoreShaderGroups();

    private:
        CoreShaderTable m_coreShaderTable;

    public:
        // ---- Material application (GFXAdapterMaterial.cpp) ----

        /// A UV animation's transform and the shader scale: exactly two float4 registers.
        struct UVTransform
        {
            Transform2d m_transform;
            Vec2d m_shaderScale = Vec2d(1.0f, 1.0f);
        };

        /// Whether the material draws in the current pass.
        bool isCurrentPassMaterial(const GFX_MATERIAL& material) const;
        /// Steps the animation in place (once per engine frame) and writes its transform.
        void computeUVAnim(const GFX_UVANIM& anim, UVTransform& out) const;
        /// False when the id holds no resource; else SetTexture and true.
        bool SetTextureResource(uint32_t stage, const ResourceID& id, bool linear);
        void prepareGfxMatRefraction(const GFX_MATERIAL& material);
        void prepareGfxMatReflection(const GFX_MATERIAL& material);
        void prepareGfxMatAlphaFade(const GFX_MATERIAL& material) { applyMaterialDistanceFade(material); }
        void prepareGfxMatFluid(const GFX_MATERIAL& material);
        void prepareGfxMatMaskedTex(const GFX_MATERIAL& material);
        void prepareGfxMatDrawMask(const GFX_MATERIAL&) {}
        /// The material of setGfxMatDefault: the default template, no texture.
        static const GFX_MATERIAL& getDefaultMaterial();
        /// The device's fluid buffers for the fluid material: the blur buffer to stage 1 and,
        /// with glow, the temporary buffer to stage 2. The base has none.
        virtual void bindFluidBuffers(bool glow);
        /// The mask pass's texture when the pass produced it this frame; the base has none.
        virtual Texture* getMaskPassTexture() const { return nullptr; }

        bool isSkipMaterial() const { return m_skipMaterial; }
        uint32_t getCurMatType() const { return m_curMatType; }
        bool getMaterialShaderFlag() const { return m_materialShaderFlag; }
        void setMaterialShaderFlag(bool flag) { m_materialShaderFlag = flag; }
        bool hasSeparateAlphaTexture() const { return m_separateAlphaTexture; }
        bool hasBlendTexture() const { return m_blendTexture; }
        bool isColorMaskMaterial() const { return m_colorMaskMaterial; }
        const GFX_Vector4& getMaskColor(uint32_t index) const { return m_maskColors[index]; }
        const GFX_Vector4& getRefractionParams() const { return m_refractionParams; }
        const GFX_Vector4& getReflectionParams() const { return m_reflectionParams; }
        float getZInjectOffset() const { return m_zInjectOffset; }
        bool isFluidGlow() const { return m_fluidGlow; }
        float getFluidScale() const { return m_fluidScale; }
        bool isFluidEmboss() const { return m_fluidEmboss; }

    private:
        bool m_skipMaterial = false; // the last material was refused by its pass
        uint32_t m_curMatType = 0;
        bool m_materialShaderFlag = false; // shader-variant flag cleared by each accepted material
        bool m_separateAlphaTexture = false;
        bool m_blendTexture = false;
        bool m_colorMaskMaterial = false;
        GFX_Vector4 m_maskColors[3];
        GFX_Vector4 m_refractionParams;
        GFX_Vector4 m_reflectionParams;
        float m_zInjectOffset = 0.0f;
        bool m_fluidGlow = false;
        float m_fluidScale = 0.0f;
        bool m_fluidEmboss = false;

    public:
        // ---- Font shaders, fluids and the current primitive parameter (device shader services) ----

        /// The font group's vertex and pixel entries with their outline and gradient variants
        /// (gradient: pixel c0 the vector, c1 the colour), or the overdraw shaders while overdraw draws.
        virtual void setShaderForFont(bool outline, bool gradient, const GFX_Vector4& gradientVector,
                                      const Color& gradientColor);
        /// The fluid surfaces on the bound 4 x 128 patch grid, in one draw call state; mode 0 the
        /// first fluid vertex entry, any other the second.
        virtual void drawFluid(PrimitiveContext& context, const BaseSacVector<FluidToDraw>& fluids, uint32_t mode);

        // ---- Patches, splines and trail ribbons on the patch grids (nothing on the base) ----

        /// Object matrix, the grid of hDiv x vDiv (an unknown pair becomes 1 x 1 in the caller's
        /// variables) and the patch entry; z fills the patch vector.
        virtual void prepareShaderPatch(PrimitiveContext& context, simd_tyg::Matrix44* matrix, float z, uint32_t& hDiv,
                                        uint32_t& vDiv);
        virtual void prepareShaderBezierPatch(PrimitiveContext& context, simd_tyg::Matrix44* matrix, float z,
                                              uint32_t& hDiv, uint32_t& vDiv);
        /// Uploads the buffer and draws its patches in one call; the divisions as the preparation left them.
        virtual void shaderPatchSendBuffer(DrawCallContext& context, GFXAdapter_shaderBuffer* buffer,
                                           const GFX_MATERIAL& material, uint32_t hDiv, uint32_t vDiv);
        /// perPatchVDiv: null, or one row count per patch of the buffer (one draw each); a count above
        /// vDiv (an unset one is all bits) draws vDiv rows.
        virtual void shaderBezierPatchSendBuffer(DrawCallContext& context, GFXAdapter_shaderBuffer* buffer,
                                                 const GFX_MATERIAL& material, uint32_t hDiv, uint32_t vDiv, bool flag,
                                                 uint32_t* perPatchVDiv);
        /// texture may be null; param reaches the vertex entry unchanged.
        virtual void drawSpline(PrimitiveContext& context, simd_tyg::Matrix44* matrix, Texture* texture,
                                const Spline* spline, float param);
        /// points: vertex pairs, one per kept position, the first 128 points used.
        virtual void drawTrail3D(PrimitiveContext& context, const GFX_MATERIAL* material, Color colour,
                                 const SafeArray<Vec3d>& points, float alphaBegin, float alphaEnd, float fadeLength);
        /// The adapter's own default block becomes the current primitive parameter.
        void useDefaultPrimitiveParam() { m_currentPrimitiveParam = &m_defaultPrimitiveParam; }
        /// The current primitive's fog factor, which scales its fog boxes.
        float getFogFactor() const { return currentParam().m_fogFactor; }
        /// The Z pre-pass switch as the next scene would set it (tests and tools).
        void refreshZPrepassUse() { updateZPrepassUse(); }
        /// The node being drawn as drawZListNode sets it: its depth and its signed distance to the
        /// camera's depth (tests and tools).
        void setNodeDistances(float depth, float signedDistance)
        {
            m_nodeDepth = depth;
            m_nodeSignedDistance = signedDistance;
            m_nodeDistance = signedDistance < 0.0f ? -signedDistance : signedDistance;
        }
    };
}
