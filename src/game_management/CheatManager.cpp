#include "game_management/CheatManager.h"

#include "application/Config.h"
#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"
#include "game_management/GameManager.h"
#include "input/InputAdapter.h"
#include "input/ZInputManager.h"

namespace TYG
{
    namespace
    {
        bool isBlank(char c) { return c == '\r' || c == '\t' || c == ' '; }
        bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
    }

    CheatManager::CheatManager()
    {
        loadMapList();
    }

    CheatManager::~CheatManager()
    {
        if (m_registeredWithInputManager)
        {
            Singletons* singletons = Singletons::get();
            if (ZInputManager* actions = singletons != nullptr ? singletons->getZInputManager() : nullptr)
                actions->removeListener(this);
        }
        // The adapter would otherwise keep calling a listener that is gone.
        if (m_inputAdapterListener)
        {
            if (InputAdapter* input = InputAdapter::getptr())
                input->removeListener(this);
        }
    }

    void CheatManager::init()
    {
        const Singletons* singletons = Singletons::get();
        m_configDebugFlag = singletons != nullptr && singletons->getConfig().m_cheatsEnabled;
        const GameManager* game = GameManager::get();
        m_actionListeners.resize(game != nullptr ? game->getMaxLocalPlayers() : 0);
    }

    void CheatManager::registerInputListener()
    {
        if (m_registeredWithInputManager)
            return;
        Singletons* singletons = Singletons::get();
        ZInputManager* actions = singletons != nullptr ? singletons->getZInputManager() : nullptr;
        if (actions == nullptr)
            return;
        actions->addListener(this, 1);
        m_registeredWithInputManager = true;
    }

    bool CheatManager::onKey(uint32_t key, uint32_t action)
    {
        if (action != 1 || key != kChordKey)
            return true;
        const InputAdapter* input = InputAdapter::getptr();
        if (input != nullptr && input->isKeyPressed(kChordHeldKeyA) && input->isKeyPressed(kChordHeldKeyB))
            m_resetCharacterDebugTrajectories = 2;
        return true;
    }

    void CheatManager::onCheatAction(uint32_t, const StringID*, float) {}
    void CheatManager::onCheatActionAlt(uint32_t, const StringID*, float) {}

    void CheatManager::onAction(uint32_t player, const StringID& action, float value)
    {
        onCheatAction(player, &action, value);
    }

    void CheatManager::cheatCheckpoint(uint32_t type)
    {
        GameManager* game = GameManager::get();
        if (game == nullptr || game->getCurrentCheckpoint() == nullptr)
            return;
        switch (type)
        {
        case 1:
            game->goToNeighbourCheckpoint(true);
            break;
        case 2:
            game->goToNeighbourCheckpoint(false);
            break;
        case 3:
            game->teleportToCheckpointScene(false);
            break;
        case 4:
            game->restoreCheckpoint();
            game->teleportToCurrentCheckpoint(false);
            break;
        default:
            break;
        }
    }

    void CheatManager::update(float) {}

    // A missing file is normal and not reported.
    void CheatManager::loadMapList()
    {
        FileManager* files = FileManager::getptr();
        const Path path(kMapFileName);
        if (files == nullptr || !files->fileExistsAnywhere(path))
            return;
        File* file = files->openFile(path, File::kModeRead);
        if (file == nullptr)
            return;
        const uint64_t length = file->getLength();
        if (length > kMaxMapFileSize)
        {
            files->closeFile(file);
            m_mapFileRefused = true;
            return;
        }
        const uint32_t size = static_cast<uint32_t>(length);
        char* text = new (MemoryId::ID_TABLES) char[size + 1];
        const bool isRead = text != nullptr && (size == 0 || file->read(text, size));
        files->closeFile(file);
        if (isRead)
        {
            text[size] = 0;
            parseMapList(text, size);
        }
        else
        {
            m_mapFileRefused = true;
        }
        delete[] text;
    }

    // Entries end at a line feed or a ';'; carriage returns, tabs and blanks are dropped
    // wherever they are. Read by length: a zero byte is a bad byte of its line, not the end
    // of the file.
    void CheatManager::parseMapList(const char* text, uint32_t length)
    {
        // Longest useful entry: a path, '>' and a label.
        constexpr uint32_t kMaxEntry = Path::kMaxTextLength + 1 + kMaxLabelLength;
        char entry[kMaxEntry + 1];
        uint32_t entryLength = 0;
        bool isBad = false;
        for (uint32_t i = 0; i <= length; ++i)
        {
            const char c = i < length ? text[i] : ';';
            if (c == '\n' || c == ';')
            {
                if (isBad)
                    ++m_refusedMapLineCount;
                else if (entryLength != 0)
                    addMapEntry(entry, entryLength);
                entryLength = 0;
                isBad = false;
                continue;
            }
            if (isBlank(c) || isBad)
                continue;
            if (isControl(static_cast<unsigned char>(c)) || entryLength == kMaxEntry)
            {
                isBad = true;
                continue;
            }
            entry[entryLength++] = c;
        }
    }

    void CheatManager::addMapEntry(const char* entry, uint32_t length)
    {
        uint32_t pathLength = 0;
        while (pathLength < length && entry[pathLength] != '>')
            ++pathLength;
        const bool hasLabel = pathLength < length;
        const uint32_t labelLength = hasLabel ? length - pathLength - 1 : 0;
        // Path would cut a longer text or name and list a map other than the one written.
        if (pathLength == 0 || pathLength > Path::kMaxTextLength || labelLength > kMaxLabelLength)
        {
            ++m_refusedMapLineCount;
            return;
        }
        const Path path(String8(entry, pathLength));
        if (path.isFlagSet(PathFlag_TooLong | PathFlag_NameCut) || path.isDirectory())
        {
            ++m_refusedMapLineCount;
            return;
        }
        String8 displayName = getFilenameWithoutExtension(path.getBasename());
        if (labelLength != 0)
        {
            displayName += ": ";
            displayName.append(entry + pathLength + 1, labelLength);
        }
        if (displayName.isEmpty())
            return;
        MapListItem* item = m_mapList.emplace_back();
        if (item == nullptr)
            return;
        item->path = path;
        item->displayName = displayName;
    }
}
