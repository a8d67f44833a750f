#include "generator/TemplateFolder.h"

#include "generator/WholeFile.h"

namespace pinforge {

bool TemplateFolder::read(std::string_view fileName, std::string& text) {
    std::string content;
    const WholeFileResult result = readWholeFile(path(fileName), content);
    if (result.status == WholeFileStatus::Unreadable) {
        m_error = result.error;
        return false;
    }
    text = std::move(content);
    return true;
}

}  // namespace pinforge
