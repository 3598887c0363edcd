/*
 * Loads cell ranges of a workbook into a series and registers that source with the program.
 * LoadSource opens the file, finds the sheet, replaces the main values, then fills the other value
 * lists and the labels of the points now present, so the main values have to come first. Cell
 * names are parsed into blocks counted from 1, whose cells are fetched from the open workbook on
 * demand. The workbook is held until the source closes, which a changed setting also causes. The
 * inherited ParseStream path is not used here.
 */
#include "chart/io/ExcelSource.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "chart/canvas/CanvasServices.h"
#include "chart/core/ChartException.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebConst.h"
#include "chart/io/ExcelExport.h"
#include "platform/classes/Assign.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Control.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Strings.h"
#include "platform/system/Workbook.h"
#include "chart/core/UnitStarts.h"

namespace {

class TExcelSourceClass : public TZebSeriesSourceClass {
public:
    using TZebSeriesSourceClass::TZebSeriesSourceClass;
    String ListCaption() const override { return TxtExcel2; }
    // The editor's page, found by name: this layer does not know the editor.
    const TMetaClass* EditorFormClass() const override { return FindControlGroupClass("TExcelSourceForm"); }
};

// Both count from 1; 0 means that nothing has been read yet.
struct TCellName {
    int Row = 0;
    int Column = 0;
};

// "B7", "$B$7" or "b7".
TCellName ParseCellName(const String& text)
{
    const String name = UpperCase(Trim(text));
    TCellName cell;
    std::size_t i = 0;
    if (i < name.size() && name[i] == '$') ++i;
    // Letters are digits of a base 26 number without a zero: "AB" is 1 * 26 + 2 = 28, and "XFD" is
    // 16384, the last column accepted. The loop stops once the column passes that limit, so a long
    // run of letters cannot overflow and is refused below.
    const std::size_t letters = i;
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z' && cell.Column <= 16384) cell.Column = cell.Column * 26 + (name[i++] - 'A' + 1);
    const bool hasLetters = i > letters;
    if (i < name.size() && name[i] == '$') ++i;
    // The row is capped in the same way, just past 1048576.
    const std::size_t digits = i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && cell.Row <= 1048576)
        cell.Row = cell.Row * 10 + (name[i++] - '0');
    // Refuses a missing part ("B", "7"), anything left over ("B7x") and row 0 ("B0").
    if (!hasLetters || i == digits || i != name.size() || cell.Row < 1 || cell.Row > 1048576 || cell.Column > 16384)
        throw ChartException("Invalid cell name: \"" + text + "\"");
    return cell;
}

// A range of a sheet, its cells read as they are asked for (only its first row or column ever is);
// a range of one cell is no array.
struct TCellBlock {
    // A reference, so a block must not outlive the workbook reader it was made from.
    TWorkbookReader& Book;
    int Sheet = 0;
    int Top = 0;
    int Left = 0;
    int Rows = 0;
    int Columns = 0;
    bool IsArray() const { return Rows > 1 || Columns > 1; }
    // Row and column are offsets from 0 within the block.
    TWorkbookCell At(int row, int column) const { return Book.Cell(Sheet, Top + row, Left + column); }
};

TCellBlock ReadRange(TWorkbookReader& book, int sheet, const String& from, const String& to)
{
    // The corners may come in any order: "B10" to "A2" gives top 2, left 1, 9 rows and 2 columns.
    // An empty second name makes a block of one cell.
    const TCellName a = ParseCellName(from);
    const TCellName b = to.empty() ? a : ParseCellName(to);
    const int top = std::min(a.Row, b.Row), left = std::min(a.Column, b.Column);
    return {book, sheet, top, left, std::max(a.Row, b.Row) - top + 1, std::max(a.Column, b.Column) - left + 1};
}

// As an automation value converts: empty 0, true -1, texts by the locale's number format.
double CellNumber(const TWorkbookCell& cell)
{
    switch (cell.Kind) {
    case TWorkbookCell::TKind::Empty: return 0;
    case TWorkbookCell::TKind::Number: return cell.Number;
    case TWorkbookCell::TKind::Boolean: return cell.Number != 0 ? -1 : 0;
    // A text that is no number raises the conversion error, which ends the load.
    case TWorkbookCell::TKind::Text: return static_cast<double>(StrToFloat(Trim(cell.Text)));
    case TWorkbookCell::TKind::Error: break;
    }
    throw EConvertError("Could not convert the cell value " + cell.Text + " into a number");
}

String CellText(const TWorkbookCell& cell)
{
    switch (cell.Kind) {
    case TWorkbookCell::TKind::Number: return FloatToStr(cell.Number);
    case TWorkbookCell::TKind::Boolean: return cell.Number != 0 ? "True" : "False";
    // Empty and error cells give the text the reader holds for them.
    default: return cell.Text;
    }
}

// A single column gives its rows, else the first row gives its columns.
std::vector<double> BlockValues(const TCellBlock& block)
{
    std::vector<double> values;
    // A1:A5 gives five values; A1:C5 gives only A1, B1 and C1.
    if (block.Columns == 1)
        for (int r = 0; r < block.Rows; ++r) values.push_back(CellNumber(block.At(r, 0)));
    else
        for (int c = 0; c < block.Columns; ++c) values.push_back(CellNumber(block.At(0, c)));
    return values;
}

TUnitStarts excelSourceStarts;

}  // namespace

TV_PUBLISHED_AS(TZebExcelSource, TExcelSourceClass)
{
    Prop("WorkSheet", &TZebExcelSource::WorkSheet, &TZebExcelSource::SetWorkSheet);
    Prop("RangeFrom", &TZebExcelSource::RangeFrom, &TZebExcelSource::SetRangeFrom);
    Prop("RangeTo", &TZebExcelSource::RangeTo, &TZebExcelSource::SetRangeTo);
    Prop("LabelsFrom", &TZebExcelSource::LabelsFrom, &TZebExcelSource::SetLabelsFrom);
    Prop("LabelsTo", &TZebExcelSource::LabelsTo, &TZebExcelSource::SetLabelsTo);
}

String ExcelColumnName(int column)
{
    String name;
    // The column must be at least 1. Letters are found from the last to the first, and the - 1 in
    // each step is there because no letter stands for zero: 28 becomes n = 27, which gives B, then
    // n = 27 / 26 - 1 = 0, which gives A, hence "AB".
    int n = column - 1;
    while (n > 25) {
        name.insert(name.begin(), static_cast<char>('A' + n % 26));
        n = n / 26 - 1;
    }
    name.insert(name.begin(), static_cast<char>('A' + n));
    return name;
}

std::pair<String, String> SplitRangeName(const TChartValueList& list)
{
    const String& name = list.Name();
    // The first colon splits the name; "B2:" gives "B2" and an empty end.
    const std::size_t colon = name.find(':');
    if (colon == String::npos) return {};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

bool IsSpreadsheetRunning() { return false; }

TZebExcelSource::TZebExcelSource(TComponent* owner) : TZebSeriesSourceFile(owner) {}

// Defined here, where TWorkbookReader is a complete type, as the unique_ptr member needs for
// deleting it.
TZebExcelSource::~TZebExcelSource() = default;

void TZebExcelSource::SetAndClose(String& field, const String& value)
{
    if (AssignIfChanged(field, value)) CloseSource();
}

void TZebExcelSource::SetWorkSheet(const String& value) { SetAndClose(workSheet_, value); }
void TZebExcelSource::SetRangeFrom(const String& value) { SetAndClose(rangeFrom_, value); }
void TZebExcelSource::SetRangeTo(const String& value) { SetAndClose(rangeTo_, value); }
void TZebExcelSource::SetLabelsFrom(const String& value) { SetAndClose(labelsFrom_, value); }
void TZebExcelSource::SetLabelsTo(const String& value) { SetAndClose(labelsTo_, value); }

void TZebExcelSource::OpenWorkbook()
{
    // Read afresh each time: the file may have changed since.
    workbook_.reset();
    // When opening raises, workbook_ stays null instead of keeping the previous file.
    workbook_ = TWorkbookReader::Open(FileName());
}

int TZebExcelSource::FindSheet() const
{
    // Needs the workbook opened by OpenWorkbook.
    if (workSheet_.empty()) throw ChartException(TxtExcelWorkSheetMustBeSpecified);
    const auto& names = workbook_->SheetNames();
    // Names are tried before numbers, so a sheet named "2" wins over the second sheet. Letter case
    // does not matter.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameText(names[i], workSheet_)) return static_cast<int>(i);
    // Text that is no number becomes 0 and falls outside the range; "3" gives index 2.
    const int number = StrToIntDef(Trim(workSheet_), 0);
    if (number >= 1 && number <= static_cast<int>(names.size())) return number - 1;
    throw ChartException("Worksheet \"" + workSheet_ + "\" not found in " + FileName());
}

void TZebExcelSource::LoadSource()
{
    if (FileName().empty()) throw ChartException(TxtExcelFileEmpty);
    OpenWorkbook();
    // The file and the sheet are checked before the series, so a wrong name raises even when no
    // series is attached.
    const int sheet = FindSheet();
    TChartSeries* series = Series();
    if (!series) return;
    // Without a set range, the name of the Y list serves as one, such as "B2:B20". The fields are
    // assigned directly because the setters would call CloseSource and drop the workbook being
    // read.
    if (rangeFrom_.empty()) {
        const auto [from, to] = SplitRangeName(*series->YValues());
        rangeFrom_ = from;
        rangeTo_ = to;
    }
    const TCellBlock values = ReadRange(*workbook_, sheet, rangeFrom_, rangeTo_);
    if (values.IsArray()) {
        // All cells are converted before the old points go, so one that cannot be converted leaves
        // the series' points in place. A range of one cell skips this and keeps the existing
        // points.
        const std::vector<double> numbers = BlockValues(values);
        series->RemoveAllPoints();
        for (double value : numbers) series->AppendMainValue(value);
    }
    TChartValueLists& lists = series->ValueLists();
    for (int i = 0; i < lists.Count(); ++i) {
        TChartValueList* list = lists.ValueListAt(i);
        // The Y values were loaded above.
        if (list == series->YValues()) continue;
        const auto [from, to] = SplitRangeName(*list);
        if (from.empty() || to.empty()) continue;
        const TCellBlock block = ReadRange(*workbook_, sheet, from, to);
        if (!block.IsArray()) continue;
        const std::vector<double> numbers = BlockValues(block);
        // Surplus values are dropped and points beyond the range keep what they had: 8 values for
        // 5 points set 5, and 3 values set the first 3.
        const int count = std::min(static_cast<int>(numbers.size()), series->Count());
        for (int p = 0; p < count; ++p) list->SetValueAt(p, numbers[static_cast<std::size_t>(p)]);
    }
    if (!labelsFrom_.empty() && !labelsTo_.empty()) {
        const TCellBlock labels = ReadRange(*workbook_, sheet, labelsFrom_, labelsTo_);
        // Row r of the label range labels point r - 1 (r from 1), as values read from the same
        // rows land on those points; rows beyond the points label nothing.
        if (labels.IsArray())
            for (int r = 0; r < std::min(labels.Rows, series->Count()); ++r)
                series->Labels().SetLabel(r, CellText(labels.At(r, 0)));
    }
}

void TZebExcelSource::CloseSource()
{
    // No application was started for the workbook, so there is none to quit.
    workbook_.reset();
    TZebSeriesSourceFile::CloseSource();
}

void StartExcelSourceUnit()
{
    if (!excelSourceStarts.First()) return;
    ExcelExportClass = &CreateSeriesDataXLSObject;
    ActivateClassGroup(TControl::StaticClass());
    RegisterClass(TZebExcelSource::StaticClass());
    SeriesSourceClassList().push_back(&TZebExcelSource::StaticClass());
}

void StopExcelSourceUnit()
{
    if (!excelSourceStarts.Last()) return;
    ExcelExportClass = nullptr;
    auto& list = SeriesSourceClassList();
    // Takes out this class alone; other source kinds keep their places in the shared list.
    list.erase(std::remove(list.begin(), list.end(), &TZebExcelSource::StaticClass()), list.end());
    UnRegisterClass(TZebExcelSource::StaticClass());
}
