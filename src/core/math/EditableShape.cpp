#include "core/math/EditableShape.h"

// The core reaching the game interface is a dependency the shape's data format demands: the
// shape's class is only known to the shapes factory.
#include "application/Singletons.h"
#include "core/serialize/CSerializerObject.h"
#include "physics/PhysShape.h"
#include "registration/GameInterface.h"

static_assert(sizeof(TYG::EditableShape) == 24, "stream group size");

namespace TYG
{
    namespace
    {
        /// Null before the game interface exists: the serializer then uses its own factory.
        const ObjectFactory* shapesFactory()
        {
            const Singletons* singletons = Singletons::get();
            const GameInterface* gameInterface = singletons != nullptr ? singletons->getGameInterface() : nullptr;
            return gameInterface != nullptr ? gameInterface->getShapesFactory() : nullptr;
        }
    }

    EditableShape::~EditableShape()
    {
        delete m_shape;
    }

    void EditableShape::setShape(PhysShape* shape)
    {
        if (m_shape != shape)
            delete m_shape;
        m_shape = shape;
    }

    void EditableShape::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->OpenObjectGroup(nullptr, this, 0))
        {
            SerializeImpl(serializer, flags);
            serializer->CloseObjectGroup<EditableShape>();
        }
    }

    void EditableShape::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->isFlagged(flags, 0xC3))
            serializer->SerializeObject(nullptr, m_shape, shapesFactory(), flags);
        serializer->closeFlagBlock();
        if (serializer->isFlagged(flags, CSerializerObject::kMaskNotBinary))
        {
            // Nothing is stored under this mask; the block is kept for the describing serializers.
        }
        serializer->closeFlagBlock();
    }
}
