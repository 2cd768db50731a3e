#pragma once

// Packs GLSL ES 1.00 sources into the engine's compiled shader files (".fxb").

#include <cstdint>
#include <string>
#include <vector>

namespace TYG::DataKit
{
    /// One vertex or pixel entry: its source and the define masks (bit n: the group's define n)
    /// the draw code asks for.
    struct ShaderPackEntry
    {
        std::string name;
        std::string text;
        std::vector<uint64_t> variants;
    };

    /// One effect file as the packer sees it.
    struct ShaderPackGroup
    {
        std::string name; // "renderPCT.fx"
        std::vector<std::string> defines;
        std::vector<ShaderPackEntry> vertexEntries;
        std::vector<ShaderPackEntry> pixelEntries;
    };

    class ShaderPacker
    {
    public:
        static constexpr uint32_t kMaxDefines = 56;
        static constexpr uint32_t kMaxEntries = 255;
        /// "*" variants expand to every combination of the group's defines, "*named" to every
        /// combination of those the entry's text names; beyond this many defines that is too many.
        static constexpr uint32_t kMaxExpandedDefines = 12;

        /// The file the engine reads for a group: the name lower-cased, then ".fxb".
        static std::string getFileName(const std::string& groupName);
        /// Mask of the defines the text names as a whole word.
        static uint64_t getUsedDefines(const std::string& text, const std::vector<std::string>& defines);
        /// The text with a "#define NAME 1" line per bit of mask, after a leading #version line.
        static std::string makeVariantText(const std::string& text, const std::vector<std::string>& defines,
                                           uint64_t mask);
        /// Every requested variant of every entry, keys ascending per stage. A variant that
        /// differs from another only in defines its entry's text never names shares that one's
        /// text. Texts are stored without a terminator. False (error set) on too many defines or
        /// entries, or a variant with a bit past the defines.
        static bool pack(const ShaderPackGroup& group, std::vector<uint8_t>& out, std::string& error);

        /// Reads a group description: lines "define NAME", "vertex NAME FILE VARIANT..." and
        /// "pixel NAME FILE VARIANT...", '#' starts a comment. FILE is relative to the
        /// description; a VARIANT is "-" (no define), "*" (every combination), "*named" (every
        /// combination of the defines the entry's text names: a key with any other define is
        /// missing), "*A,B,C" (every combination of the listed defines) or names joined by '+'.
        /// A line `#include "FILE"` of an entry's text (FILE relative to the description) is
        /// replaced by that file's text. The group is named after the description's file name.
        static bool readDescription(const std::string& path, ShaderPackGroup& group, std::string& error);
    };
}
