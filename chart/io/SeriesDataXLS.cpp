/*
 * Writes the series as a binary worksheet: a begin record, an optional header row, cells row by
 * row and an end record. TBiffWriter frames each record, while WriteToStream tracks the column as
 * it walks the series. The flags must be prepared before the size check, and the check must pass
 * before the first record, since cell positions are stored in 16-bit words.
 */
#include <cstring>

#include "chart/core/ChartSeries.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebConst.h"
#include "chart/io/ExportSink.h"
#include "chart/io/SeriesDataExport.h"
#include "chart/io/TextEncoding.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"

namespace {

// Record types of the BIFF2 worksheet.
constexpr std::uint16_t RecordBlank = 0x0001;
constexpr std::uint16_t RecordNumber = 0x0003;
constexpr std::uint16_t RecordLabel = 0x0004;
constexpr std::uint16_t RecordBof = 0x0009;
constexpr std::uint16_t RecordEof = 0x000A;
// Cells a worksheet of this format addresses.
constexpr int MaxRows = 65536;
constexpr int MaxColumns = 256;
// The length of a label is stored in one byte, so 255 is the largest it can state.
constexpr std::size_t MaxLabelBytes = 255;

class TBiffWriter {
public:
    explicit TBiffWriter(TStreamSink& sink) : sink_(sink) {}

    // Type and length words precede the data. The length is cut to 16 bits, which suffices here:
    // the longest record is a label of 7 + 1 + 255 = 263 bytes.
    void Record(std::uint16_t type, const String& data)
    {
        word(type);
        word(static_cast<std::uint16_t>(data.size()));
        sink_.WriteBytes(data);
    }
    void Label(int row, int column, const String& text)
    {
        String bytes = Utf8ToWindows1252(text);
        // Cut after the conversion, where each character is one byte; cutting the UTF-8 text could
        // split a character.
        if (bytes.size() > MaxLabelBytes) bytes.resize(MaxLabelBytes);
        Record(RecordLabel, cell(row, column) + static_cast<char>(bytes.size()) + bytes);
    }
    void Number(int row, int column, double value)
    {
        char bytes[sizeof value];
        // Copies the double in the machine's own byte order, which agrees with the low-byte-first
        // words on a little-endian machine.
        std::memcpy(bytes, &value, sizeof value);
        Record(RecordNumber, cell(row, column) + String(bytes, sizeof bytes));
    }
    void Blank(int row, int column) { Record(RecordBlank, cell(row, column)); }

private:
    static String littleWord(int value)
    {
        // Low byte first: 300 becomes 0x2C, 0x01.
        return String{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    }
    // Row and column words and three attribute bytes.
    static String cell(int row, int column) { return littleWord(row) + littleWord(column) + String(3, '\0'); }
    void word(std::uint16_t value) { sink_.WriteBytes(littleWord(value)); }

    TStreamSink& sink_;
};

}  // namespace

void TSeriesDataXLS::CheckSheetSize()
{
    PrepareMainColumns();
    RefuseBeyondSheet(MaxRows, MaxColumns);
}

void TSeriesDataXLS::WriteToStream(TStream& stream)
{
    PrepareMainColumns();
    const int labelColumns = (HasColumn(cfLabels) ? 1 : 0) + (HasColumn(cfColors) ? 1 : 0);
    const int firstList = HasColumn(cfXValues) ? 0 : 1;

    // Without this, row 65536 would wrap to 0 in the row word and land on the first row.
    RefuseBeyondSheet(MaxRows, MaxColumns);
    const int rows = RowCount();

    TStreamSink sink(stream);
    TBiffWriter biff(sink);
    // The explicit length is needed because the literal holds zero bytes; without it the string
    // would end at the first one.
    biff.Record(RecordBof, String("\x00\x00\x09\x00", 4));
    if (IncludeHeader()) {
        int column = 0;
        if (IncludeIndex()) biff.Label(0, column++, TxtIndex);
        ForEachSeries([&](TChartSeries& series) {
            if (HasColumn(cfLabels)) biff.Label(0, column++, TxtText);
            if (HasColumn(cfColors)) biff.Label(0, column++, TxtColors);
            // Here a series of two lists is headed by the list's name, not by its title.
            for (const String& name : valueColumnNames(series, false)) biff.Label(0, column++, name);
        });
    }
    const int top = IncludeHeader() ? 1 : 0;
    for (int row = 0; row < rows; ++row) {
        const int sheetRow = row + top;
        int column = 0;
        // The index counts points from 0, whether or not a header moves the sheet row down.
        if (IncludeIndex()) biff.Number(sheetRow, column++, row);
        ForEachSeries([&](TChartSeries& series) {
            const TChartValueLists& lists = series.ValueLists();
            // The padding must advance the column exactly as a full row does, or the next series
            // would shift left.
            if (row >= series.Count()) {
                for (int i = 0; i < labelColumns; ++i) biff.Label(sheetRow, column++, {});
                for (int i = firstList; i < lists.Count(); ++i) biff.Blank(sheetRow, column++);
                return;
            }
            if (HasColumn(cfLabels)) biff.Label(sheetRow, column++, series.GetLabelAt(row));
            if (HasColumn(cfColors)) biff.Label(sheetRow, column++, ColorToHtmlText(series.GetPointColor(row)));
            const bool null = series.IsNullPoint(row);
            for (int i = firstList; i < lists.Count(); ++i) {
                // A null point keeps its X value from list 0; its other lists become blank cells.
                if (i > 0 && null)
                    biff.Blank(sheetRow, column++);
                else
                    biff.Number(sheetRow, column++, ShownValue(&series, lists.ValueListAt(i)->ValueAt(row)));
            }
        });
    }
    biff.Record(RecordEof, {});
    sink.Flush();
}

TV_PUBLISHED(TSeriesDataXLS) {}
