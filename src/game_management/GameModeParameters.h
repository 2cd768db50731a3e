#pragma once

#include "core/object/IRTTIObject.h"

#include <cstdint>

namespace TYG
{
    /// Parameters handed to one game-mode controller: the polymorphic root that scene
    /// configurations hold in their lists; concrete parameter classes add the fields.
    class GameModeParameters : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GameModeParameters, IRTTIObject)

    public:
        GameModeParameters() = default;
        ~GameModeParameters() override = default;

        /// Reads and writes nothing: the mode is the concrete class's to set.
        void SerializeImpl(CSerializerObject* /*serializer*/, uint32_t /*flags*/) override {}

        /// The controller these parameters are for; -1 for none.
        int32_t getGameMode() const { return m_gameMode; }

    protected:
        int32_t m_gameMode = -1;
    };

    /// The engine's own parameters class, so that data can name plain parameters: the base's
    /// data, nothing more.
    class DefaultCSharpClass_GameModeParameters : public GameModeParameters
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(DefaultCSharpClass_GameModeParameters, GameModeParameters)

    public:
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
