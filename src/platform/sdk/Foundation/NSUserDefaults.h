#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <mutex>
#include <string>

namespace TYG::Sdk
{
    /// Stand-in for the platform's standard user defaults: integer values by key, kept in a
    /// text file ("key value" lines) that synchronize() replaces atomically (temp file, then
    /// rename), so a crash leaves the old file or the new one, never half of one.
    class NSUserDefaults
    {
    public:
        using Values = std::map<std::string, int64_t>;

        /// The process-wide store; reads its file on first use.
        static NSUserDefaults& standardUserDefaults();
        /// $TYG_STATE_DIR, else $XDG_STATE_HOME/tyg, else $HOME/.local/state/tyg, then
        /// "/Library/Preferences/standardUserDefaults.txt".
        static std::string defaultFilePath();

        /// 0 for a missing key.
        int64_t integerForKey(const std::string& key);
        void setInteger(int64_t value, const std::string& key);
        /// False for a missing key.
        bool boolForKey(const std::string& key);
        void setBool(bool value, const std::string& key);
        /// Writes every value to the file; false when the file cannot be written.
        bool synchronize();

        /// Drops the values in memory and reads them from this file (tests point it at a
        /// folder of their own). A missing or unreadable file gives an empty store.
        void loadFromFile(const std::string& path);
        const std::string& getFilePath();

        /// The file's form: one "key value" line per value, the value a whole number. A line
        /// that does not begin with a word and a number is skipped; a key given twice keeps its
        /// last value.
        static Values readValues(std::istream& in);
        static void writeValues(std::ostream& out, const Values& values);

    private:
        NSUserDefaults() = default;
        void loadLocked(const std::string& path);

        std::mutex m_mutex;
        bool m_loaded = false;
        std::string m_path;
        Values m_values;
    };
}
