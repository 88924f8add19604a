// Reads the label table (texts/labels.tsv) and writes it as C++ constants, so the texts are compiled into
// the game and a broken table stops the build instead of showing wrong texts.
//
// The table: a header "label", "0" .. "32"; then one row per label, its name and one text per language.
// A cell "=lan_other" stands for the text of lan_other in the same language; "\n", "\t" and "\\" are
// a line break, a tab and a backslash. Usage: label_table_gen labels.tsv out.inc
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The header check, the padding of short rows and the generated array's second dimension follow
// this number; the messages "0 to 32" and "more than 33 texts" spell it out and must be changed
// with it.
constexpr int kLanguages = 33;

// Once read, cells holds exactly kLanguages texts, so the later loops index it without a check.
// The line is kept because duplicates and bad references show up only after the whole file is
// read.
struct Row {
    std::string name;
    std::vector<std::string> cells;
    int line = 0;
};

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline yields nothing after a closing tab: "a", tab, "b", tab gives two fields in the loop,
    // and the empty third is added here.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

bool unescape(const std::string& cell, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            out += cell[i];
            continue;
        }
        // Steps onto the escaped character; a backslash that ends the cell has none and is an
        // error.
        if (++i == cell.size()) return false;
        switch (cell[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

// A C++ string literal; bytes from 0x80 up stay as they are (the sources are UTF-8).
std::string literal(const std::string& text) {
    std::string out = "\"";
    // Unsigned, because as negative values the bytes from 0x80 up would land in the control
    // character branch.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            // Three octal digits each time, since an octal escape ends after three and so cannot
            // swallow a digit that follows it. Example: 0x1B gives 0, 3, 3 and is written \033.
            const char digits[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                   static_cast<char>('0' + (c & 7)), 0};
            out += digits;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool fail(const std::string& path, int line, const std::string& what) {
    std::cerr << path << ":" << line << ": " << what << "\n";
    return false;
}

bool read_table(const std::string& path, std::vector<Row>& rows) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(path, 0, "cannot be read");
    std::string line;
    int number = 0;
    bool header = true;
    while (std::getline(in, line)) {
        ++number;
        // The file is read in binary, so a Windows line end leaves a carriage return that would
        // stick to the last column and make the header's "32" fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto fields = split_tabs(line);
        if (header) {
            header = false;
            if (fields.size() != kLanguages + 1 || fields[0] != "label")
                return fail(path, number, "the header must be label and the indices 0 to 32");
            for (int i = 0; i < kLanguages; ++i)
                if (fields[i + 1] != std::to_string(i)) return fail(path, number, "column " + fields[i + 1] + " out of order");
            continue;
        }
        if (fields.size() > kLanguages + 1) return fail(path, number, "more than 33 texts");
        // A row may stop early: its missing languages become empty texts.
        fields.resize(kLanguages + 1);
        if (fields[0].rfind("lan_", 0) != 0) return fail(path, number, "a label's name starts with lan_");
        Row row{fields[0], {}, number};
        for (int i = 0; i < kLanguages; ++i) {
            std::string text;
            if (!unescape(fields[i + 1], text)) return fail(path, number, "bad escape in column " + std::to_string(i));
            row.cells.push_back(std::move(text));
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty()) return fail(path, number, "no labels");
    return true;
}

// Replaces every "=lan_other" cell by the text it stands for.
bool resolve_references(const std::string& path, std::vector<Row>& rows) {
    std::map<std::string, std::size_t> index;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (!index.emplace(rows[r].name, r).second) return fail(path, rows[r].line, rows[r].name + " stands twice");
    for (Row& row : rows) {
        for (int i = 0; i < kLanguages; ++i) {
            std::string& cell = row.cells[i];
            // Each hop copies the other row's present text, which may itself be a reference, so
            // chains resolve in any row order. With lan_a "=lan_b", lan_b "=lan_c" and lan_c
            // "Yes", the cell of lan_a becomes "=lan_c", then "Yes".
            for (int hops = 0; cell.rfind("=lan_", 0) == 0; ++hops) {
                auto it = index.find(cell.substr(1));
                if (it == index.end()) return fail(path, row.line, "no label " + cell.substr(1));
                // A chain that visits no row twice has fewer hops than there are rows, so passing
                // that count proves a circle.
                if (hops > static_cast<int>(rows.size())) return fail(path, row.line, "references go round in a circle");
                cell = rows[it->second].cells[i];
            }
        }
    }
    return true;
}

// The enum and both arrays are written in row order, so a Label's numeric value is its index in
// each. The output includes no header, so the file that includes it has to provide
// std::string_view first.
void write_table(std::ostream& out, const std::vector<Row>& rows) {
    out << "// Made from texts/labels.tsv by label_table_gen at build time.\n\n";
    out << "enum class Label {\n";
    for (const Row& row : rows) out << "    " << row.name << ",\n";
    out << "};\n\n";
    out << "inline constexpr int kTableLabelCount = " << rows.size() << ";\n\n";
    out << "inline constexpr std::string_view kTableLabelNames[kTableLabelCount] = {\n";
    for (const Row& row : rows) out << "    " << literal(row.name) << ",\n";
    out << "};\n\n";
    out << "inline constexpr std::string_view kTableLabelTexts[kTableLabelCount][" << kLanguages << "] = {\n";
    for (const Row& row : rows) {
        out << "    {";
        for (int i = 0; i < kLanguages; ++i) out << (i ? ", " : "") << literal(row.cells[i]);
        out << "},\n";
    }
    out << "};\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: label_table_gen labels.tsv out.inc\n";
        return 2;
    }
    std::vector<Row> rows;
    if (!read_table(argv[1], rows) || !resolve_references(argv[1], rows)) return 1;
    std::ostringstream text;
    write_table(text, rows);
    // Opened only after the table has passed its checks, so a broken table leaves an earlier
    // output file as it was.
    std::ofstream out(argv[2], std::ios::binary);
    out << text.str();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
