#include "render/View.h"

#include "core/memory/Memory.h"
#include "render/GFXAdapter.h"

#include <cmath>

namespace TYG
{
    View* View::s_mainView = nullptr;
    View* View::s_currentView = nullptr;
    View::ViewList View::s_views;

    View::~View()
    {
        if (s_mainView == this)
            s_mainView = nullptr;
        if (s_currentView == this)
            s_currentView = nullptr;
        removeFromViews(this);
        // A listed child must not keep pointing at a dead parent.
        for (View* view : s_views)
            if (view->m_parentView == this)
                view->m_parentView = nullptr;
    }

    View* View::createView(const char* name, uint32_t mask, uint32_t priority)
    {
        View* view = new (MemoryId::ID_MANAGERS) View();
        if (view == nullptr)
            return nullptr;
        view->m_name = name != nullptr ? name : "";
        view->m_maskId = mask;
        view->m_priority = priority;
        view->m_ownedByList = true;
        addToViews(view);
        return view;
    }

    void View::destroyAllViews()
    {
        // Each deleted view unlists itself: take the list first so the walk is stable.
        ViewList views;
        views.swap(s_views);
        for (View* view : views)
            if (view->m_ownedByList)
                delete view;
    }

    void View::addToViews(View* view)
    {
        if (view == nullptr)
            return;
        for (View* listed : s_views)
            if (listed == view)
                return;
        s_views.push_back(view);
    }

    void View::removeFromViews(View* view)
    {
        for (uint64_t i = 0; i < s_views.size(); ++i)
        {
            if (s_views[i] == view)
            {
                s_views.erase(s_views.begin() + i);
                return;
            }
        }
    }

    void View::setViewport(float left, float top, float right, float bottom, float minZ, float maxZ)
    {
        m_normalizedViewport.m_left = left;
        m_normalizedViewport.m_top = top;
        m_normalizedViewport.m_right = right;
        m_normalizedViewport.m_bottom = bottom;
        m_normalizedViewport.m_minZ = minZ;
        m_normalizedViewport.m_maxZ = maxZ;
    }

    void View::forceScreenSizeToViewport()
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        const float width = static_cast<float>(adapter->getWindowWidth());
        const float height = static_cast<float>(adapter->getWindowHeight());
        // Edges are rounded, not sizes, so views that share an edge stay seamless.
        const int32_t left = static_cast<int32_t>(std::lround(m_normalizedViewport.m_left * width));
        const int32_t top = static_cast<int32_t>(std::lround(m_normalizedViewport.m_top * height));
        const int32_t right = static_cast<int32_t>(std::lround(m_normalizedViewport.m_right * width));
        const int32_t bottom = static_cast<int32_t>(std::lround(m_normalizedViewport.m_bottom * height));
        m_viewport.m_x = left;
        m_viewport.m_y = top;
        m_viewport.m_width = right - left;
        m_viewport.m_height = bottom - top;
        m_viewport.m_minZ = m_normalizedViewport.m_minZ;
        m_viewport.m_maxZ = m_normalizedViewport.m_maxZ;
        adapter->forceScreenSize(static_cast<uint32_t>(m_viewport.m_width), static_cast<uint32_t>(m_viewport.m_height));
    }

    void View::setActive(bool active)
    {
        if (active == m_active)
            return;
        m_active = active;
        if (m_zlistID == GFX_ZlistManager::kInvalidId)
            return;
        if (GFXAdapter* adapter = GFXAdapter::getptr())
            adapter->getZListManager().releaseZlistID(m_zlistID);
        // The node may go to another view this frame: nothing more may be filed through the old id.
        m_zlistID = GFX_ZlistManager::kInvalidId;
    }

    bool View::compute2DTo3D(const Vec2d&, Vec3d&, float)
    {
        return false;
    }
}
