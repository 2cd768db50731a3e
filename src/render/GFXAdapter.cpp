#include "render/GFXAdapter.h"

namespace TYG
{
    // The reference screen until the platform layer tells the real one.
    GFXAdapter::GFXAdapter() : m_screenAABB(Vec2d(0.0f, 0.0f), Vec2d(1024.0f, 768.0f)) {}

    GFXAdapter::~GFXAdapter() = default;
}
