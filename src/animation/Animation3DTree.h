#pragma once

#include "animation/blendtree/Input.h"

#include <cstdint>
#include <vector>

namespace TYG
{
    class Animation3D;

    /// One animation the tree asks to play, its weight already multiplied along the tree.
    struct Animation3DTreeResultLeaf
    {
        Animation3D* animation = nullptr; // not owned; null for a leaf without animation
        float time = 0.0f; // seconds
        float weight = 1.0f;
    };

    /// What a tree update produced.
    struct Animation3DTreeResult
    {
        std::vector<Animation3DTreeResultLeaf> leaves;
        int32_t blendFrames = -1; // a transition's cross-fade length in sixtieths of a second; -1 for none
    };

    /// A 3D animation tree. Least form: its result is set by its owner, and an update records
    /// what it was given.
    class Animation3DTree
    {
    public:
        void setResult(const Animation3DTreeResult& result) { m_result = result; }
        const Animation3DTreeResult& getResult() const { return m_result; }

        void update(const std::vector<Input>& /*inputs*/, float time, float dt)
        {
            m_lastTime = time;
            m_lastDt = dt;
            ++m_updateCount;
        }
        uint32_t getUpdateCount() const { return m_updateCount; }
        float getLastTime() const { return m_lastTime; }
        float getLastDt() const { return m_lastDt; }

    private:
        Animation3DTreeResult m_result;
        uint32_t m_updateCount = 0;
        float m_lastTime = 0.0f;
        float m_lastDt = 0.0f;
    };
}
