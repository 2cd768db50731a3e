#pragma once

// One readable input of the data kit: lines of words separated by blanks, '#' starting a comment.

#include <cstdint>
#include <string>
#include <vector>

namespace TYG::DataKit
{
    class ContentFile
    {
    public:
        struct Line
        {
            uint32_t number = 0; // 1-based, in the file
            std::vector<std::string> words;
        };

        /// False (error set, naming the file) when it cannot be read.
        bool read(const std::string& hostPath, std::string& error);
        /// Text given directly; name is what messages call it.
        void readText(const std::string& name, const std::string& text);

        /// The lines that hold words, in file order.
        const std::vector<Line>& getLines() const { return m_lines; }
        const std::string& getName() const { return m_name; }
        /// "name:line: message".
        std::string where(const Line& line, const std::string& message) const;

    private:
        std::string m_name;
        std::vector<Line> m_lines;
    };

    /// Whole-word number readers; false for any trailing character or overflow.
    bool parseInteger(const std::string& word, int64_t& value);
    bool parseFloat(const std::string& word, float& value);
}
