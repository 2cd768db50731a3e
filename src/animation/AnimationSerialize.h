#pragma once

#include "files/Fwd.h"

namespace TYG
{
    class ArchiveMemory;

    /// Base of the cooked 2D animation data objects (skeleton, track, patch bank, polyline
    /// bank) and their loading from a cooked file. Cooked files come from outside: every
    /// reader checks what it reads, and a failed read leaves the object cleared.
    class AnimationSerialize
    {
    public:
        AnimationSerialize() = default;
        AnimationSerialize(const AnimationSerialize&) = delete;
        AnimationSerialize& operator=(const AnimationSerialize&) = delete;
        virtual ~AnimationSerialize() = default;

        /// Reads or writes the object as the archive says. Reading answers false when the data
        /// are malformed (cut short, a count or index out of range, a link that does not resolve).
        virtual bool serialize(ArchiveMemory& ar) = 0;
        /// Called by loadFile after a successful serialize, while the archive and its link
        /// table still exist; false fails the load.
        virtual bool postSerialize() { return true; }
        /// Releases the object's data; every destructor calls it.
        virtual void clear() = 0;
        /// Whether the source file changed since cooking.
        virtual bool isOutdated() const { return false; }
        /// Called by load after a successful read.
        virtual void onLoaded(const Path& sourcePath, const Platform& platform, bool flag);

        /// Reads the object from a cooked file through a reading archive with a link table.
        /// False when the file is missing, empty or unreadable, or when serialize or
        /// postSerialize fails; the object is then cleared.
        bool loadFile(const Path& cookedPath, bool skipExistenceCheck);
        /// loadFile on the cooked path of sourcePath for the platform, then onLoaded.
        bool load(const Path& sourcePath, const Platform& platform, bool flag);
        /// Reads the object from bytes in memory as load does from a cooked file, onLoaded
        /// receiving an empty path and the invalid platform; false as loadFile.
        bool loadBytes(const unsigned char* bytes, unsigned int length);
    };
}
