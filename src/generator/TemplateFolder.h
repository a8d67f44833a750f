#pragma once
// The page templates in the "template" folder beside the program, read whole when a step needs them.

#include <string>
#include <string_view>

namespace pinforge {

inline constexpr std::string_view kMainTemplate = "main.txt";
inline constexpr std::string_view kLocalSearchTemplate = "localsearch.txt";
inline constexpr std::string_view kLocalSearchControlTemplate = "localsearch2.txt";
inline constexpr std::string_view kUserLabelTemplate = "userlabel.txt";
inline constexpr std::string_view kFinalTemplate = "final.txt";

class TemplateFolder {
public:
    // folder ends with the separator, e.g. Locations::templateFolder().
    explicit TemplateFolder(std::string folder) : m_folder(std::move(folder)) {}

    std::string path(std::string_view fileName) const { return m_folder + std::string(fileName); }

    // The template's text into `text`; a missing template is the empty text. False when the template
    // exists but cannot be read: error() then holds the message for the user.
    [[nodiscard]] bool read(std::string_view fileName, std::string& text);
    const std::string& error() const { return m_error; }

private:
    std::string m_folder;
    std::string m_error;
};

}  // namespace pinforge
