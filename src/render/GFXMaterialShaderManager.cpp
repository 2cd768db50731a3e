#include "render/GFXMaterialShaderManager.h"

#include "application/Singletons.h"
#include "core/object/ObjectRef.h"
#include "core/template/TemplateDatabase.h"
#include "render/GFXMaterialShader_Template.h"

namespace TYG
{
    GFXMaterialShaderManager& GFXMaterialShaderManager::getInstance()
    {
        static GFXMaterialShaderManager s_materialShaderMgr;
        return s_materialShaderMgr;
    }

    const GFXMaterialShader_Template* GFXMaterialShaderManager::requestShader(const Path& path)
    {
        if (path.isEmpty())
            return nullptr;
        Singletons* singletons = Singletons::get();
        TemplateDatabase* templates = singletons != nullptr ? singletons->getTemplateDatabase() : nullptr;
        if (templates == nullptr)
            return nullptr;
        return templates->requestTemplate<GFXMaterialShader_Template>(path, ObjectRef());
    }

    const GFXMaterialShader_Template* GFXMaterialShaderManager::releaseShader(const GFXMaterialShader_Template* shader)
    {
        if (shader == nullptr || shader == &s_defaultMaterialShader)
            return shader;
        Singletons* singletons = Singletons::get();
        TemplateDatabase* templates = singletons != nullptr ? singletons->getTemplateDatabase() : nullptr;
        if (templates != nullptr)
            templates->releaseTemplate(shader->getFile(), ObjectRef());
        return shader;
    }
}
