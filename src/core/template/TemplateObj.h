#pragma once

#include "core/object/IRTTIObject.h"
#include "files/path/Path.h"
#include "files/resource/ResourceID.h"

#include <cstdint>

namespace TYG
{
    class ResourceContainer;
    class TemplateDatabase;

    /// Root of every data template: the two flags every template carries.
    class TemplateObjBase : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(TemplateObjBase, IRTTIObject)

        TemplateObjBase() = default;
        ~TemplateObjBase() override = default;

        /// Set when the template lives at the start of a load-in-place block (the block is
        /// then freed through the template's address).
        virtual void setLoadedInPlace() { m_isLoadedInPlace = true; }
        void setIsLoadedInPlace() { setLoadedInPlace(); }
        bool isLoadedInPlace() const { return m_isLoadedInPlace; }

        /// A template in error is never handed out by the database.
        bool hasError() const { return m_hasError; }

    protected:
        void setError(bool hasError) { m_hasError = hasError; }

    private:
        bool m_isLoadedInPlace = false;
        bool m_hasError = false;
    };

    /// Base of the templates the database shares: read from a cooked file once, counted by
    /// every request and release, read-only while in use.
    class TemplateObj : public TemplateObjBase
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(TemplateObj, TemplateObjBase)

        TemplateObj() = default;
        /// Gives back a resource container the template still holds.
        ~TemplateObj() override;
        TemplateObj(const TemplateObj&) = delete;
        TemplateObj& operator=(const TemplateObj&) = delete;

        /// Holds no field of its own: neither the file nor the count is data.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        /// Post-load set-up and validation, run once by the database; false reports the
        /// template as faulty (it is still handed out).
        virtual bool onTemplateLoaded(bool hotReload);
        /// Called before the database destroys the template.
        virtual void onTemplateDelete(bool hotReload);

        const Path& getFile() const { return m_file; }
        void setFile(const Path& file) { m_file = file; }
        /// True from construction until the database runs the post-load set-up.
        bool isPendingLoad() const { return m_isPendingLoad; }
        uint32_t getReferenceCount() const { return m_referenceCount; }
        /// Null until createResourceContainer.
        ResourceContainer* getResourceContainer() const { return m_resourceContainer; }
        /// Adds the file to the template's container; the invalid id without a container or
        /// when no resource could be made.
        ResourceID addResource(uint32_t type, const Path& path);
        /// Removes an id added with addResource; the caller then invalidates its copy.
        void removeResource(const ResourceID& id);

    protected:
        /// A container (memory id 23) with room for 10 resources; nothing when hot reloading
        /// or when the template already has one.
        void createResourceContainer(bool hotReload);
        /// Clears the container; unless hot reloading also deletes it.
        void releaseResourceContainer(bool hotReload);

    private:
        friend class TemplateDatabase;

        bool m_isPendingLoad = true;
        Path m_file;
        uint32_t m_referenceCount = 0; // guarded by the database's mutex
        ResourceContainer* m_resourceContainer = nullptr; // owned
    };
}
