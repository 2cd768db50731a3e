#include "SampleDataKit.h"

#include "AtlasWriter.h"
#include "ContentFile.h"
#include "CookedTextureWriter.h"
#include "IdTable.h"
#include "Mesh3DWriter.h"
#include "ShaderPacker.h"

#include "animation/mesh3d/Mesh3DComponent.h"
#include "core/object/IdServer.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "gameplay/curves/BezierCurveComponent.h"
#include "gameplay/curves/BezierCurveRendererComponent.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "files/alias/AliasManager.h"
#include "files/bundle/BundleManager.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"
#include "files/path/Platform.h"
#include "files/preload/MetaPreres.h"
#include "files/resource/Resource.h"
#include "game_management/GameManagerConfig_Template.h"
#include "game_management/SceneConfigManager.h"
#include "render/AtlasAnimationComponent.h"
#include "render/AtlasGraphicComponent.h"
#include "render/TextureGraphicComponent.h"
#include "render/TextureGraphicComponent2D.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/Bind.h"
#include "world/Scene.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

namespace TYG::DataKit
{
    namespace
    {
        namespace fs = std::filesystem;

        std::string textOf(const Path& path)
        {
            String8 text;
            path.getString(text);
            return text.cStr() != nullptr ? text.cStr() : "";
        }

        /// The path the engine reads a data file from on the platform the package is for.
        std::string cookedPath(const std::string& dataPath)
        {
            return textOf(FileServer::getptr()->getCookedPathForPlatform(Path(dataPath.c_str()), Platform(Platform::kIOS), true));
        }

        Bytes archiveBytes(const ArchiveMemory& archive)
        {
            return Bytes(archive.getData(), archive.getData() + archive.getSize());
        }

        /// A template file: the class id, then the template's fields, as the template database reads it.
        template <class T>
        bool templateFileBytes(T& templateObj, Bytes& out)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            StringID classId(T::GetClassCRCStatic());
            serializer.serializeNameId(classId);
            templateObj.Serialize(&serializer, CSerializerObject::kFlagSave);
            if (serializer.hasError())
                return false;
            out = archiveBytes(archive);
            return true;
        }

        /// A scene file through the scene save pass, as the world's scene reader reads it.
        bool sceneFileBytes(Scene& scene, Bytes& out)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            scene.Serialize(&serializer, CSerializerObject::kFlagSave);
            if (serializer.hasError())
                return false;
            out = archiveBytes(archive);
            return true;
        }

        struct TextureDef
        {
            uint32_t width = 0;
            uint32_t height = 0;
            bool isDxt1 = false;
            Bytes bgra;
            std::string cooked;
        };

        enum class TemplateKind
        {
            WorldQuad,
            AtlasAnimation,
            AtlasGraphic,
            Mesh3D,
            Curve,
            ScreenQuad,
            GameConfig,
        };

        struct TemplateDef
        {
            TemplateKind kind = TemplateKind::WorldQuad;
            std::string texture;
        };

        /// Reads words of a line as typed values, reporting the first that does not fit.
        class LineReader
        {
        public:
            LineReader(const ContentFile& file, const ContentFile::Line& line, const IdTable& ids, std::string& error)
                : m_file(file), m_line(line), m_ids(ids), m_error(error)
            {
            }

            /// The line has between min and max words, keyword included.
            bool expectWords(size_t min, size_t max, const char* form)
            {
                if (m_line.words.size() >= min && m_line.words.size() <= max)
                    return true;
                return fail(std::string("expected: ") + form);
            }

            bool integer(size_t at, int64_t low, int64_t high, int64_t& value)
            {
                if (!m_ids.resolve(m_line.words[at], value))
                    return fail("'" + m_line.words[at] + "' is neither a number nor a name of ids.txt");
                if (value < low || value > high)
                    return fail("'" + m_line.words[at] + "' is outside " + std::to_string(low) + ".." + std::to_string(high));
                return true;
            }

            bool number(size_t at, float& value)
            {
                if (parseFloat(m_line.words[at], value))
                    return true;
                return fail("'" + m_line.words[at] + "' is not a number");
            }

            bool fail(const std::string& why)
            {
                m_error = m_file.where(m_line, why);
                return false;
            }

            const std::string& word(size_t at) const { return m_line.words[at]; }
            size_t size() const { return m_line.words.size(); }

        private:
            const ContentFile& m_file;
            const ContentFile::Line& m_line;
            const IdTable& m_ids;
            std::string& m_error;
        };
    }

    struct SampleDataKit::State
    {
        IdTable ids;
        std::map<std::string, TextureDef> textures;         // by data path
        std::map<std::string, AtlasDesc> atlases;           // by texture data path
        std::map<std::string, TemplateDef> templates;       // by data path
        std::vector<std::pair<std::string, ContentFile>> files;

        const ContentFile* file(const char* name) const
        {
            for (const auto& entry : files)
                if (entry.first == name)
                    return &entry.second;
            return nullptr;
        }
    };

    namespace
    {
        bool paint(LineReader& in, TextureDef& texture, size_t first, uint32_t x, uint32_t y, uint32_t w, uint32_t h)
        {
            int64_t c[4] = {0, 0, 0, 255};
            const size_t count = in.size() - first;
            for (size_t i = 0; i < count; ++i)
                if (!in.integer(first + i, 0, 255, c[i]))
                    return false;
            if (texture.isDxt1 && c[3] != 255)
                return in.fail("a dxt1 texture is opaque: alpha must be 255");
            for (uint32_t row = y; row < y + h; ++row)
                for (uint32_t column = x; column < x + w; ++column)
                {
                    uint8_t* texel = &texture.bgra[(size_t(row) * texture.width + column) * 4];
                    texel[0] = uint8_t(c[2]);
                    texel[1] = uint8_t(c[1]);
                    texel[2] = uint8_t(c[0]);
                    texel[3] = uint8_t(c[3]);
                }
            return true;
        }

        bool readTextures(const ContentFile& file, const IdTable& ids, std::map<std::string, TextureDef>& textures,
                          std::string& error)
        {
            TextureDef* current = nullptr;
            for (const ContentFile::Line& line : file.getLines())
            {
                LineReader in(file, line, ids, error);
                const std::string& keyword = line.words[0];
                if (keyword == "texture")
                {
                    int64_t width = 0;
                    int64_t height = 0;
                    if (!in.expectWords(5, 5, "texture PATH WIDTH HEIGHT bgra|dxt1") || !in.integer(2, 1, 1024, width) ||
                        !in.integer(3, 1, 1024, height))
                        return false;
                    if (in.word(4) != "bgra" && in.word(4) != "dxt1")
                        return in.fail("the format is bgra or dxt1, not '" + in.word(4) + "'");
                    TextureDef texture;
                    texture.width = uint32_t(width);
                    texture.height = uint32_t(height);
                    texture.isDxt1 = in.word(4) == "dxt1";
                    if (texture.isDxt1 && (width % 4 != 0 || height % 4 != 0))
                        return in.fail("a dxt1 texture's sides are multiples of 4");
                    texture.bgra.assign(size_t(width) * size_t(height) * 4, 0);
                    for (size_t i = 3; i < texture.bgra.size(); i += 4)
                        texture.bgra[i] = 255;
                    texture.cooked = cookedPath(in.word(1));
                    auto inserted = textures.emplace(in.word(1), texture);
                    if (!inserted.second)
                        return in.fail("the texture '" + in.word(1) + "' is described twice");
                    current = &inserted.first->second;
                }
                else if (keyword == "fill" || keyword == "block")
                {
                    if (current == nullptr)
                        return in.fail("'" + keyword + "' before any texture line");
                    if (keyword == "fill")
                    {
                        if (!in.expectWords(4, 5, "fill R G B [A]"))
                            return false;
                        if (!paint(in, *current, 1, 0, 0, current->width, current->height))
                            return false;
                        continue;
                    }
                    int64_t rect[4] = {};
                    if (!in.expectWords(8, 9, "block X Y W H R G B [A]"))
                        return false;
                    for (size_t i = 0; i < 4; ++i)
                        if (!in.integer(1 + i, i < 2 ? 0 : 1, 1024, rect[i]))
                            return false;
                    if (rect[0] + rect[2] > current->width || rect[1] + rect[3] > current->height)
                        return in.fail("the block reaches outside its " + std::to_string(current->width) + " x " +
                                       std::to_string(current->height) + " texture");
                    if (!paint(in, *current, 5, uint32_t(rect[0]), uint32_t(rect[1]), uint32_t(rect[2]), uint32_t(rect[3])))
                        return false;
                }
                else
                    return in.fail("unknown keyword '" + keyword + "'");
            }
            return true;
        }

        // The points of one curve actor: a few edges make a strip.
        constexpr uint32_t kMaxCurvePoints = 64;

        // A polygon entry's points; its mesh indices are 16-bit, far above this.
        constexpr size_t kMaxPolygonPoints = 64;

        bool readAtlases(const ContentFile& file, const IdTable& ids, const std::map<std::string, TextureDef>& textures,
                         std::map<std::string, AtlasDesc>& atlases, std::string& error)
        {
            AtlasDesc* current = nullptr;
            std::set<int64_t> cells;
            for (const ContentFile::Line& line : file.getLines())
            {
                LineReader in(file, line, ids, error);
                const std::string& keyword = line.words[0];
                if (keyword == "atlas")
                {
                    if (!in.expectWords(2, 2, "atlas TEXTURE"))
                        return false;
                    if (textures.count(in.word(1)) == 0)
                        return in.fail("the texture '" + in.word(1) + "' is not in textures.txt");
                    auto inserted = atlases.emplace(in.word(1), AtlasDesc());
                    if (!inserted.second)
                        return in.fail("a second atlas of '" + in.word(1) + "'");
                    current = &inserted.first->second;
                    cells.clear();
                }
                else if (keyword == "cell")
                {
                    if (current == nullptr)
                        return in.fail("'cell' before any atlas line");
                    int64_t index = 0;
                    float uv[4] = {};
                    if (!in.expectWords(6, 6, "cell INDEX U0 V0 U1 V1") || !in.integer(1, 0, 0xFFFF, index))
                        return false;
                    for (size_t i = 0; i < 4; ++i)
                        if (!in.number(2 + i, uv[i]))
                            return false;
                    for (float v : uv)
                        if (v < 0.0f || v > 1.0f)
                            return in.fail("texture coordinates lie in 0..1");
                    if (!cells.insert(index).second)
                        return in.fail("the cell " + std::to_string(index) + " is given twice");
                    current->entries.push_back({int32_t(index), {{uv[0], uv[1]}, {uv[2], uv[3]}}});
                }
                else if (keyword == "polygon")
                {
                    if (current == nullptr)
                        return in.fail("'polygon' before any atlas line");
                    int64_t index = 0;
                    // Three points at least; an odd word count leaves a point without its v.
                    if (!in.expectWords(8, 2 + 2 * kMaxPolygonPoints, "polygon INDEX U V U V U V ...") ||
                        !in.integer(1, 0, 0xFFFF, index))
                        return false;
                    if (in.size() % 2 != 0)
                        return in.fail("every point has a u and a v");
                    AtlasEntryDesc entry;
                    entry.index = int32_t(index);
                    for (size_t at = 2; at < in.size(); at += 2)
                    {
                        float u = 0.0f;
                        float v = 0.0f;
                        if (!in.number(at, u) || !in.number(at + 1, v))
                            return false;
                        if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f)
                            return in.fail("texture coordinates lie in 0..1");
                        entry.points.emplace_back(u, v);
                    }
                    if (!cells.insert(index).second)
                        return in.fail("the cell " + std::to_string(index) + " is given twice");
                    current->entries.push_back(entry);
                }
                else if (keyword == "triangles")
                {
                    if (current == nullptr)
                        return in.fail("'triangles' before any atlas line");
                    int64_t index = 0;
                    if (!in.expectWords(5, 2 + 3 * kMaxPolygonPoints, "triangles INDEX A B C [A B C ...]") ||
                        !in.integer(1, 0, 0xFFFF, index))
                        return false;
                    if ((in.size() - 2) % 3 != 0)
                        return in.fail("every triangle has three corners");
                    auto polygon = std::find_if(current->entries.begin(), current->entries.end(),
                                                [index](const AtlasEntryDesc& e) { return e.index == index; });
                    if (polygon == current->entries.end() || polygon->points.size() < 3)
                        return in.fail("no polygon " + std::to_string(index) + " above in this atlas");
                    AtlasParameterDesc parameter;
                    parameter.index = int32_t(index);
                    const int64_t last = int64_t(polygon->points.size()) - 1;
                    for (size_t at = 2; at < in.size(); at += 3)
                    {
                        std::array<int64_t, 3> corner{};
                        for (size_t i = 0; i < 3; ++i)
                            if (!in.integer(at + i, 0, last, corner[i]))
                                return false;
                        parameter.triangles.push_back({int32_t(corner[0]), int32_t(corner[1]), int32_t(corner[2])});
                    }
                    const bool given = std::any_of(current->parameters.begin(), current->parameters.end(),
                                                   [index](const AtlasParameterDesc& p) { return p.index == index; });
                    if (given)
                        return in.fail("the triangles of " + std::to_string(index) + " are given twice");
                    current->parameters.push_back(parameter);
                }
                else
                    return in.fail("unknown keyword '" + keyword + "'");
            }
            return true;
        }
    }

    bool SampleDataKit::build(const std::string& contentDir, const std::string& shaderDir, std::string& error)
    {
        m_bundleFiles.clear();
        m_looseFiles.clear();
        m_templatePaths.clear();
        m_levelPath.clear();
        m_quadsLevelPath.clear();
        m_gameConfigPath.clear();

        // The tool's own process has no file server: cooked paths need one for the package's platform.
        std::unique_ptr<FileServer> ownServer;
        if (FileServer::getptr() == nullptr)
        {
            ownServer = std::make_unique<FileServer>();
            ownServer->setPlatform(Platform(Platform::kIOS));
        }
        // Actors take ids as they are made.
        std::unique_ptr<IdServer> ownIds;
        if (IdServer::getptr() == nullptr)
            ownIds = std::make_unique<IdServer>();

        State state;
        for (const char* name : {"ids.txt", "textures.txt", "atlases.txt", "templates.txt", "level.txt", "quads.txt", "aliases.txt",
                                 "maplist.txt"})
        {
            ContentFile file;
            if (!file.read((fs::path(contentDir) / name).string(), error))
                return false;
            state.files.emplace_back(name, file);
        }
        if (!state.ids.load(*state.file("ids.txt"), error))
            return false;
        if (!readTextures(*state.file("textures.txt"), state.ids, state.textures, error))
            return false;
        if (!readAtlases(*state.file("atlases.txt"), state.ids, state.textures, state.atlases, error))
            return false;

        // Textures, cooked.
        for (const auto& [path, texture] : state.textures)
        {
            CookedTextureFields fields;
            fields.width = uint16_t(texture.width);
            fields.height = uint16_t(texture.height);
            const Bytes levels = texture.isDxt1 ? encodeDxt1(texture.width, texture.height, texture.bgra) : texture.bgra;
            m_bundleFiles[texture.cooked] =
                makeCookedTexture(fields, makeDdsImage(texture.width, texture.height, 1, texture.isDxt1 ? "DXT1" : "    ", levels));
        }

        // Every atlas of the package in one container, under its texture's path id.
        {
            std::vector<std::pair<uint32_t, AtlasDesc>> container;
            for (const auto& [path, atlas] : state.atlases)
                container.emplace_back(Path(path.c_str()).getStringID().GetValue(), atlas);
            m_bundleFiles[cookedPath("atlascontainer")] = AtlasWriter::writeContainer(container);
        }

        // Templates.
        {
            const ContentFile& file = *state.file("templates.txt");
            for (const ContentFile::Line& line : file.getLines())
            {
                LineReader in(file, line, state.ids, error);
                const std::string& keyword = line.words[0];
                Bytes bytes;
                TemplateDef def;
                if (keyword == "quad" || keyword == "screenquad")
                {
                    float size[2] = {};
                    if (!in.expectWords(5, 5, "quad|screenquad PATH TEXTURE WIDTH HEIGHT") || !in.number(3, size[0]) ||
                        !in.number(4, size[1]))
                        return false;
                    if (size[0] <= 0.0f || size[1] <= 0.0f)
                        return in.fail("a quad's sides are above 0");
                    if (state.textures.count(in.word(2)) == 0)
                        return in.fail("the texture '" + in.word(2) + "' is not in textures.txt");
                    def.kind = keyword == "quad" ? TemplateKind::WorldQuad : TemplateKind::ScreenQuad;
                    def.texture = in.word(2);
                    Actor_Template actorTemplate;
                    auto* quad = new TextureGraphicComponent_Template;
                    quad->setSize(Vec2d(size[0], size[1]));
                    quad->getMaterial().getTexturePathSet().setTexturePath(Path(in.word(2).c_str()));
                    actorTemplate.getComponents().push_back(quad);
                    if (def.kind == TemplateKind::ScreenQuad)
                    {
                        quad->setDraw2D(true);
                        auto* screenSize = new TextureGraphicComponent2D_Template;
                        screenSize->setTextureFile(Path(in.word(2).c_str()));
                        actorTemplate.getComponents().push_back(screenSize);
                    }
                    if (!templateFileBytes(actorTemplate, bytes))
                        return in.fail("the serializer refused the template");
                }
                else if (keyword == "atlasanim")
                {
                    float values[3] = {};
                    if (!in.expectWords(6, 6, "atlasanim PATH TEXTURE WIDTH HEIGHT PLAYRATE"))
                        return false;
                    for (size_t i = 0; i < 3; ++i)
                        if (!in.number(3 + i, values[i]))
                            return false;
                    if (values[0] <= 0.0f || values[1] <= 0.0f || values[2] <= 0.0f)
                        return in.fail("the sides and the play rate are above 0");
                    if (state.atlases.count(in.word(2)) == 0)
                        return in.fail("the texture '" + in.word(2) + "' has no atlas in atlases.txt");
                    def.kind = TemplateKind::AtlasAnimation;
                    def.texture = in.word(2);
                    Actor_Template actorTemplate;
                    auto* animation = new AtlasAnimationComponent_Template;
                    animation->setWidth(values[0]);
                    animation->setHeight(values[1]);
                    animation->setPlayRate(values[2]);
                    animation->getMaterial().getTexturePathSet().setTexturePath(Path(in.word(2).c_str()));
                    actorTemplate.getComponents().push_back(animation);
                    if (!templateFileBytes(actorTemplate, bytes))
                        return in.fail("the serializer refused the template");
                }
                else if (keyword == "atlasgraphic")
                {
                    float size[2] = {};
                    if (!in.expectWords(5, 5, "atlasgraphic PATH TEXTURE WIDTH HEIGHT") || !in.number(3, size[0]) ||
                        !in.number(4, size[1]))
                        return false;
                    if (size[0] <= 0.0f || size[1] <= 0.0f)
                        return in.fail("the texture's sides are above 0");
                    if (state.atlases.count(in.word(2)) == 0)
                        return in.fail("the texture '" + in.word(2) + "' has no atlas in atlases.txt");
                    def.kind = TemplateKind::AtlasGraphic;
                    def.texture = in.word(2);
                    Actor_Template actorTemplate;
                    auto* graphic = new AtlasGraphicComponent_Template;
                    // Atlas coordinates run down the texture: y turns over so the entry stands as drawn.
                    graphic->setTexelRatio(Vec2d(size[0], -size[1]));
                    graphic->getMaterial().getTexturePathSet().setTexturePath(Path(in.word(2).c_str()));
                    actorTemplate.getComponents().push_back(graphic);
                    if (!templateFileBytes(actorTemplate, bytes))
                        return in.fail("the serializer refused the template");
                }
                else if (keyword == "cube")
                {
                    float halfSize = 0.0f;
                    if (!in.expectWords(5, 5, "cube PATH MESH TEXTURE HALFSIZE") || !in.number(4, halfSize))
                        return false;
                    if (halfSize <= 0.0f)
                        return in.fail("a cube's half side is above 0");
                    if (state.textures.count(in.word(3)) == 0)
                        return in.fail("the texture '" + in.word(3) + "' is not in textures.txt");
                    const std::string meshCooked = cookedPath(in.word(2));
                    if (m_bundleFiles.count(meshCooked) != 0)
                        return in.fail("the mesh '" + in.word(2) + "' is written twice");
                    def.kind = TemplateKind::Mesh3D;
                    def.texture = in.word(3);
                    Actor_Template actorTemplate;
                    auto* mesh = new Mesh3DComponent_Template;
                    mesh->setMesh3DFile(Path(in.word(2).c_str()));
                    mesh->setForce2DRendering(false);
                    if (!mesh->getMaterialList().resize(1))
                        return in.fail("no memory for the cube's material");
                    mesh->getMaterialList()[0].getTexturePathSet().setTexturePath(Path(in.word(3).c_str()));
                    actorTemplate.getComponents().push_back(mesh);
                    if (!templateFileBytes(actorTemplate, bytes))
                        return in.fail("the serializer refused the template");
                    m_bundleFiles[meshCooked] = Mesh3DWriter::write(Mesh3DWriter::makeCube(halfSize));
                }
                else if (keyword == "curve")
                {
                    float values[4] = {};
                    if (!in.expectWords(7, 7, "curve PATH TEXTURE BEGINWIDTH MIDWIDTH ENDWIDTH TILELENGTH"))
                        return false;
                    for (size_t i = 0; i < 4; ++i)
                        if (!in.number(3 + i, values[i]))
                            return false;
                    if (values[0] < 0.0f || values[1] <= 0.0f || values[2] < 0.0f || values[3] <= 0.0f)
                        return in.fail("the middle width and the tile length are above 0, the end widths not below");
                    if (state.textures.count(in.word(2)) == 0)
                        return in.fail("the texture '" + in.word(2) + "' is not in textures.txt");
                    def.kind = TemplateKind::Curve;
                    def.texture = in.word(2);
                    Actor_Template actorTemplate;
                    actorTemplate.getComponents().push_back(new BezierCurveComponent_Template);
                    auto* renderer = new BezierCurveRendererComponent_Template;
                    BezierCurveRenderer_Template& look = renderer->getBezierRenderer();
                    look.setWidths(values[0], values[1], values[2]);
                    look.setTileLength(values[3]);
                    // Opaque all along: the ends narrow, they do not fade out.
                    look.setColors(Color::white(), Color::white(), Color::white());
                    look.getMaterial().getTexturePathSet().setTexturePath(Path(in.word(2).c_str()));
                    actorTemplate.getComponents().push_back(renderer);
                    if (!templateFileBytes(actorTemplate, bytes))
                        return in.fail("the serializer refused the template");
                }
                else if (keyword == "gameconfig")
                {
                    int64_t local = 0;
                    int64_t online = 0;
                    if (!in.expectWords(4, 4, "gameconfig PATH MAXLOCALPLAYERS MAXONLINEPLAYERS") || !in.integer(2, 1, 16, local) ||
                        !in.integer(3, 0, 64, online))
                        return false;
                    if (!m_gameConfigPath.empty())
                        return in.fail("a second game configuration");
                    def.kind = TemplateKind::GameConfig;
                    GameManagerConfig_Template config;
                    config.setMaxLocalPlayers(uint32_t(local));
                    config.setMaxOnlinePlayers(uint32_t(online));
                    if (!templateFileBytes(config, bytes))
                        return in.fail("the serializer refused the template");
                    m_gameConfigPath = in.word(1);
                }
                else
                    return in.fail("unknown keyword '" + keyword + "'");
                if (!state.templates.emplace(in.word(1), def).second)
                    return in.fail("the template '" + in.word(1) + "' is given twice");
                m_templatePaths.push_back(in.word(1));
                m_bundleFiles[cookedPath(in.word(1))] = bytes;
            }
        }

        // The levels: actors in file order, each child after its parent.
        std::map<std::string, std::set<std::string>> levelTextures; // level path -> the textures it shows
        for (const auto& [name, levelPath] : {std::pair<const char*, std::string*>{"level.txt", &m_levelPath},
                                              std::pair<const char*, std::string*>{"quads.txt", &m_quadsLevelPath}})
        {
            const ContentFile& file = *state.file(name);
            Scene level;
            std::map<std::string, Actor*> actors;
            std::map<std::string, std::string> templateOf; // actor name -> template as written
            // Curve actors in file order with their own line: each needs its points below it.
            std::vector<std::pair<const ContentFile::Line*, BezierCurveComponent*>> curves;
            std::set<std::string>* textures = nullptr;
            auto addWorldActor = [&](const std::string& actorName, const std::string& templatePath, const Vec3d& at) {
                Actor* actor = new (MemoryId::ID_NEW) Actor;
                actor->setUserFriendly(String8(actorName.c_str()));
                actor->setTemplatePath(Path(templatePath.c_str()));
                actor->setLocalInitialPos(at);
                level.registerPickable(actor);
                actors[actorName] = actor;
                templateOf[actorName] = templatePath;
                return actor;
            };
            for (const ContentFile::Line& line : file.getLines())
            {
                LineReader in(file, line, state.ids, error);
                const std::string& keyword = line.words[0];
                if (keyword == "level")
                {
                    if (!in.expectWords(2, 2, "level PATH"))
                        return false;
                    if (!levelPath->empty())
                        return in.fail("a second level line");
                    if (levelTextures.count(in.word(1)) != 0)
                        return in.fail("the level '" + in.word(1) + "' is written by another file");
                    *levelPath = in.word(1);
                    textures = &levelTextures[*levelPath];
                    continue;
                }
                if (levelPath->empty())
                    return in.fail("the level line comes first");
                if (keyword == "grid")
                {
                    int64_t counts[2] = {};
                    float values[5] = {};
                    if (!in.expectWords(10, 10, "grid NAME TEMPLATE COLUMNS ROWS X Y DX DY Z") || !in.integer(3, 1, 1000, counts[0]) ||
                        !in.integer(4, 1, 1000, counts[1]))
                        return false;
                    for (size_t i = 0; i < 5; ++i)
                        if (!in.number(5 + i, values[i]))
                            return false;
                    auto found = state.templates.find(in.word(2));
                    if (found == state.templates.end() || found->second.kind != TemplateKind::WorldQuad)
                        return in.fail("the grid's template '" + in.word(2) + "' is no quad of templates.txt");
                    if (counts[0] * counts[1] > 10000)
                        return in.fail("a grid holds at most 10000 actors");
                    textures->insert(found->second.texture);
                    for (int64_t row = 0; row < counts[1]; ++row)
                        for (int64_t column = 0; column < counts[0]; ++column)
                        {
                            char suffix[32];
                            std::snprintf(suffix, sizeof(suffix), "_%03d_%03d", int(row), int(column));
                            const std::string actorName = in.word(1) + suffix;
                            if (actors.count(actorName) != 0)
                                return in.fail("a second actor named '" + actorName + "'");
                            addWorldActor(actorName, in.word(2),
                                          Vec3d(values[0] + float(column) * values[2], values[1] + float(row) * values[3], values[4]));
                        }
                    continue;
                }
                if (keyword == "point")
                {
                    float values[6] = {};
                    if (!in.expectWords(8, 8, "point NAME X Y INX INY OUTX OUTY"))
                        return false;
                    for (size_t i = 0; i < 6; ++i)
                        if (!in.number(2 + i, values[i]))
                            return false;
                    if (actors.count(in.word(1)) == 0)
                        return in.fail("no actor '" + in.word(1) + "' above");
                    auto curve = std::find_if(curves.begin(), curves.end(),
                                              [&](const auto& entry) { return entry.first->words[1] == in.word(1); });
                    if (curve == curves.end())
                        return in.fail("'" + in.word(1) + "' is no actor of a curve template");
                    BezierCurve& points = curve->second->getBezierCurve();
                    if (points.getNumPoints() >= kMaxCurvePoints)
                        return in.fail("a curve holds at most " + std::to_string(kMaxCurvePoints) + " points");
                    points.addPoint(BezierCurve::Point(Vec3d(values[0], values[1], 0.0f), Vec3d(values[2], values[3], 0.0f),
                                                       Vec3d(values[4], values[5], 0.0f)));
                    continue;
                }
                if (keyword == "cell")
                {
                    int64_t index = 0;
                    if (!in.expectWords(3, 3, "cell NAME INDEX") || !in.integer(2, 0, 0xFFFF, index))
                        return false;
                    auto actor = actors.find(in.word(1));
                    if (actor == actors.end())
                        return in.fail("no actor '" + in.word(1) + "' above");
                    const TemplateDef& shown = state.templates[templateOf[in.word(1)]];
                    if (shown.kind != TemplateKind::WorldQuad && shown.kind != TemplateKind::AtlasGraphic)
                        return in.fail("only a quad or an atlas graphic actor shows one cell");
                    const std::string& texture = shown.texture;
                    auto atlas = state.atlases.find(texture);
                    const AtlasEntryDesc* entry = nullptr;
                    if (atlas != state.atlases.end())
                        for (const AtlasEntryDesc& e : atlas->second.entries)
                            if (e.index == index)
                                entry = &e;
                    if (entry == nullptr)
                        return in.fail("the texture '" + texture + "' has no atlas cell " + std::to_string(index));
                    if (shown.kind == TemplateKind::AtlasGraphic)
                    {
                        auto* graphic = new AtlasGraphicComponent;
                        graphic->setAtlasIndex(uint32_t(index));
                        actor->second->addComponent(graphic);
                        continue;
                    }
                    // A quad spans its cell's rectangle: a polygon's other points would be lost.
                    if (entry->points.size() != 2)
                        return in.fail("a quad shows a rectangle cell, and " + std::to_string(index) + " is a polygon");
                    auto* quad = new TextureGraphicComponent;
                    quad->setAtlasIndexInData(int32_t(index));
                    actor->second->addComponent(quad);
                    continue;
                }
                const bool isWorld = keyword == "actor";
                const bool isScreen = keyword == "screen";
                const bool isChild = keyword == "child";
                if (!isWorld && !isScreen && !isChild)
                    return in.fail("unknown keyword '" + keyword + "'");
                float at[3] = {};
                int64_t layer = 0;
                const char* form = isWorld    ? "actor NAME TEMPLATE X Y Z"
                                   : isScreen ? "screen NAME TEMPLATE X Y LAYER"
                                              : "child NAME TEMPLATE PARENT DX DY DZ";
                if (!in.expectWords(isChild ? 7 : 6, isChild ? 7 : 6, form))
                    return false;
                const size_t first = isChild ? 4 : 3;
                for (size_t i = 0; i < (isScreen ? 2u : 3u); ++i)
                    if (!in.number(first + i, at[i]))
                        return false;
                // A screen actor's depth picks its 2D layer.
                if (isScreen && !in.integer(5, 0, 31, layer))
                    return false;
                auto found = state.templates.find(in.word(2));
                if (found == state.templates.end() || found->second.kind == TemplateKind::GameConfig)
                    return in.fail("the actor template '" + in.word(2) + "' is not in templates.txt");
                if ((found->second.kind == TemplateKind::ScreenQuad) != isScreen)
                    return in.fail(isScreen ? "a screen actor needs a screenquad template"
                                            : "a screenquad template belongs to a screen actor");
                if (actors.count(in.word(1)) != 0)
                    return in.fail("a second actor named '" + in.word(1) + "'");
                Actor* parent = nullptr;
                if (isChild)
                {
                    auto p = actors.find(in.word(3));
                    if (p == actors.end())
                        return in.fail("no parent '" + in.word(3) + "' above");
                    parent = p->second;
                }
                textures->insert(found->second.texture);

                Actor* actor = new (MemoryId::ID_NEW) Actor;
                actor->setUserFriendly(String8(in.word(1).c_str()));
                actor->setTemplatePath(Path(in.word(2).c_str()));
                if (isScreen)
                {
                    actor->setLocalInitialPos(Vec3d(0.0f, 0.0f, float(layer)));
                    actor->setLocalInitialPos2D(Vec2d(at[0], at[1]));
                }
                else if (isWorld)
                    actor->setLocalInitialPos(Vec3d(at[0], at[1], at[2]));
                else
                {
                    const Vec3d offset(at[0], at[1], at[2]);
                    actor->setLocalInitialPos(parent->getLocalInitialPos() + offset);
                    auto* bind = new Bind;
                    bind->m_parentPath.fromString(in.word(3).c_str());
                    bind->setInitialPositionOffset(offset);
                    bind->setPosOffset(offset);
                    actor->setDataBind(bind);
                }
                if (found->second.kind == TemplateKind::Curve)
                {
                    // The points are instance data: the point lines below fill the actor's own curve.
                    auto* curve = new BezierCurveComponent;
                    actor->addComponent(curve);
                    curves.emplace_back(&line, curve);
                }
                level.registerPickable(actor);
                actors[in.word(1)] = actor;
                templateOf[in.word(1)] = in.word(2);
            }
            for (const auto& [line, curve] : curves)
                if (curve->getBezierCurve().getNumPoints() < 2)
                {
                    error = file.where(*line, "the curve actor '" + line->words[1] + "' needs two point lines at least");
                    return false;
                }
            if (levelPath->empty())
            {
                error = file.getName() + ": no level line";
                return false;
            }
            Bytes bytes;
            if (!sceneFileBytes(level, bytes))
            {
                error = file.getName() + ": the serializer refused the level";
                return false;
            }
            m_bundleFiles[cookedPath(*levelPath)] = bytes;
        }

        // The player world the game manager creates: no actors of its own yet.
        {
            Bytes bytes;
            Scene playerWorld;
            if (!sceneFileBytes(playerWorld, bytes))
            {
                error = "the serializer refused the player world";
                return false;
            }
            m_bundleFiles[cookedPath(kPlayerWorldPath)] = bytes;
        }

        // No scene has a configuration of its own yet: the container is there, empty.
        {
            SceneConfigManager::SgsKey key;
            ArchiveMemory archive(false);
            SceneConfigManager::serializeSgsKey(archive, key);
            m_bundleFiles[cookedPath("sgscontainer")] = archiveBytes(archive);
        }

        // Aliases: every one names a file of the package.
        {
            const ContentFile& file = *state.file("aliases.txt");
            AliasMap aliases;
            for (const ContentFile::Line& line : file.getLines())
            {
                LineReader in(file, line, state.ids, error);
                if (line.words[0] != "alias")
                    return in.fail("unknown keyword '" + line.words[0] + "'");
                if (!in.expectWords(3, 3, "alias NAME PATH"))
                    return false;
                if (m_bundleFiles.count(cookedPath(in.word(2))) == 0)
                    return in.fail("'" + in.word(2) + "' is no file of the package");
                String8 key(in.word(1).c_str());
                key.toLower();
                if (aliases.find(key) != aliases.end())
                    return in.fail("the alias '" + in.word(1) + "' is given twice");
                aliasSlot slot;
                slot.text = key;
                slot.path = Path(in.word(2).c_str());
                aliases[key] = slot;
            }
            ArchiveMemory archive(false);
            serializeAliasTable(aliases, archive);
            m_bundleFiles[kAliasFilePath] = archiveBytes(archive);
        }

        // The map list: each map with the textures its level shows, every texture listed once.
        {
            const ContentFile& file = *state.file("maplist.txt");
            std::vector<MetaPreres::MapInfo> maps;
            std::vector<MetaPreres::ResourceInfo> resources;
            std::map<std::string, uint32_t> resourceIndex; // texture data path -> its entry
            for (const ContentFile::Line& line : file.getLines())
            {
                LineReader in(file, line, state.ids, error);
                if (line.words[0] != "map")
                    return in.fail("unknown keyword '" + line.words[0] + "'");
                if (!in.expectWords(2, 2, "map SCENE"))
                    return false;
                auto level = levelTextures.find(in.word(1));
                if (level == levelTextures.end())
                    return in.fail("'" + in.word(1) + "' is not the level of level.txt or quads.txt");
                const Path scene(in.word(1).c_str());
                MetaPreres::MapInfo map;
                // The map's id is its file name without the extension.
                std::string name = scene.getBasename() != nullptr ? scene.getBasename() : "";
                const size_t dot = name.rfind('.');
                if (dot != std::string::npos && dot > 0)
                    name.resize(dot);
                map.name = String8(name.c_str());
                map.id = StringID(name.c_str());
                for (const std::string& path : level->second)
                {
                    auto known = resourceIndex.find(path);
                    if (known == resourceIndex.end())
                    {
                        MetaPreres::ResourceInfo resource;
                        resource.path = Path(path.c_str());
                        resource.type = ResourceType_Texture;
                        resource.size = m_bundleFiles[state.textures[path].cooked].size();
                        resource.order = resources.size();
                        known = resourceIndex.emplace(path, uint32_t(resources.size())).first;
                        resources.push_back(resource);
                    }
                    map.resources.push_back(known->second);
                }
                maps.push_back(map);
            }
            ArchiveMemory archive(false);
            uint32_t mapCount = uint32_t(maps.size());
            archive.serialize(mapCount);
            for (MetaPreres::MapInfo& map : maps)
                map.serialize(archive);
            uint32_t resourceCount = uint32_t(resources.size());
            archive.serialize(resourceCount);
            for (MetaPreres::ResourceInfo& resource : resources)
                resource.serialize(archive);
            // Read at start-up before any bundle is registered: loose, under the lower-cased name.
            m_looseFiles[textOf(Path(kMapListPath))] = archiveBytes(archive);
        }

        // The shader groups, in name order.
        {
            std::vector<fs::path> groups;
            std::error_code failure;
            for (const auto& entry : fs::directory_iterator(shaderDir, failure))
                if (entry.path().extension() == ".fx")
                    groups.push_back(entry.path());
            if (failure)
            {
                error = shaderDir + ": " + failure.message();
                return false;
            }
            std::sort(groups.begin(), groups.end());
            for (const fs::path& description : groups)
            {
                ShaderPackGroup group;
                Bytes packed;
                if (!ShaderPacker::readDescription(description.string(), group, error) ||
                    !ShaderPacker::pack(group, packed, error))
                {
                    if (error.rfind(description.string(), 0) != 0)
                        error = description.string() + ": " + error;
                    return false;
                }
                m_bundleFiles[std::string(kShaderPackFolder) + ShaderPacker::getFileName(group.name)] = packed;
            }
        }

        // The bundle and the table that names it for every file.
        BundleWriter bundle;
        GlobalFileTableWriter table;
        int64_t bundleIndex = 0;
        if (!state.ids.resolve("bundle.index", bundleIndex) || bundleIndex < 0 || bundleIndex >= 255)
        {
            error = state.file("ids.txt")->getName() + ": 'bundle.index' (0..254) is missing";
            return false;
        }
        table.addName(uint8_t(bundleIndex), kBundleName);
        BundleWriter::FileOptions compressed;
        compressed.compress = true;
        for (const auto& [path, bytes] : m_bundleFiles)
        {
            bundle.addFile(path, bytes, compressed);
            table.addFile(path, {uint8_t(bundleIndex)});
        }
        Path bundleFile(kBundleName);
        BundleManager::getBundleFileName(bundleFile);
        m_looseFiles[textOf(bundleFile)] = bundle.build();
        m_looseFiles[textOf(Path("secure_fat.gf"))] = table.build();
        return true;
    }

    bool SampleDataKit::write(const std::string& outDir, std::string& error) const
    {
        std::error_code failure;
        fs::create_directories(outDir, failure);
        if (failure)
        {
            error = outDir + ": " + failure.message();
            return false;
        }
        std::vector<std::pair<fs::path, fs::path>> renames;
        auto dropTemporaries = [&renames] {
            std::error_code ignored;
            for (const auto& [from, to] : renames)
                fs::remove(from, ignored);
        };
        for (const auto& [name, bytes] : m_looseFiles)
        {
            const fs::path target = fs::path(outDir) / name;
            const fs::path temporary = fs::path(outDir) / (name + ".partial");
            renames.emplace_back(temporary, target);
            if (!writeHostFile(temporary.string(), bytes))
            {
                error = temporary.string() + ": cannot be written";
                dropTemporaries();
                return false;
            }
        }
        for (const auto& [from, to] : renames)
        {
            fs::rename(from, to, failure);
            if (failure)
            {
                error = to.string() + ": " + failure.message();
                dropTemporaries();
                return false;
            }
        }
        return true;
    }
}
