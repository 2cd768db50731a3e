#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/memory/MemoryId.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/string/StringID.h"
#include "core/template/TemplateObj.h"
#include "core/thread/Mutex.h"
#include "files/path/Path.h"

#include <cstdint>
#include <new>
#include <type_traits>

namespace TYG
{
    class ObjectRef;

    /// The cache of data templates: one object per template file, shared by every requester
    /// and counted. A template whose count falls to 0 is parked for a few frames, so a scene
    /// reload finds it again; the world loader then flushes what is still unused.
    ///
    /// Template file (binary stream): u32 data version, u32 class id, then the template's
    /// fields. A file whose class id is not the requested class, or that reads short, gives
    /// no template.
    class TemplateDatabase
    {
    public:
        enum : uint8_t
        {
            kModeBinary = 0x01,
            kModeLoadInPlace = 0x02,
        };
        /// Frames a parked template waits before the flush may destroy it.
        static constexpr uint32_t kReleaseDelayFrames = 10;

        TemplateDatabase();
        /// Flushes the parked templates, then deletes every template left.
        ~TemplateDatabase();
        TemplateDatabase(const TemplateDatabase&) = delete;
        TemplateDatabase& operator=(const TemplateDatabase&) = delete;

        /// The shared template of the path, loaded on first request, its count raised by one.
        /// Null when it cannot be loaded, is in error, or holds another class than T (the count
        /// is then unchanged). The requester is not used.
        template <class T>
        const T* requestTemplate(const Path& path, const ObjectRef& requester);

        /// Lowers the path's count; the last release parks the template (keep-alive) or
        /// destroys it. An unknown path is ignored. The requester is not used.
        void releaseTemplate(const Path& path, const ObjectRef& requester);

        /// Once per frame on the main thread: counts the release delay down. True only on the
        /// call that brings it to 0 while releases are pending: the world loader must flush.
        bool updateReleaseDelay();
        /// Destroys each parked template that nobody requested again; empties the parked list.
        void flushPendingReleases();
        /// Deletes every template without its delete hook; for shut-down.
        void destroyAllTemplates();

        /// Loads with the loader that the mode bits choose and registers the result under the
        /// path. Null when nothing was loaded, or when a template in use already holds the path.
        template <class T>
        T* loadTemplate(const Path& path);

        /// The cooked file read through the file manager; out becomes a new T (memory id 48)
        /// when null. out is unchanged (null) when the file is missing, short or of another class.
        template <class T>
        void loadTemplateBinaryNoLoadInPlace(const Path& path, T*& out);
        /// The cooked file read into a T, then written and read back through a load-in-place
        /// block; without a file, a default T goes through the block. out is replaced: null
        /// when the file is short, malformed or of another class.
        template <class T>
        void loadTemplateNoBinaryLoadInPlace(const Path& path, T*& out);
        /// The source (non-cooked) reader: there is no source form in this system, so out is
        /// left as it is.
        template <class T>
        void loadTemplateNoBinaryNoLoadInPlace(const Path& path, T*& out)
        {
            (void)path;
            (void)out;
        }

        /// May rewrite the path of a template not loaded yet; false refuses it. Accepts every
        /// path unchanged.
        bool checkFile(Path& path) const;
        /// The cooked file of path, whole, into a reading archive; false when it cannot be
        /// opened or read.
        bool loadFileToArchive(const Path& path, ArchiveMemory& archive) const;
        /// Runs the post-load set-up once; a false answer shows "Errors in template:" and the
        /// path in a message box. The template stays registered.
        void reportTemplateErrors(TemplateObj* templateObj);

        uint8_t getModeBits() const { return m_modeBits; }
        void setModeBits(uint8_t bits) { m_modeBits = bits; }
        void setBinaryMode(bool on) { setModeBit(kModeBinary, on); }
        void setLoadInPlaceMode(bool on) { setModeBit(kModeLoadInPlace, on); }

        /// Cleared by the framework at shut-down: the last release then destroys at once.
        bool isKeepAlive() const { return m_keepAlive; }
        void setKeepAlive(bool keepAlive);

        uint32_t getReleaseDelay() const;
        uint32_t getPendingReleaseCount() const;
        uint32_t getTemplateCount() const;
        /// Whether a template is registered under the path (in use or parked).
        bool isTemplateLoaded(const Path& path) const;

    private:
        using TemplateMap = map<StringID, TemplateObj*>;

        void setModeBit(uint8_t bit, bool on) { m_modeBits = on ? (m_modeBits | bit) : (m_modeBits & ~bit); }

        /// Step 2 of a request: the registered template, or none. False when checkFile
        /// refuses; loadPath is the path to load.
        bool findForRequest(const Path& path, Path& loadPath, TemplateObj*& found);
        /// One more user; null is ignored.
        static void countReference(TemplateObj* templateObj);
        /// Enters a loaded template under its path; false (and the template destroyed) when a
        /// template in use already holds the path.
        bool registerTemplate(const Path& path, TemplateObj* templateObj);
        /// Reads a cooked binary template of class classId into out (created by create when
        /// null); null when the file is missing, short or of another class.
        TemplateObj* loadBinary(const Path& path, uint32_t classId, TemplateObj* out, TemplateObj* (*create)());
        /// loadBinary's read of a file already in the archive; create may be null when out is not.
        TemplateObj* readBinary(const Path& path, ArchiveMemory& archive, uint32_t classId, TemplateObj* out,
                                TemplateObj* (*create)());
        /// Write pass of the load-in-place loader; false when the stream could not be made.
        static bool writeInPlace(TemplateObj& source, ArchiveMemory& out);
        /// Read pass after the root was placed: the fields, then the in-place flag. Null (the
        /// block freed) when the stream is faulty.
        static TemplateObj* finishInPlace(CSerializerLoadInPlace& serializer, TemplateObj* root);
        /// onTemplateDelete when asked, then the matching release of its memory.
        static void destroyTemplate(TemplateObj* templateObj, bool callDeleteHook);

        mutable Mutex m_mutex; // recursive: a template may request others while it loads
        uint8_t m_modeBits = 0;
        TemplateMap m_templates;
        vector<StringID, MemoryId::ID_VECTOR> m_pendingReleases; // may repeat an id
        uint32_t m_releaseDelay = 0;
        bool m_keepAlive = true;
    };

    template <class T>
    const T* TemplateDatabase::requestTemplate(const Path& path, const ObjectRef& /*requester*/)
    {
        static_assert(std::is_base_of_v<TemplateObj, T>, "templates derive from TemplateObj");
        csAutoLock lock(m_mutex);
        Path loadPath;
        TemplateObj* found = nullptr;
        if (!findForRequest(path, loadPath, found))
            return nullptr;
        if (found == nullptr)
        {
            found = loadTemplate<T>(loadPath);
            if (found == nullptr || found->hasError())
                return nullptr;
            reportTemplateErrors(found);
        }
        else if (found->hasError())
            return nullptr;
        // Both tests before counting: a template of a base class of T passes T's static test
        // but cannot be cast, and must not keep a count that nobody will release.
        T* cast = T::IsClassCRCStatic(found->GetObjectClassCRC())
                      ? found->template DynamicCast<T>(T::GetClassCRCStatic())
                      : nullptr;
        countReference(cast);
        return cast;
    }

    template <class T>
    T* TemplateDatabase::loadTemplate(const Path& path)
    {
        csAutoLock lock(m_mutex);
        T* loaded = nullptr;
        if (m_modeBits & kModeBinary)
            loadTemplateBinaryNoLoadInPlace<T>(path, loaded);
        else if (m_modeBits & kModeLoadInPlace)
            loadTemplateNoBinaryLoadInPlace<T>(path, loaded);
        else
            loadTemplateNoBinaryNoLoadInPlace<T>(path, loaded);
        if (loaded == nullptr)
            return nullptr;
        loaded->setFile(path);
        return registerTemplate(path, loaded) ? loaded : nullptr;
    }

    template <class T>
    void TemplateDatabase::loadTemplateBinaryNoLoadInPlace(const Path& path, T*& out)
    {
        TemplateObj* (*create)() = []() -> TemplateObj* { return new (MemoryId::ID_COMPONENTS) T; };
        TemplateObj* loaded = loadBinary(path, T::GetClassCRCStatic(), out, create);
        if (loaded != nullptr)
            out = static_cast<T*>(loaded);
    }

    template <class T>
    void TemplateDatabase::loadTemplateNoBinaryLoadInPlace(const Path& path, T*& out)
    {
        out = nullptr;
        T source;
        ArchiveMemory file(false);
        if (loadFileToArchive(path, file) && readBinary(path, file, T::GetClassCRCStatic(), &source, nullptr) == nullptr)
            return;
        ArchiveMemory written(false);
        if (!writeInPlace(source, written))
            return;
        ArchiveMemory reading(written.getData(), written.getSize());
        CSerializerLoadInPlace serializer;
        serializer.Init(&reading, false);
        T* root = serializer.loadInPlace<T>();
        if (root != nullptr)
            out = static_cast<T*>(finishInPlace(serializer, root));
    }
}
