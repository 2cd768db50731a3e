#include "RecordingGFXAdapter.h"
#include "core/containers/BaseSacVector.h"
#include "core/object/ObjectRef.h"
#include "render/AFXPostProcess.h"
#include "render/GFXAdapter.h"
#include "render/GFXPrimitive.h"
#include "render/GFX_RenderParam.h"
#include "render/View.h"
#include "render/ZListManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace TYG::test::ZListManagerTest
{
    class Prim : public GFXPrimitive
    {
    public:
        explicit Prim(uint32_t flags = kDefaultPassFilterFlag, uint32_t maskInfo = 0, uint32_t visibility = 0xFFFF)
            : GFXPrimitive(0)
        {
            GFXPrimitiveParam param;
            param.m_maskInfo = static_cast<GFXPrimitiveParam::MaskInfo>(maskInfo);
            param.m_viewportVisibility = visibility;
            setCommonParam(param);
            cleanPassFilterFlag();
            addPassFilterFlag(flags);
        }
        void directDraw(RenderPassContext&, GFXAdapter*, float, float, float) override {}
    };

    bool holds(GFX_Zlist<GFXPrimitive>& list, const GFXPrimitive* prim)
    {
        for (uint32_t i = 0; i < list.getNumberEntry(); ++i)
            if (list.getNodeAt(i).getPrimitive() == prim)
                return true;
        return false;
    }

    TEST(ZListManagerTest, RegularFilingsGoToTheMaskListTheRegularListOrBoth)
    {
        struct Case
        {
            uint32_t maskInfo;
            uint32_t flags;
            bool inMask;
            bool inRegular;
        };
        const Case cases[] = {
            {0, 0x4, false, true},  {0, 0x0, false, true},  {0, 0x2, false, true},
            {0, 0x800, true, false}, {0, 0x804, true, true}, {0, 0x801, true, true},
            {1, 0x4, true, false},  {1, 0x53F, true, false}, {1, 0x0, true, false},
            {2, 0x4, true, true},   {2, 0x1, true, true},    {2, 0x2, true, false}, {2, 0x800, true, false},
        };
        for (const Case& c : cases)
        {
            GFX_ZlistManager manager;
            View view;
            view.setZlistID(manager.acquireZlistID());
            Prim prim(c.flags, c.maskInfo);
            manager.AddPrimitiveInZList<ZLIST_REGULAR>(view, &prim, 2.5f, ObjectRef());
            GFX_Zlist<GFXPrimitive>& mask = manager.getZlistAt<ZLIST_MASK>(view.getZlistID());
            GFX_Zlist<GFXPrimitive>& regular = manager.getZlistAt<ZLIST_REGULAR>(view.getZlistID());
            EXPECT_EQ(mask.getNumberEntry(), c.inMask ? 1u : 0u) << "maskInfo " << c.maskInfo << " flags " << std::hex << c.flags;
            EXPECT_EQ(regular.getNumberEntry(), c.inRegular ? 1u : 0u) << "maskInfo " << c.maskInfo << " flags " << std::hex << c.flags;
            EXPECT_EQ(mask.getPassFlag(), c.inMask ? c.flags : 0u);
            EXPECT_EQ(regular.getPassFlag(), c.inRegular ? c.flags : 0u);
            if (c.inMask)
            {
                EXPECT_EQ(mask.getNodeAt(0).getDepth(), 2.5f);
            }
            if (c.inRegular)
            {
                EXPECT_EQ(regular.getNodeAt(0).getDepth(), 2.5f);
            }
        }
    }

    TEST(ZListManagerTest, EachKindGoesToItsOwnListAnd2DDepthsPickAClampedLayer)
    {
        GFX_ZlistManager manager;
        View view;
        const uint32_t id = manager.acquireZlistID();
        view.setZlistID(id);
        Prim prim(0x2);
        AFXPostProcess afx;
        GFX_RenderParam renderParam;
        manager.AddPrimitiveInZList<ZLIST_3D>(view, &prim, 4.0f, ObjectRef());
        manager.AddPrimitiveInZList<ZLIST_SCREENSHOT>(view, &prim, 5.0f, ObjectRef());
        manager.AddPrimitiveInZList<ZLIST_RENDER_IN_TEXTURE>(view, &prim, 6.0f, ObjectRef());
        manager.AddPrimitiveInZList<ZLIST_AFX>(view, &afx, 7.0f, ObjectRef());
        manager.AddPrimitiveInZList<ZLIST_RENDER_PARAM>(view, &renderParam, 8.0f, ObjectRef());
        EXPECT_EQ(manager.getZlistAt<ZLIST_3D>(id).getNodeAt(0).getDepth(), 4.0f);
        EXPECT_EQ(manager.getZlistAt<ZLIST_SCREENSHOT>(id).getNodeAt(0).getDepth(), 5.0f);
        EXPECT_EQ(manager.getZlistAt<ZLIST_RENDER_IN_TEXTURE>(id).getNodeAt(0).getDepth(), 6.0f);
        EXPECT_EQ(manager.getZlistAt<ZLIST_AFX>(id).getNodeAt(0).getPrimitive(), &afx);
        EXPECT_EQ(manager.getZlistAt<ZLIST_RENDER_PARAM>(id).getNodeAt(0).getPrimitive(), &renderParam);
        EXPECT_EQ(manager.getZlistAt<ZLIST_3D>(id).getPassFlag(), 0x2u);
        // Objects that are not primitives take part in no pass.
        EXPECT_EQ(manager.getZlistAt<ZLIST_AFX>(id).getPassFlag(), 0u);
        EXPECT_EQ(manager.getZlistAt<ZLIST_RENDER_PARAM>(id).getPassFlag(), 0u);
        EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(id).getNumberEntry(), 0u);

        struct Case
        {
            float depth;
            uint32_t layer;
        };
        const Case cases[] = {
            {-0.7f, 0}, {-50.0f, 0}, {0.0f, 0}, {0.99f, 0}, {1.0f, 1}, {12.5f, 12}, {31.0f, 31}, {31.9f, 31}, {57.0f, 31},
            {std::numeric_limits<float>::quiet_NaN(), 0},
        };
        for (const Case& c : cases)
        {
            manager.releaseZlistID(id);
            ASSERT_EQ(manager.acquireZlistID(), id);
            manager.AddPrimitiveInZList<ZLIST_2D>(view, &prim, c.depth, ObjectRef());
            for (uint32_t layer = 0; layer < ZListViewNode::k2DLayerCount; ++layer)
            {
                GFX_Zlist<GFXPrimitive>& list = manager.get2DZlistAt(id, layer);
                ASSERT_EQ(list.getNumberEntry(), layer == c.layer ? 1u : 0u) << "depth " << c.depth << " layer " << layer;
                if (layer == c.layer)
                {
                    EXPECT_EQ(list.getNodeAt(0).getDepth(), 0.0f) << "depth " << c.depth;
                }
            }
        }
    }

    TEST(ZListManagerTest, EachViewOfAVectorAcceptsOrRefusesByItsVisibilityFlags)
    {
        GFX_ZlistManager manager;
        View plain;
        View rejecting;
        View requiring;
        View satisfied;
        View withoutId;
        rejecting.setVisibilityRejectFlags(0x2);
        requiring.setVisibilityRequiredFlags(0x4);
        satisfied.setVisibilityRequiredFlags(0x1);
        satisfied.setVisibilityRejectFlags(0x8);
        View* const all[] = {&plain, &rejecting, &requiring, &satisfied, &withoutId};
        for (View* view : all)
            if (view != &withoutId)
                view->setZlistID(manager.acquireZlistID());
        vector<View*> views;
        for (View* view : all)
            views.push_back(view);

        Prim prim(0x4, 0, 0x3);
        AFXPostProcess afx;
        afx.setViewportVisibility(0x3);
        manager.AddPrimitiveInZList<ZLIST_REGULAR>(views, &prim, 1.0f, ObjectRef());
        manager.AddPrimitiveInZList<ZLIST_AFX>(views, &afx, 1.0f, ObjectRef());

        struct Case
        {
            const View* view;
            const char* what;
            bool filed;
        };
        const Case cases[] = {
            {&plain, "no flags", true},
            {&rejecting, "a reject flag met", false},
            {&requiring, "a required flag missing", false},
            {&satisfied, "required flag carried, reject flag not met", true},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(c.view->getZlistID()).getNumberEntry(), c.filed ? 1u : 0u) << c.what;
            EXPECT_EQ(manager.getZlistAt<ZLIST_AFX>(c.view->getZlistID()).getNumberEntry(), c.filed ? 1u : 0u) << c.what;
        }
        // The view without an id got nothing, and no list beyond the four views' exists.
        EXPECT_EQ(manager.getSlotCount(), 4u);
    }

    TEST(ZListManagerTest, IdsGoToTheFirstFreeNodeAndBadIdsAreIgnored)
    {
        GFX_ZlistManager manager;
        Prim prim;
        View view;
        for (uint32_t expected = 0; expected < 3; ++expected)
            EXPECT_EQ(manager.acquireZlistID(), expected);
        view.setZlistID(1);
        manager.AddPrimitiveInZList<ZLIST_REGULAR>(view, &prim, 1.0f, ObjectRef());

        // -1 and the slot count name no node: nothing changes.
        manager.releaseZlistID(GFX_ZlistManager::kInvalidId);
        manager.releaseZlistID(manager.getSlotCount());
        EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(1).getNumberEntry(), 1u);
        for (uint32_t id = 0; id < 3; ++id)
            EXPECT_TRUE(manager.getNode(id)->isInUse()) << id;

        // A released node is emptied and handed out again before a new one is made.
        manager.releaseZlistID(1);
        EXPECT_FALSE(manager.getNode(1)->isInUse());
        EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(1).getNumberEntry(), 0u);
        EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(1).getPassFlag(), 0u);
        EXPECT_EQ(manager.acquireZlistID(), 1u);
        EXPECT_EQ(manager.acquireZlistID(), 3u);
        EXPECT_EQ(manager.getSlotCount(), 4u);

        manager.resetAllZlists();
        for (uint32_t id = 0; id < 4; ++id)
            EXPECT_FALSE(manager.getNode(id)->isInUse()) << id;
        EXPECT_EQ(manager.acquireZlistID(), 0u);

        manager.destroyAllZlists();
        EXPECT_EQ(manager.getSlotCount(), 0u);
        EXPECT_EQ(manager.getNode(0), nullptr);
        // Filing through a stale id after the nodes are gone is dropped.
        manager.AddPrimitiveInZList<ZLIST_REGULAR>(view, &prim, 1.0f, ObjectRef());
        EXPECT_EQ(manager.acquireZlistID(), 0u);
    }

    TEST(ZListManagerTest, AViewWhoseActiveFlagChangesGivesItsIdBack)
    {
        TYG::Test::RecordingGFXAdapter adapter;
        GFX_ZlistManager& manager = adapter.getZListManager();
        View view;
        view.setActive(true);
        view.setZlistID(manager.acquireZlistID());
        Prim prim;
        manager.AddPrimitiveInZList<ZLIST_REGULAR>(view, &prim, 1.0f, ObjectRef());

        view.setActive(true);
        EXPECT_EQ(view.getZlistID(), 0u) << "no change, the id stays";
        view.setActive(false);
        EXPECT_EQ(view.getZlistID(), GFX_ZlistManager::kInvalidId);
        EXPECT_FALSE(manager.getNode(0)->isInUse());
        EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(0).getNumberEntry(), 0u);
    }

    // The order the sort promises: ascending depth, NaN after every number, ties (-0.0 equal
    // to 0.0 included) in filing order.
    std::vector<const GFXPrimitive*> expectedOrder(const std::vector<const GFXPrimitive*>& filed,
                                                   const std::vector<float>& depths)
    {
        std::vector<size_t> order(filed.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&depths](size_t a, size_t b) {
            const float da = depths[a];
            const float db = depths[b];
            if (std::isnan(da) || std::isnan(db))
                return !std::isnan(da) && std::isnan(db);
            return da < db;
        });
        std::vector<const GFXPrimitive*> result;
        for (size_t i : order)
            result.push_back(filed[i]);
        return result;
    }

    TEST(ZListSortTest, DepthsAscendNaNsGoLastAndTiesKeepTheirFilingOrder)
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        const float pool[] = {3.0f, -2.0f, 0.0f, -0.0f, nan, inf, -inf, 1e-40f, -1e-40f, 7.5f, -7.5f, 1e30f, 3.0f, -nan};
        uint32_t seed = 12345;
        // Around the size where the small sort hands over to the large one, and well beyond.
        for (const size_t count : {0u, 1u, 2u, 3u, 47u, 48u, 49u, 300u, 5000u})
        {
            std::vector<Prim> prims(count);
            std::vector<const GFXPrimitive*> filed;
            std::vector<float> depths;
            GFX_Zlist<GFXPrimitive> list;
            for (size_t i = 0; i < count; ++i)
            {
                // Filed from the highest address down, so that an address tie-break would show.
                seed = seed * 1664525u + 1013904223u;
                filed.push_back(&prims[count - 1 - i]);
                depths.push_back(pool[(seed >> 16) % std::size(pool)]);
                list.addNode(&prims[count - 1 - i], depths.back(), ObjectRef());
            }
            const std::vector<const GFXPrimitive*> expected = expectedOrder(filed, depths);

            for (int round = 0; round < 2; ++round)
            {
                // A second sort of a sorted list changes nothing.
                list.sort();
                ASSERT_EQ(list.getNumberEntry(), count);
                for (size_t i = 0; i < count; ++i)
                    ASSERT_EQ(list.getNodeAt(static_cast<uint32_t>(i)).getPrimitive(), expected[i])
                        << count << " entries, round " << round << ", at " << i;
            }
        }
    }
}
