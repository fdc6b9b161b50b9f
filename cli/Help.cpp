// The help formatter and the nearest command to a mistyped one.
#include "cli/Help.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cctype>

namespace {

// The parser's own names for a value's type, which tell a user nothing.
bool IsParserTypeName(const std::string& name) {
    return name.empty() || name == "TEXT" || name == "INT" || name == "UINT" || name == "FLOAT" ||
           name == "ENUM" || name == "BOOLEAN";
}

// The choices of a value checked against a set ("{a,b,c}" in the parser's description), written
// "a|b|c"; empty when there is no such set.
std::string Choices(const std::string& typeName) {
    const std::size_t open = typeName.find('{');
    const std::size_t close = typeName.find('}', open);
    if (open == std::string::npos || close == std::string::npos)
        return "";
    std::string choices = typeName.substr(open + 1, close - open - 1);
    std::replace(choices.begin(), choices.end(), ',', '|');
    return choices;
}

// What the help shows for an option's value: the name it was given ("SECONDS", "[=N]"), its
// choices, N for a number, else the option's own name in capitals (--title TITLE).
std::string ValueName(const CLI::Option* option) {
    const std::string full = option->get_type_name();
    const std::string first = full.substr(0, full.find(':'));
    if (!IsParserTypeName(first))
        return first;
    const std::string choices = Choices(full);
    if (!choices.empty())
        return choices;
    if (first == "INT" || first == "UINT" || first == "FLOAT")
        return "N";
    std::string name = option->get_lnames().empty() ? option->get_name(false, false)
                                                    : option->get_lnames().front();
    for (char& c : name)
        c = c == '-' ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

class THelpFormatter : public CLI::Formatter {
  public:
    THelpFormatter() {
        column_width(30);
        label("SUBCOMMAND", "COMMAND");
        label("Positionals", "Arguments");
    }

    std::string make_option_name(const CLI::Option* option, bool positional) const override {
        if (!positional)
            return option->get_name(false, true);
        const bool many = option->get_expected_max() >= CLI::detail::expected_max_vector_size;
        return option->get_name(true, false) + (many ? "..." : "");
    }

    std::string make_option_opts(const CLI::Option* option) const override {
        if (option->get_positional())
            return "";
        const std::string full = option->get_type_name();
        const std::string first = full.substr(0, full.find(':'));
        // A flag shows a value only when it was given one to show, such as "[=N]".
        if (option->get_expected_max() == 0 && IsParserTypeName(first))
            return "";
        const std::string value = ValueName(option);
        return (value.front() == '[' ? "" : " ") + value;
    }

    std::string make_option_desc(const CLI::Option* option) const override {
        std::string text = option->get_description();
        if (option->get_required() && !option->get_positional())
            text += " (required)";
        return text;
    }

    std::string make_option_usage(const CLI::Option* option) const override {
        const std::string name = make_option_name(option, true);
        return option->get_required() ? name : "[" + name + "]";
    }
};

} // namespace

std::shared_ptr<CLI::Formatter> HelpFormatter() {
    return std::make_shared<THelpFormatter>();
}

std::size_t EditDistance(const std::string& a, const std::string& b) {
    // Rows of the table for the prefixes of a: two back, one back and this one.
    std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        before.swap(last);
        last.swap(row);
    }
    return last[b.size()];
}

std::string UnknownCommandText(const std::string& word, const std::vector<std::string>& commands) {
    std::string nearest;
    std::size_t best = 3;
    for (const std::string& command : commands) {
        const std::size_t distance = EditDistance(word, command);
        if (distance < best && distance < command.size()) {
            best = distance;
            nearest = command;
        }
    }
    const std::string text = "unknown command '" + QuotedText(word) + "'";
    return nearest.empty() ? text + "; 'vtx --help' lists the commands"
                           : text + "; did you mean '" + nearest + "'?";
}
