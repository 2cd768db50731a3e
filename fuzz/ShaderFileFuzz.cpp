// Feeds arbitrary bytes to the compiled shader file reader, as a shader group reads its file. A
// refused file must leave the group as it was; an accepted one gives lookups that end (share
// cycles included), at most 56 defines, and objects given back once when the group goes.

#include "FuzzSupport.h"
#include "../tests/fixtures/ShaderDeviceAdapter.h"

#include "render/ShaderFile.h"
#include "render/TYG_shader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::ShaderDeviceAdapter* s_adapter = [] {
        Fuzz::prepareEngineThread();
        return new test::ShaderDeviceAdapter;
    }();
    {
        TYG_shader group(String8("fuzz.fx"), s_adapter);
        // A copy the exact size of the input, so a read past it is caught.
        std::vector<uint8_t> bytes(data, data + size);
        const bool isValid = ShaderFile::isValid(bytes.data(), bytes.size());
        const bool isRead = group.readCompiledBytes(bytes.data(), bytes.size());
        Fuzz::check(isValid == isRead, "the check and the read disagree");
        if (!isRead)
        {
            Fuzz::check(s_adapter->m_live == 0, "a refused file compiled something");
            Fuzz::check(group.getVertexMicrocodes().size() == 0 && group.getDefines().size() == 0,
                        "a refused file changed the group");
        }
        else
        {
            Fuzz::check(group.getDefines().size() <= ShaderFile::kMaxDefines, "more than 56 defines accepted");
            for (const auto& item : group.getVertexMicrocodes())
                group.getVertexShaderBinary(static_cast<uint8_t>(item.first >> 56), item.first & ((uint64_t(1) << 56) - 1));
            for (const auto& item : group.getPixelMicrocodes())
                group.getPixelShaderBinary(static_cast<uint8_t>(item.first >> 56), item.first & ((uint64_t(1) << 56) - 1));
            for (const shaderDefine* define : group.getDefines())
                group.findDefine(define->name.cStr());
        }
    }
    Fuzz::check(s_adapter->m_live == 0, "a destroyed group kept shader objects");
    return 0;
}
