#include "animation/SingleAnimDataRuntime.h"

#include "animation/AnimMeshVertex.h"

namespace TYG
{
    SingleAnimDataRuntime::SingleAnimDataRuntime() : m_color(Color::white())
    {
        m_transform3d.setIdentity();
    }

    void SingleAnimDataRuntime::setAnimByName(const AnimMeshVertex* data, const StringID& name)
    {
        uint32_t index = 0;
        if (data != nullptr)
        {
            index = data->getAnimIndex(name);
            // An absent name answers 0xFFFFFFFF and lands here too.
            if (index >= data->getNbAnims())
                index = 0;
        }
        setAnim(index);
    }
}
