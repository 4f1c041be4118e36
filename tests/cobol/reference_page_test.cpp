// The reference page for COBOL programmers, docs/ROUTINES.md, and the
// library it describes: every symbol the library exports is an entry on the
// page, and every entry on the page is exported.  An entry is a heading
// "### `NAME`", NAME as a program CALLs it; cobc calls it by the symbol with
// each hyphen as two underscores.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/cobol/shell_command.hpp"
#include "tests/harness/tmux_session.hpp"

namespace {

// What the library exports, as nm reads its dynamic symbol table: the
// last field of each line is the symbol.
std::set<std::string> exported_symbols(const std::string& library) {
    const cobol_test::Outcome nm = cobol_test::run("nm -D --defined-only " + harness::shell_quote(library));
    EXPECT_EQ(nm.exit_code, 0) << nm.output;
    std::set<std::string> symbols;
    std::istringstream lines(nm.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string field, last;
        while (fields >> field) last = field;
        if (!last.empty()) symbols.insert(last);
    }
    return symbols;
}

std::string symbol_of(const std::string& name) {
    std::string symbol;
    for (const char c : name) symbol += c == '-' ? std::string("__") : std::string(1, c);
    return symbol;
}

// The page's entries, each with its text up to the next heading.
std::map<std::string, std::string> page_entries(const std::string& path) {
    std::ifstream page(path);
    EXPECT_TRUE(page) << path;
    std::map<std::string, std::string> entries;
    std::string* text = nullptr;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with("#")) text = nullptr;
        if (line.starts_with("### `") && line.ends_with("`") && line.size() > 6) {
            const std::string name = line.substr(5, line.size() - 6);
            EXPECT_FALSE(entries.contains(name)) << name << " has two entries";
            text = &entries[name];
            continue;
        }
        if (text != nullptr) *text += line + "\n";
    }
    return entries;
}

TEST(ReferencePage, NamesEveryExportedEntryAndNothingElse) {
    const std::set<std::string> exported = exported_symbols(COBOL_SERVICES_LIBRARY);
    ASSERT_FALSE(exported.empty());
    std::set<std::string> on_page;
    for (const auto& [name, text] : page_entries(ROUTINES_PAGE)) on_page.insert(symbol_of(name));

    for (const std::string& symbol : exported)
        EXPECT_TRUE(on_page.contains(symbol)) << symbol << " is exported but has no entry on the page";
    for (const std::string& symbol : on_page)
        EXPECT_TRUE(exported.contains(symbol)) << symbol << " has an entry on the page but is not exported";
}

// An entry's CALL is the one a program writes for it.
TEST(ReferencePage, EachEntryShowsItsOwnCall) {
    const auto entries = page_entries(ROUTINES_PAGE);
    ASSERT_FALSE(entries.empty());
    for (const auto& [name, text] : entries)
        EXPECT_NE(text.find("CALL \"" + name + "\""), std::string::npos) << name << ":\n" << text;
}

}  // namespace
