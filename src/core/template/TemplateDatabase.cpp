#include "core/template/TemplateDatabase.h"

#include "application/LogMessage.h"
#include "application/SystemAdapter.h"
#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/String8.h"
#include "files/file/FileManager.h"
#include "files/path/FileServer.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kMessageBoxButtons = 1;
        constexpr uint32_t kMessageBoxDefaultAnswer = 3;

        void logRefused(const Path& path, const char* why)
        {
            String8 text;
            path.getString(text);
            logMessage("Template %s refused: %s", text.cStr(), why);
        }
    }

    TemplateDatabase::TemplateDatabase()
    {
        m_mutex.init();
    }

    TemplateDatabase::~TemplateDatabase()
    {
        flushPendingReleases();
        destroyAllTemplates();
        m_mutex.destroy();
    }

    bool TemplateDatabase::checkFile(Path& /*path*/) const
    {
        return true;
    }

    bool TemplateDatabase::findForRequest(const Path& path, Path& loadPath, TemplateObj*& found)
    {
        found = nullptr;
        loadPath = path;
        TemplateMap::iterator it = m_templates.find(path.getStringID());
        if (it != m_templates.end())
        {
            found = it->second;
            return true;
        }
        if (!checkFile(loadPath))
            return false;
        if (!(loadPath == path))
        {
            it = m_templates.find(loadPath.getStringID());
            if (it != m_templates.end())
                found = it->second;
        }
        return true;
    }

    void TemplateDatabase::countReference(TemplateObj* templateObj)
    {
        if (templateObj != nullptr)
            ++templateObj->m_referenceCount;
    }

    bool TemplateDatabase::registerTemplate(const Path& path, TemplateObj* templateObj)
    {
        csAutoLock lock(m_mutex);
        TemplateObj*& slot = m_templates[path.getStringID()];
        if (slot != nullptr && slot != templateObj)
        {
            // Replacing a template that someone holds would leave them a dangling pointer.
            if (slot->m_referenceCount != 0)
            {
                destroyTemplate(templateObj, false);
                return false;
            }
            destroyTemplate(slot, true);
        }
        slot = templateObj;
        return true;
    }

    bool TemplateDatabase::loadFileToArchive(const Path& path, ArchiveMemory& archive) const
    {
        return readWholeFile(FileServer::getCooked(path), archive);
    }

    TemplateObj* TemplateDatabase::loadBinary(const Path& path, uint32_t classId, TemplateObj* out,
                                              TemplateObj* (*create)())
    {
        ArchiveMemory archive(false);
        if (!loadFileToArchive(path, archive))
            return nullptr;
        return readBinary(path, archive, classId, out, create);
    }

    TemplateObj* TemplateDatabase::readBinary(const Path& path, ArchiveMemory& archive, uint32_t classId,
                                              TemplateObj* out, TemplateObj* (*create)())
    {
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        StringID fileClass;
        serializer.serializeNameId(fileClass);
        if (serializer.hasError())
        {
            logRefused(path, "short file");
            return nullptr;
        }
        // The object is made as the requested class: a file of any other class would be read
        // with the wrong field layout.
        if (!(fileClass == classId))
        {
            logRefused(path, "another class");
            return nullptr;
        }
        TemplateObj* loaded = out != nullptr ? out : (create != nullptr ? create() : nullptr);
        if (loaded == nullptr)
            return nullptr;
        loaded->Serialize(&serializer, CSerializerObject::kFlagLoad);
        if (serializer.hasError())
        {
            logRefused(path, "short or malformed data");
            if (loaded != out)
                destroyTemplate(loaded, false);
            return nullptr;
        }
        return loaded;
    }

    bool TemplateDatabase::writeInPlace(TemplateObj& source, ArchiveMemory& out)
    {
        CSerializerLoadInPlace serializer;
        serializer.Init(&out, false);
        source.Serialize(&serializer, CSerializerObject::kFlagSave);
        serializer.Close();
        return !serializer.hasError() && !out.hasError();
    }

    TemplateObj* TemplateDatabase::finishInPlace(CSerializerLoadInPlace& serializer, TemplateObj* root)
    {
        root->Serialize(&serializer, CSerializerObject::kFlagLoad);
        root->setLoadedInPlace();
        if (serializer.hasError())
        {
            destroyTemplate(root, false);
            return nullptr;
        }
        return root;
    }

    void TemplateDatabase::destroyTemplate(TemplateObj* templateObj, bool callDeleteHook)
    {
        if (templateObj == nullptr)
            return;
        if (callDeleteHook)
            templateObj->onTemplateDelete(false);
        // Chosen by the template's own flag, not by the database's mode: with both mode bits
        // set the templates come from the binary loader and are plain heap objects.
        if (templateObj->isLoadedInPlace())
        {
            templateObj->~TemplateObj();
            Memory::free(templateObj); // the template is the start of its block
        }
        else
            delete templateObj;
    }

    void TemplateDatabase::reportTemplateErrors(TemplateObj* templateObj)
    {
        if (templateObj == nullptr)
            return;
        templateObj->m_isPendingLoad = false;
        if (templateObj->onTemplateLoaded(false))
            return;
        SystemAdapter* adapter = SystemAdapter::getptr();
        if (adapter == nullptr)
            return;
        String8 text("Errors in template:\n");
        String8 file;
        templateObj->getFile().getString(file);
        text += file;
        adapter->messageBox(String8("ERROR"), text, kMessageBoxButtons, kMessageBoxDefaultAnswer, false);
    }

    void TemplateDatabase::releaseTemplate(const Path& path, const ObjectRef& /*requester*/)
    {
        csAutoLock lock(m_mutex);
        const StringID id = path.getStringID();
        TemplateMap::iterator it = m_templates.find(id);
        if (it == m_templates.end())
            return;
        TemplateObj* templateObj = it->second;
        if (templateObj->m_referenceCount >= 2)
        {
            --templateObj->m_referenceCount;
            return;
        }
        if (m_keepAlive)
        {
            m_pendingReleases.push_back(id);
            templateObj->m_referenceCount = 0;
            m_releaseDelay = kReleaseDelayFrames;
            return;
        }
        m_templates.erase(it);
        destroyTemplate(templateObj, true);
    }

    bool TemplateDatabase::updateReleaseDelay()
    {
        csAutoLock lock(m_mutex);
        if (m_releaseDelay == 0)
            return false;
        --m_releaseDelay;
        return m_releaseDelay == 0 && m_pendingReleases.size() != 0;
    }

    void TemplateDatabase::flushPendingReleases()
    {
        csAutoLock lock(m_mutex);
        for (uint64_t i = 0; i < m_pendingReleases.size(); ++i)
        {
            TemplateMap::iterator it = m_templates.find(m_pendingReleases[i]);
            if (it == m_templates.end() || it->second->m_referenceCount != 0)
                continue;
            TemplateObj* templateObj = it->second;
            m_templates.erase(it);
            destroyTemplate(templateObj, true);
        }
        m_pendingReleases.clear();
    }

    void TemplateDatabase::destroyAllTemplates()
    {
        csAutoLock lock(m_mutex);
        for (TemplateMap::iterator it = m_templates.begin(); it != m_templates.end(); ++it)
            destroyTemplate(it->second, false);
        m_templates.clear();
    }

    void TemplateDatabase::setKeepAlive(bool keepAlive)
    {
        csAutoLock lock(m_mutex);
        m_keepAlive = keepAlive;
    }

    uint32_t TemplateDatabase::getReleaseDelay() const
    {
        csAutoLock lock(m_mutex);
        return m_releaseDelay;
    }

    uint32_t TemplateDatabase::getPendingReleaseCount() const
    {
        csAutoLock lock(m_mutex);
        return static_cast<uint32_t>(m_pendingReleases.size());
    }

    uint32_t TemplateDatabase::getTemplateCount() const
    {
        csAutoLock lock(m_mutex);
        return static_cast<uint32_t>(m_templates.size());
    }

    bool TemplateDatabase::isTemplateLoaded(const Path& path) const
    {
        csAutoLock lock(m_mutex);
        return m_templates.find(path.getStringID()) != m_templates.end();
    }
}
