// Reading and writing the extra settings lines.
#include "game/data/settings_extras.hpp"

#include <cstdio>
#include <utility>
#include <vector>

namespace DY {
namespace {

struct ExtraRow {
    const char* key;
    const char* expected; // what the value may be, for the message
    // False when the value cannot be read; out is then left as it was.
    bool (*read)(const std::string& value, SettingsExtras& out);
    std::string (*write)(const SettingsExtras& extras);
    void (*reset)(SettingsExtras& out);
};

bool ReadSwitch(const std::string& value, bool& out) {
    if (value != "0" && value != "1") return false;
    out = value == "1";
    return true;
}

template <std::size_t I>
ExtraRow BindingRow() {
    return {ActionConfigName(kAllActions[I]), "a key name and a pad button name, as in \"Space A\"",
            [](const std::string& value, SettingsExtras& out) {
        return ParseBinding(value, kAllActions[I], out.bindings.table[I]);
            },
            [](const SettingsExtras& e) { return FormatBinding(e.bindings.table[I]); },
            [](SettingsExtras& out) { out.bindings.table[I] = DYBindings::Defaults().table[I]; }};
}

template <std::size_t... I>
void AddBindingRows(std::vector<ExtraRow>& table, std::index_sequence<I...>) {
    (table.push_back(BindingRow<I>()), ...);
}

const std::vector<ExtraRow>& ExtraTable() {
    static const std::vector<ExtraRow> table =
        {
            {"Graphics", kGraphicsPresetChoices,
             [](const std::string& value, SettingsExtras& out) {
        const auto preset = ParseGraphicsPreset(value);
        if (preset) out.graphics = *preset;
        return preset.has_value();
             },
             [](const SettingsExtras& e) { return std::string(GraphicsPresetName(e.graphics)); },
             [](SettingsExtras& out) { out.graphics = SettingsExtras{}.graphics; }},
            {"ShowFrameRate", "0 or 1",
             [](const std::string& value, SettingsExtras& out) { return ReadSwitch(value, out.showFrameRate); },
             [](const SettingsExtras& e) { return std::string(e.showFrameRate ? "1" : "0"); },
             [](SettingsExtras& out) { out.showFrameRate = SettingsExtras{}.showFrameRate; }},
    };
    return table;
}

// The table above, then one row per action of the binding table.
const std::vector<ExtraRow>& AllRows() {
    static const std::vector<ExtraRow> rows = [] {
        std::vector<ExtraRow> all = ExtraTable();
        AddBindingRows(all, std::make_index_sequence<kActionCount>{});
        return all;
    }();
    return rows;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& text, std::size_t begin, std::size_t end) {
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

struct Line {
    std::size_t begin, end; // end: at the '\n' or the end of the text
    std::string key, value; // trimmed; key empty when the line has no colon
};

std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        Line line{begin, end, {}, {}};
        const std::size_t colon = text.find(':', begin);
        if (colon < end) {
            line.key = Trim(text, begin, colon);
            line.value = Trim(text, colon + 1, end);
        }
        lines.push_back(std::move(line));
        begin = end + 1;
    }
    return lines;
}

// Shows what the file really holds, so a stray control byte is not printed raw.
std::string Printable(const std::string& value) {
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    if (out.size() > 40) out = out.substr(0, 40) + "...";
    return out;
}

} // namespace

SettingsExtras ReadSettingsExtras(const std::string& text, const std::string& path) {
    SettingsExtras extras;
    for (const Line& line : SplitLines(text)) {
        for (const ExtraRow& row : AllRows()) {
            if (line.key != row.key) continue;
            if (row.read(line.value, extras)) continue;
            row.reset(extras);
            std::fprintf(stderr, "%s: %s: \"%s\" is not one of %s; using %s\n", path.c_str(), row.key,
                         Printable(line.value).c_str(), row.expected, row.write(extras).c_str());
        }
    }
    for (const std::string& repair : RepairBindingConflicts(extras.bindings))
        std::fprintf(stderr, "%s: %s\n", path.c_str(), repair.c_str());
    return extras;
}

std::string FormatSettingsExtras(const SettingsExtras& extras) {
    // Only what differs from the default is written: the file of a player who
    // never touched the new settings stays the four lines every build knows.
    std::string text;
    for (const ExtraRow& row : AllRows()) {
        const std::string value = row.write(extras);
        if (value != row.write(SettingsExtras{})) text += std::string(row.key) + ": " + value + "\n";
    }
    return text;
}

std::string ReplaceSettingLine(const std::string& text, const std::string& key, const std::string& value) {
    const std::string newLine = key + ": " + value;
    std::string out;
    bool placed = false;
    std::size_t copied = 0;
    for (const Line& line : SplitLines(text)) {
        if (line.key != key) continue;
        out += text.substr(copied, line.begin - copied);
        // Keep a "\r\n" file's endings as they were.
        const bool carriageReturn = line.end > line.begin && text[line.end - 1] == '\r';
        if (!placed) out += newLine + (carriageReturn ? "\r" : "");
        copied = line.end;
        // A dropped repeat takes its line ending with it.
        if (placed && copied < text.size()) ++copied;
        placed = true;
    }
    out += text.substr(copied);
    if (!placed) {
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += newLine + "\n";
    }
    return out;
}

} // namespace DY
