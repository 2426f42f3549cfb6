#pragma once
// A CSV the program writes (comma, decimal point, RFC 4180 quotes, UTF-8) laid out for the spreadsheet
// that is to open it: a byte-order mark, so that Polish letters come out right where a spreadsheet
// would otherwise guess the system's code page, and the separator and decimal mark a spreadsheet of
// the user's region expects (a Polish one: semicolon and decimal comma).
#include <string>

namespace alt::ui {

struct CsvLayout {
    char separator = ','; // ',', ';' or '\t'
    bool decimalComma = false;
    bool byteOrderMark = true;
};

// `csv` with its fields re-quoted for the separator; with decimalComma, a field that is a plain decimal
// number ("-12.5") gets a comma for its point.
std::string LaidOutCsv(const std::string& csv, const CsvLayout& layout);

} // namespace alt::ui
