#include "world/ActorComponent_Template.h"

namespace TYG
{
    namespace
    {
        ObjectFactory* g_componentsFactory = nullptr; // not owned; set once at start-up
    }

    ObjectFactory* getComponentsFactory()
    {
        return g_componentsFactory;
    }

    void setComponentsFactory(ObjectFactory* factory)
    {
        g_componentsFactory = factory;
    }
}
