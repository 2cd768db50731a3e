#include "world/N3dTree.h"

#include "core/containers/BaseSacVector.h"
#include "core/memory/Memory.h"
#include "render/FrustumDesc.h"

namespace TYG
{
    namespace
    {
        float axisOf(const Vec3d& v, uint32_t axis) { return axis == 0 ? v.x() : (axis == 1 ? v.y() : v.z()); }

        void setAxis(Vec3d& v, uint32_t axis, float value)
        {
            if (axis == 0)
                v.setX(value);
            else if (axis == 1)
                v.setY(value);
            else
                v.setZ(value);
        }
    }

    AABB3d N3dTree::getWorldUpdateBounds()
    {
        return AABB3d(Vec3d(-1000000.0f, -1000000.0f, -1000000.0f), Vec3d(1000000.0f, 1000000.0f, 1000000.0f));
    }

    AABB3d N3dTree::getWorldUpdateSplitRegion()
    {
        return AABB3d(Vec3d(-3500.0f, -2000.0f, -1000.0f), Vec3d(2500.0f, 1650.0f, 890.0f));
    }

    N3dTree* N3dTree::newWorldUpdateTree()
    {
        return new (MemoryId::ID_WORLD)
            N3dTree(getWorldUpdateBounds(), getWorldUpdateSplitRegion(), kWorldUpdateSplitCount, kWorldUpdateSplitCount,
                    kWorldUpdateSplitCount, nullptr, 0, kWorldUpdateDepth);
    }

    N3dTree::N3dTree(const AABB3d& bounds, const AABB3d& splitRegion, uint32_t splitCountX, uint32_t splitCountY,
                     uint32_t splitCountZ, N3dTree* parent, uint32_t childIndex, int depth)
        : m_parent(parent), m_childIndex(childIndex), m_depth(depth), m_bounds(bounds), m_splitRegion(splitRegion)
    {
        m_root = parent ? parent->m_root : this;

        const Vec3d size = splitRegion.getSize();
        m_leaf = depth <= 0 || (size.x() < 1.0f && size.y() < 1.0f && size.z() < 1.0f);

        const uint32_t requested[3] = {splitCountX, splitCountY, splitCountZ};
        for (uint32_t axis = 0; axis < 3; ++axis)
        {
            // A count of 0 would leave cells without a plane to bound them: at least one plane.
            uint32_t count = requested[axis] < 1 ? 1 : (requested[axis] > kMaxSplitCount ? kMaxSplitCount : requested[axis]);
            float* planes = nullptr;
            if (count > 1)
                planes = new (MemoryId::ID_WORLD) float[count];
            if (!planes)
            {
                count = 1;
                planes = &m_inlinePlanes[axis];
            }
            m_splitCounts[axis] = count;
            m_planes[axis] = planes;

            const float step = axisOf(size, axis) / float(count + 1);
            const float start = axisOf(splitRegion.getMin(), axis);
            for (uint32_t k = 0; k < count; ++k)
                planes[k] = start + step * float(k + 1);
        }
        m_uniform = m_splitCounts[0] == 1 && m_splitCounts[1] == 1 && m_splitCounts[2] == 1;
        m_maxChildrenCount = computeMaxChildrenCount();
    }

    N3dTree::~N3dTree()
    {
        if (m_children)
        {
            for (uint32_t i = 0; i < m_maxChildrenCount; ++i)
            {
                delete m_children[i];
                m_children[i] = nullptr;
            }
            if (m_children != m_inlineChildren)
                delete[] m_children;
            m_children = nullptr;
        }
        for (uint32_t axis = 0; axis < 3; ++axis)
        {
            if (m_planes[axis] != &m_inlinePlanes[axis])
                delete[] m_planes[axis];
            m_planes[axis] = nullptr;
        }
    }

    uint32_t N3dTree::computeMaxChildrenCount() const
    {
        return (m_splitCounts[0] + 1) * (m_splitCounts[1] + 1) * (m_splitCounts[2] + 1);
    }

    N3dTree* N3dTree::getChild(uint32_t index) const
    {
        return m_children && index < m_maxChildrenCount ? m_children[index] : nullptr;
    }

    int N3dTree::getChildIndexInAxis_Generic(float min, float max, const float* planes, uint32_t count)
    {
        uint32_t cell = 0;
        while (cell < count && !(planes[cell] > min))
            ++cell;
        if (cell == count || max < planes[cell])
            return static_cast<int>(cell);
        return -1;
    }

    int N3dTree::getChildIndexFromAABB(const AABB3d& box) const
    {
        const Vec3d& min = box.getMin();
        const Vec3d& max = box.getMax();
        if (m_uniform)
        {
            int index = 0;
            for (uint32_t axis = 0; axis < 3; ++axis)
            {
                const float plane = m_planes[axis][0];
                const bool upperMin = plane <= axisOf(min, axis);
                const bool upperMax = plane <= axisOf(max, axis);
                if (upperMin != upperMax)
                    return -1;
                if (upperMin)
                    index |= 1 << axis;
            }
            return index;
        }

        int cells[3] = {};
        for (int axis = 2; axis >= 0; --axis)
        {
            const uint32_t a = static_cast<uint32_t>(axis);
            cells[a] = getChildIndexInAxis_Generic(axisOf(min, a), axisOf(max, a), m_planes[a], m_splitCounts[a]);
            if (cells[a] < 0)
                return -1;
        }
        return cells[0] + int(m_splitCounts[0] + 1) * (cells[1] + int(m_splitCounts[1] + 1) * cells[2]);
    }

    AABB3d N3dTree::computeChildBox(uint32_t childIndex, const AABB3d& parentBox) const
    {
        // The uniform case is this with one plane per axis: the cell is the axis bit.
        AABB3d box = parentBox;
        uint32_t stride = 1;
        for (uint32_t axis = 0; axis < 3; ++axis)
        {
            const uint32_t count = m_splitCounts[axis];
            const uint32_t cell = (childIndex / stride) % (count + 1);
            stride *= count + 1;
            Vec3d min = box.getMin();
            Vec3d max = box.getMax();
            if (cell > 0)
                setAxis(min, axis, m_planes[axis][cell - 1]);
            if (cell < count)
                setAxis(max, axis, m_planes[axis][cell]);
            box.setMin(min);
            box.setMax(max);
        }
        return box;
    }

    N3dTree* N3dTree::getOrCreateChild(uint32_t childIndex)
    {
        if (childIndex >= m_maxChildrenCount)
            return nullptr;
        if (!m_children)
        {
            if (m_uniform)
            {
                m_children = m_inlineChildren;
            }
            else
            {
                m_children = new (MemoryId::ID_WORLD) N3dTree*[m_maxChildrenCount];
                if (!m_children)
                    return nullptr;
            }
            for (uint32_t i = 0; i < m_maxChildrenCount; ++i)
                m_children[i] = nullptr;
        }
        if (!m_children[childIndex])
        {
            m_children[childIndex] = new (MemoryId::ID_WORLD)
                N3dTree(computeChildBox(childIndex, m_bounds), computeChildBox(childIndex, m_splitRegion), 1, 1, 1,
                        this, childIndex, m_depth - 1);
        }
        return m_children[childIndex];
    }

    void N3dTree::pushItemIntoList(ItemList& list, N3dTreeElement* element, const AABB3d& box)
    {
        if (!list.empty() && list.size() == list.capacity())
            list.setCapacity(list.size() + kListGrowth); // on failure push_back tries its own growth
        N3dTree_StoredItem item;
        item.initialize(element);
        item.setAABBWhenStoredInTree(box);
        if (list.push_back(item))
            element->setNode(this);
    }

    void N3dTree::pushItemIntoNormalList(N3dTreeElement* element, const AABB3d& box)
    {
        pushItemIntoList(m_normalList, element, box);
    }

    void N3dTree::pushItemIntoOverlappingList(N3dTreeElement* element, const AABB3d& box)
    {
        pushItemIntoList(m_overlappingList, element, box);
    }

    int N3dTree::findItemInNormalList(const N3dTreeElement* element) const
    {
        for (uint32_t i = 0; i < m_normalList.size(); ++i)
        {
            if (m_normalList[i].getValue() == element->getValue())
                return static_cast<int>(i);
        }
        return -1;
    }

    int N3dTree::findItemInOverlappingList(const N3dTreeElement* element) const
    {
        for (uint32_t i = 0; i < m_overlappingList.size(); ++i)
        {
            if (m_overlappingList[i].getValue() == element->getValue())
                return static_cast<int>(i);
        }
        return -1;
    }

    void N3dTree::pushDownNormalList()
    {
        if (m_leaf)
            return;
        // Items whose child cannot be made (memory) stay here; they still fit one child.
        uint32_t kept = 0;
        for (uint32_t i = 0; i < m_normalList.size(); ++i)
        {
            const N3dTree_StoredItem item = m_normalList[i];
            const int c = getChildIndexFromAABB(item.getAABB());
            N3dTree* child = c >= 0 ? getOrCreateChild(static_cast<uint32_t>(c)) : nullptr;
            if (child)
                child->insertFrom(item.getElement(), item.getAABB());
            else
                m_normalList[kept++] = item;
        }
        m_normalList.resize(kept);
    }

    void N3dTree::insertItem(N3dTreeElement* element, const AABB3d& box)
    {
        if (!element)
            return;
        // A second entry would outlive the element's removal and hand out a dead pointer.
        if (N3dTree* node = element->getNode())
        {
            if (!node->removeItem(element))
                element->setNode(nullptr);
        }
        insertFrom(element, box);
    }

    void N3dTree::insertFrom(N3dTreeElement* element, const AABB3d& box)
    {
        // Child nodes are culled by their bounds: a box that leaves this node's bounds would be
        // missed by queries below, so it stays here where it is tested directly.
        if (!m_bounds.contains(box))
        {
            pushItemIntoOverlappingList(element, box);
            return;
        }
        if (m_leaf)
        {
            pushItemIntoNormalList(element, box);
            return;
        }
        const int c = getChildIndexFromAABB(box);
        if (c < 0)
        {
            pushItemIntoOverlappingList(element, box);
            return;
        }
        N3dTree* child = getChild(static_cast<uint32_t>(c));
        if (!child)
        {
            // The root never waits: it has no parent to have sent it here for a reason.
            if (m_parent && m_normalList.size() < kPendingItemLimit)
            {
                pushItemIntoNormalList(element, box);
                return;
            }
            child = getOrCreateChild(static_cast<uint32_t>(c));
            if (!child)
            {
                pushItemIntoNormalList(element, box);
                return;
            }
        }
        pushDownNormalList();
        child->insertFrom(element, box);
    }

    bool N3dTree::removeItem(N3dTreeElement* element)
    {
        N3dTree* node = element ? element->getNode() : nullptr;
        if (!node)
            return false;
        int index = node->findItemInOverlappingList(element);
        if (index >= 0)
        {
            node->m_overlappingList.eraseNoOrder(static_cast<uint32_t>(index));
        }
        else
        {
            index = node->findItemInNormalList(element);
            if (index < 0)
                return false;
            node->m_normalList.eraseNoOrder(static_cast<uint32_t>(index));
        }
        element->setNode(nullptr);
        return true;
    }

    bool N3dTree::updateItem(N3dTreeElement* element, const AABB3d& box)
    {
        N3dTree* node = element ? element->getNode() : nullptr;
        if (!node)
            return false;
        if (box.isValid() && node->m_bounds.contains(box))
        {
            const bool fitsChild = node->getChildIndexFromAABB(box) != -1;
            int index = node->findItemInOverlappingList(element);
            if (index >= 0)
            {
                if (fitsChild)
                {
                    node->removeItem(element);
                    node->insertFrom(element, box);
                }
                else
                {
                    node->m_overlappingList[static_cast<uint32_t>(index)].setAABBWhenStoredInTree(box);
                }
                return true;
            }
            index = node->findItemInNormalList(element);
            if (index < 0)
                return false;
            if (!fitsChild)
            {
                node->removeItem(element);
                node->insertFrom(element, box);
            }
            else
            {
                node->m_normalList[static_cast<uint32_t>(index)].setAABBWhenStoredInTree(box);
            }
            return true;
        }
        N3dTree* root = node->m_root;
        if (!node->removeItem(element))
            return false;
        root->insertFrom(element, box);
        return true;
    }

    void N3dTree::collectInFrustum(const FrustumDesc& frustum, BaseSacVector<WorldUpdateElement*>& out) const
    {
        for (const N3dTree_StoredItem& item : m_overlappingList)
        {
            if (frustum.isInFrustum(item.getAABB()))
                out.push_back(item.getValue());
        }
        for (const N3dTree_StoredItem& item : m_normalList)
        {
            if (frustum.isInFrustum(item.getAABB()))
                out.push_back(item.getValue());
        }
        if (!m_children)
            return;
        for (uint32_t i = 0; i < m_maxChildrenCount; ++i)
        {
            // A child's bounds are its cell of this node's bounds, and every item below lies inside them.
            const N3dTree* child = m_children[i];
            if (child && frustum.isInFrustum(child->m_bounds))
                child->collectInFrustum(frustum, out);
        }
    }
}
