#pragma once

// The sample application package: reads the readable inputs of a content folder and writes the
// folder the game boots from, every file made by the engine's own writers.
//
// Content files (all required, '#' starts a comment):
//   ids.txt        NAME NUMBER: names for the numbers used as ids; any number below may be a name
//   textures.txt   texture PATH WIDTH HEIGHT bgra|dxt1, then fill R G B [A] and block X Y W H R G B [A]
//   atlases.txt    atlas TEXTURE, then cell INDEX U0 V0 U1 V1; polygon INDEX U V U V U V ...;
//                  triangles INDEX A B C ... (a polygon's own cut, by its point numbers)
//   templates.txt  quad PATH TEXTURE WIDTH HEIGHT; screenquad PATH TEXTURE WIDTH HEIGHT;
//                  atlasanim PATH TEXTURE WIDTH HEIGHT PLAYRATE; atlasgraphic PATH TEXTURE WIDTH HEIGHT;
//                  cube PATH MESH TEXTURE HALFSIZE;
//                  curve PATH TEXTURE BEGINWIDTH MIDWIDTH ENDWIDTH TILELENGTH;
//                  gameconfig PATH MAXLOCALPLAYERS MAXONLINEPLAYERS
//   level.txt      level PATH, then actor NAME TEMPLATE X Y Z; screen NAME TEMPLATE X Y LAYER;
//                  child NAME TEMPLATE PARENT DX DY DZ; cell NAME INDEX;
//                  point NAME X Y INX INY OUTX OUTY (a curve actor's next point, two at least);
//                  grid NAME TEMPLATE COLUMNS ROWS X Y DX DY Z
//   quads.txt      a second level in the form of level.txt: the 1,000-quad scene
//   aliases.txt    alias NAME PATH
//   maplist.txt    map SCENE
//
// Written: "bundle_<platform>.ipk" holding every data file (compressed), the global file table
// "secure_fat.gf", and the map list "maplist.metapreload" (read before any bundle is registered).

#include "BundleWriter.h"

#include <map>
#include <string>
#include <vector>

namespace TYG::DataKit
{
    class SampleDataKit
    {
    public:
        /// Data path -> bytes, in path order: what goes into the bundle.
        using FileMap = std::map<std::string, Bytes>;

        /// Reads the content and the shader groups (every "*.fx" of shaderDir) and makes every
        /// file in memory. False with error "file:line: why" on bad input; nothing is written.
        bool build(const std::string& contentDir, const std::string& shaderDir, std::string& error);
        /// Writes the built files into outDir (made when missing). Each file goes to a temporary
        /// name first and every one is renamed only once all were written, so a failure leaves
        /// the files already there untouched.
        bool write(const std::string& outDir, std::string& error) const;

        /// The bundle's entries by the path the engine reads (cooked where the engine cooks).
        const FileMap& getBundleFiles() const { return m_bundleFiles; }
        /// The loose files by their name in the output folder.
        const FileMap& getLooseFiles() const { return m_looseFiles; }

        /// The data paths read through the template database, and the level scenes.
        const std::vector<std::string>& getTemplatePaths() const { return m_templatePaths; }
        const std::string& getLevelPath() const { return m_levelPath; }
        /// The level of quads.txt: 1,000 textured quads, drawn by the frame benchmark.
        const std::string& getQuadsLevelPath() const { return m_quadsLevelPath; }
        const std::string& getGameConfigPath() const { return m_gameConfigPath; }

        /// "bundle": the short name the framework registers at start-up.
        static constexpr const char* kBundleName = "bundle";
        static constexpr const char* kPlayerWorldPath = "_playerWorld.isc";
        static constexpr const char* kAliasFilePath = "enginedata/common.alias8";
        static constexpr const char* kMapListPath = "MapList.metapreload";
        static constexpr const char* kShaderPackFolder = "enginedata/shaders_dev/compiled/ios/";

    private:
        struct State;

        FileMap m_bundleFiles;
        FileMap m_looseFiles;
        std::vector<std::string> m_templatePaths;
        std::string m_levelPath;
        std::string m_quadsLevelPath;
        std::string m_gameConfigPath;
    };
}
