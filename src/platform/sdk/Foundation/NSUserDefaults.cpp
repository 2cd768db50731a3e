#include "platform/sdk/Foundation/NSUserDefaults.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace TYG::Sdk
{
    namespace
    {
        void makeParentFolders(const std::string& path)
        {
            for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
                mkdir(path.substr(0, at).c_str(), 0755);
        }
    }

    NSUserDefaults& NSUserDefaults::standardUserDefaults()
    {
        static NSUserDefaults s_defaults;
        return s_defaults;
    }

    std::string NSUserDefaults::defaultFilePath()
    {
        std::string state;
        if (const char* dir = std::getenv("TYG_STATE_DIR"); dir != nullptr && *dir != '\0')
            state = dir;
        else if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && *xdg != '\0')
            state = std::string(xdg) + "/tyg";
        else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
            state = std::string(home) + "/.local/state/tyg";
        else
            state = ".";
        return state + "/Library/Preferences/standardUserDefaults.txt";
    }

    void NSUserDefaults::loadLocked(const std::string& path)
    {
        m_path = path;
        m_loaded = true;
        std::ifstream file(path);
        m_values = readValues(file);
    }

    NSUserDefaults::Values NSUserDefaults::readValues(std::istream& in)
    {
        Values values;
        std::string line;
        while (std::getline(in, line))
        {
            std::istringstream fields(line);
            std::string key;
            long long value = 0;
            if (fields >> key >> value)
                values[key] = value;
        }
        return values;
    }

    void NSUserDefaults::writeValues(std::ostream& out, const Values& values)
    {
        for (const auto& [key, value] : values)
            out << key << ' ' << value << '\n';
    }

    void NSUserDefaults::loadFromFile(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        loadLocked(path);
    }

    const std::string& NSUserDefaults::getFilePath()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_loaded)
            loadLocked(defaultFilePath());
        return m_path;
    }

    int64_t NSUserDefaults::integerForKey(const std::string& key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_loaded)
            loadLocked(defaultFilePath());
        const auto found = m_values.find(key);
        return found != m_values.end() ? found->second : 0;
    }

    void NSUserDefaults::setInteger(int64_t value, const std::string& key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_loaded)
            loadLocked(defaultFilePath());
        m_values[key] = value;
    }

    bool NSUserDefaults::boolForKey(const std::string& key)
    {
        return integerForKey(key) != 0;
    }

    void NSUserDefaults::setBool(bool value, const std::string& key)
    {
        setInteger(value ? 1 : 0, key);
    }

    bool NSUserDefaults::synchronize()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_loaded)
            loadLocked(defaultFilePath());
        makeParentFolders(m_path);
        const std::string temp = m_path + ".tmp";
        {
            std::ofstream file(temp, std::ios::trunc);
            writeValues(file, m_values);
            file.flush();
            if (!file)
            {
                std::remove(temp.c_str());
                return false;
            }
        }
        if (std::rename(temp.c_str(), m_path.c_str()) != 0)
        {
            std::remove(temp.c_str());
            return false;
        }
        return true;
    }
}
