#include "core/object/ObjectRef.h"

#include "core/object/IdServer.h"

namespace TYG
{
    BaseObject* ObjectRef::getObject() const
    {
        if (!isValid())
            return nullptr;
        const IdServer* server = IdServer::getptr();
        return server ? server->getObject(*this) : nullptr;
    }
}
