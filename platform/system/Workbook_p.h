#pragma once
// The readers of each file form.
#include <cstdint>

#include "platform/system/Workbook.h"

std::unique_ptr<TWorkbookReader> OpenXlsxWorkbook(const String& fileName);
std::unique_ptr<TWorkbookReader> OpenXlsWorkbook(const String& fileName);
// A file's bytes (name for the messages).
std::unique_ptr<TWorkbookReader> ReadXlsxWorkbook(const String& name, const std::string& bytes);
std::unique_ptr<TWorkbookReader> ReadXlsWorkbook(const String& name, const std::string& bytes);

// A sheet's cells by position, small enough for sheets of a million rows; texts live in the
// reader's text pool.
struct TStoredCell {
    std::int64_t Key = 0;
    double Number = 0;
    std::uint32_t Text = 0;
    TWorkbookCell::TKind Kind = TWorkbookCell::TKind::Empty;
};

// A cell's place in its sheet's cells, which are kept in row-major order.
inline std::int64_t CellKey(int row, int column) { return static_cast<std::int64_t>(row) * 65536 + column; }
