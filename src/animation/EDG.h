#pragma once

namespace TYG
{
    /// The 3D animation runtime. Least form: one process-wide object, made on first use.
    class EDG
    {
    public:
        EDG(const EDG&) = delete;
        EDG& operator=(const EDG&) = delete;

        /// Never null; the runtime lives until the process ends.
        static EDG* getSingleton();
        /// The runtime outlives the engine: nothing to release here.
        static void DestroyEdgeEngine() {}

    private:
        EDG() = default;
        ~EDG() = default;
    };
}
