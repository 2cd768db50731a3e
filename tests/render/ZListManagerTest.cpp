#include "core/object/ObjectRef.h"
#include "render/GFXPrimitive.h"
#include "render/View.h"
#include "render/ZListManager.h"

#include <gtest/gtest.h>

namespace TYG::test::ZListManagerTest
{
    class Prim : public GFXPrimitive
    {
    public:
        Prim() : GFXPrimitive(0) {}
        void directDraw(RenderPassContext&, GFXAdapter*, float, float, float) override {}
    };

    TEST(ZListManagerTest, HandsOutTheFirstFreeIdAndReusesIdsAfterAReset)
    {
        GFX_ZlistManager manager;
        EXPECT_EQ(manager.acquireZlistID(), 0u);
        EXPECT_EQ(manager.acquireZlistID(), 1u);
        EXPECT_EQ(manager.acquireZlistID(), 2u);
        EXPECT_EQ(manager.getSlotCount(), 3u);

        manager.resetAllZlists();
        EXPECT_EQ(manager.acquireZlistID(), 0u);
        EXPECT_EQ(manager.getSlotCount(), 3u) << "nodes are reused, not made again";
    }

    TEST(ZListManagerTest, FilesOnlyForViewsThatHoldAnIdAndResetEmptiesEveryList)
    {
        GFX_ZlistManager manager;
        Prim a;
        Prim b;
        View first;
        View second;
        View none;
        first.setZlistID(manager.acquireZlistID());
        second.setZlistID(manager.acquireZlistID());
        manager.AddPrimitiveInZList<ZLIST_REGULAR>(first, &a, 1.0f, ObjectRef());
        manager.AddPrimitiveInZList<ZLIST_REGULAR>(second, &a, 1.0f, ObjectRef());
        manager.AddPrimitiveInZList<ZLIST_REGULAR>(second, &b, 2.0f, ObjectRef());
        manager.AddPrimitiveInZList<ZLIST_REGULAR>(none, &a, 1.0f, ObjectRef());
        EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(first.getZlistID()).getNumberEntry(), 1u);
        EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(second.getZlistID()).getNumberEntry(), 2u);

        manager.resetAllZlists();
        EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(first.getZlistID()).getNumberEntry(), 0u);
        EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(second.getZlistID()).getNumberEntry(), 0u);
        EXPECT_EQ(manager.getZlistAt<ZLIST_REGULAR>(second.getZlistID()).getPassFlag(), 0u);
    }
}
