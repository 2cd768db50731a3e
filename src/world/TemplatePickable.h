#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "core/template/TemplateObj.h"

#include <cstdint>

namespace TYG
{
    /// Base of the data templates of placed objects.
    class TemplatePickable : public TemplateObj
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TemplatePickable, TemplateObj)

    public:
        using StringList = vector<String8>;

        TemplatePickable() = default;
        ~TemplatePickable() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        /// An update layer above 4 becomes 0.
        bool onTemplateLoaded(bool hotReload) override;

        /// Appends the template's item list to the caller's list.
        virtual void getItems(StringList& out) const;

        const StringList& getItemList() const { return m_items; }
        StringList& getItemList() { return m_items; }
        bool getFlag() const { return m_flag; }
        void setFlag(bool flag) { m_flag = flag; }
        bool getIsLowUpdate() const { return m_isLowUpdate; }
        void setIsLowUpdate(bool low) { m_isLowUpdate = low; }
        uint32_t getUpdateLayer() const { return m_updateLayer; }
        void setUpdateLayer(uint32_t layer) { m_updateLayer = layer; }

    private:
        StringList m_items;
        bool m_flag = false;
        bool m_isLowUpdate = false;
        uint32_t m_updateLayer = 0; // 0 to 4
    };
}
