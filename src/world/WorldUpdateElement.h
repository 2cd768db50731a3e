#pragma once

#include "core/containers/BaseSacVector.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// The world update's record of one placed object. Least form: the settings a pickable
    /// gives it and the update-parent links it asks about.
    class WorldUpdateElement
    {
    public:
        using ElementList = vector<WorldUpdateElement*>;

        explicit WorldUpdateElement(Pickable* owner) : m_owner(owner) {}
        WorldUpdateElement(const WorldUpdateElement&) = delete;
        WorldUpdateElement& operator=(const WorldUpdateElement&) = delete;
        ~WorldUpdateElement();

        Pickable* getOwner() const { return m_owner; }
        bool getIs2D() const { return m_is2D; }
        void setIs2D(bool is2D) { m_is2D = is2D; }
        bool getLowUpdate() const { return m_lowUpdate; }
        void setLowUpdate(bool low) { m_lowUpdate = low; }
        uint32_t getUpdateLayer() const { return m_updateLayer; }
        void setUpdateLayer(uint32_t layer) { m_updateLayer = layer; }
        uint32_t getUpdateGroup() const { return m_updateGroup; }
        void setUpdateGroup(uint32_t group) { m_updateGroup = group; }
        bool getAllowUpdate() const { return m_allowUpdate; }
        void setAllowUpdate(bool allow) { m_allowUpdate = allow; }
        /// The views that draw and update the object; 0xFFFFFFFF means all of them.
        uint32_t getViewMask() const { return m_viewMask; }
        void setViewMask(uint32_t mask) { m_viewMask = mask; }
        /// Updated wherever the views are.
        bool isAlwaysActive() const { return m_alwaysActive; }
        void setAlwaysActiveFlag(bool alwaysActive) { m_alwaysActive = alwaysActive; }

        /// The elements whose update this one follows.
        const ElementList& getUpdateDependencies() const { return m_updateDependencies; }
        ElementList& getUpdateDependencies() { return m_updateDependencies; }

        WorldUpdateElement* getParent() const { return m_parent; }
        bool hasChildren() const { return !m_children.empty(); }
        const ElementList& getChildren() const { return m_children; }
        void attachTo(WorldUpdateElement* parent);
        void detachFromParent();
        void detachAllChildren();

    private:
        Pickable* m_owner; // not owned
        WorldUpdateElement* m_parent = nullptr;
        ElementList m_children;
        ElementList m_updateDependencies;
        uint32_t m_updateLayer = 0;
        uint32_t m_updateGroup = 0;
        uint32_t m_viewMask = 0xFFFFFFFFu;
        bool m_is2D = false;
        bool m_lowUpdate = false;
        bool m_allowUpdate = true;
        bool m_alwaysActive = false;
    };
}
