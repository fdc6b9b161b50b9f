// What the commands share: their help pages' closing text and their JSON output.
#include "cli/Command.h"

#include "platform/Files.h"

#include <iostream>
#include <sstream>

std::string HelpFooter(const std::string& text) {
    constexpr std::size_t kWidth = 78;
    std::string wrapped;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::istringstream words(paragraph);
        std::size_t column = 0;
        for (std::string word; words >> word;) {
            if (column > 0 && column + 1 + word.size() > kWidth) {
                wrapped += "\n";
                column = 0;
            } else if (column > 0) {
                wrapped += " ";
                ++column;
            }
            wrapped += word;
            column += word.size();
        }
        wrapped += "\n";
    }
    return wrapped;
}

void MakeOutputFolder(const std::string& path) {
    if (!CreateFolder(path))
        throw UsageError("-o: not a folder: " + path);
}

void PrintJson(const nlohmann::json& object) {
    std::cout << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}
