#pragma once

#include "application/Singletons.h"
#include "core/containers/BaseSacVector.h"
#include "core/object/ObjectRef.h"
#include "core/template/TemplateDatabase.h"
#include "files/path/Path.h"
#include "files/resource/PrefetchFactory.h"

namespace TYG
{
    /// Prefetch handler for template files of class T: records the path, then requests the
    /// template so it is loaded and held before its first user. Answers whether one came back;
    /// false as well when no template database exists. The requested reference is kept.
    template <class T>
    bool PrefetchTemplate(const Path& path, PrefetchFactory::Params& params)
    {
        if (params.templatePaths != nullptr)
            params.templatePaths->push_back(path);
        Singletons* singletons = Singletons::get();
        TemplateDatabase* database = singletons != nullptr ? singletons->getTemplateDatabase() : nullptr;
        if (database == nullptr)
            return false;
        return database->requestTemplate<T>(path, ObjectRef()) != nullptr;
    }
}
