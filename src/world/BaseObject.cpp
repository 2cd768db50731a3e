#include "world/BaseObject.h"

#include "core/object/IdServer.h"
#include "core/object/ObjectFactory.h"
#include "world/Actor.h"
#include "frieze/Frise.h"
#include "frieze/MetaFrieze.h"
#include "physics/PolyLine.h"
#include "world/Scene.h"
#include "world/SubSceneActor.h"

namespace TYG
{
    BaseObject::BaseObject()
    {
        registerRef();
    }

    BaseObject::BaseObject(const BaseObject& other) : IRTTIObject(other), m_objectType(other.m_objectType)
    {
        registerRef();
    }

    BaseObject& BaseObject::operator=(const BaseObject& other)
    {
        // The handle names this object, not the value it holds.
        m_objectType = other.m_objectType;
        return *this;
    }

    BaseObject::~BaseObject()
    {
        unregisterRef();
    }

    void BaseObject::registerRef()
    {
        IdServer* server = IdServer::getptr();
        if (server != nullptr)
            m_ref = server->registerObject(this);
        else
            m_ref.invalidate();
    }

    void BaseObject::unregisterRef()
    {
        if (!m_ref.isValid())
            return;
        if (IdServer* server = IdServer::getptr())
            server->unregisterObject(m_ref);
    }

    void registerBaseObjectClasses(ObjectFactory& factory)
    {
        factory.RegisterObject<Scene>(Scene::GetClassCRCStatic());
        factory.RegisterObject<Actor>(Actor::GetClassCRCStatic());
        factory.RegisterObject<SubSceneActor>(SubSceneActor::GetClassCRCStatic());
        factory.RegisterObject<Frise>(Frise::GetClassCRCStatic());
        factory.RegisterObject<PolyLine>(PolyLine::GetClassCRCStatic());
        factory.RegisterObject<MetaFrieze>(MetaFrieze::GetClassCRCStatic());
    }
}
