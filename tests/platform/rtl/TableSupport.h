/*
 * Turns tab-separated test data into rows and lets hand-kept rows replace the expected values of
 * single cases. Overrides maps the joined input columns of each matching row to its expected
 * columns, and Key joins a table row's inputs the same way, so a caller can look one up with the
 * other. Both end every column with a tab, and that format must stay the same in the two.
 */
#pragma once
// Reads the tab-separated case tables in data/ and the hand-kept rows that replace oracle rows.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "tests/support/SourceDir.h"

namespace rtltest {

using Row = std::vector<std::string>;

inline std::vector<Row> ReadTable(const std::string& name)
{
    std::vector<Row> rows;
    // A file that can't be opened gives no rows and no error.
    std::ifstream in(TV_TEST_DATA + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        Row row;
        std::size_t p = 0;
        while (true) {
            const auto t = line.find('\t', p);
            // Empty columns are kept, so "a", two tabs and "b" give three columns and later
            // columns don't shift.
            row.push_back(line.substr(p, t == std::string::npos ? std::string::npos : t - p));
            if (t == std::string::npos) break;
            p = t + 1;
        }
        rows.push_back(row);
    }
    return rows;
}

// overrides.tsv: "<table> TAB <input columns...> TAB <expected...>"; the expected columns replace the
// oracle's for the row with the same inputs.
inline std::map<std::string, std::string> Overrides(const std::string& table, std::size_t outputs)
{
    std::map<std::string, std::string> result;
    for (const Row& row : ReadTable("overrides.tsv")) {
        // A usable row has the table name, at least one input and all outputs: three columns or
        // more when outputs is 1.
        if (row.size() < 2 + outputs || row[0] != table) continue;
        std::string key, expected;
        for (std::size_t i = 1; i + outputs < row.size(); ++i) key += row[i] + '\t';
        for (std::size_t i = row.size() - outputs; i < row.size(); ++i)
            expected += (expected.empty() ? "" : "\t") + row[i];
        result[key] = expected;
    }
    return result;
}

inline std::string Key(const Row& row, std::size_t outputs = 1)
{
    std::string key;
    // Adding outputs to i, rather than subtracting it from the size, avoids unsigned wraparound on
    // short rows.
    for (std::size_t i = 0; i + outputs < row.size(); ++i) key += row[i] + '\t';
    return key;
}

inline TFormatSettings Settings(const std::string& decimal)
{
    TFormatSettings fs = TFormatSettings::Invariant();
    // Both separators change together so that they stay different. Any other argument leaves the
    // invariant settings.
    if (decimal == ",") {
        fs.DecimalSeparator = ',';
        fs.ThousandSeparator = '.';
    }
    return fs;
}

double ParseLiteral(const std::string& s);

}  // namespace rtltest
