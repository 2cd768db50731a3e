// fxbpack <group description> <output folder>: writes the group's compiled shader file.

#include "ShaderPacker.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: fxbpack <group description, e.g. test.fx> <output folder>\n");
        return 2;
    }
    TYG::DataKit::ShaderPackGroup group;
    std::string error;
    std::vector<uint8_t> bytes;
    if (!TYG::DataKit::ShaderPacker::readDescription(argv[1], group, error) ||
        !TYG::DataKit::ShaderPacker::pack(group, bytes, error))
    {
        std::fprintf(stderr, "fxbpack: %s\n", error.c_str());
        return 1;
    }
    const std::string path = std::string(argv[2]) + "/" + TYG::DataKit::ShaderPacker::getFileName(group.name);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
    {
        std::fprintf(stderr, "fxbpack: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
