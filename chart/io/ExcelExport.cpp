/*
 * Writes the points of a chart's series into a new workbook. TSeriesDataXLSObject hands its
 * include settings to a temporary TZebExcelExport, whose Export settles the columns, checks the
 * sheet limits, fills the cells row by row and saves last. The header and the point rows walk the
 * series with one running column number, so a column added to one must be added to the other and
 * to the padding of series that have run out of points.
 */
#include "chart/io/ExcelExport.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebConst.h"
#include "chart/io/ExcelSource.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Convert.h"
#include "platform/system/Workbook.h"

TSeriesDataClass ExcelExportClass = nullptr;

std::unique_ptr<TSeriesData> CreateSeriesDataXLSObject(TCustomAxisPanel* chart, TChartSeries* series)
{
    return std::make_unique<TSeriesDataXLSObject>(chart, series);
}

void TSeriesDataXLSObject::WriteToFile(const String& fileName)
{
    TZebExcelExport excel(Chart(), Series());
    excel.SetIncludeIndex(IncludeIndex());
    excel.SetIncludeHeader(IncludeHeader());
    excel.SetIncludeColors(IncludeColors());
    excel.SetIncludeLabels(IncludeLabels());
    // Export opens its writer with this name, so it has to be set first.
    excel.SetFileName(fileName);
    excel.Export();
}

void TSeriesDataXLSObject::CheckSheetSize()
{
    // Export begins with the same preparation and limit check, so both refuse the same exports.
    PrepareMainColumns();
    RefuseBeyondSheet(TWorkbookWriter::MaxRows, TWorkbookWriter::MaxColumns);
}

void TZebExcelExport::Export()
{
    PrepareMainColumns();
    const int labelColumns = (HasColumn(cfLabels) ? 1 : 0) + (HasColumn(cfColors) ? 1 : 0);
    const int firstList = HasColumn(cfXValues) ? 0 : 1;
    const int rows = RowCount();
    const int top = IncludeHeader() ? 2 : 1;
    RefuseBeyondSheet(TWorkbookWriter::MaxRows, TWorkbookWriter::MaxColumns);

    TWorkbookWriter sheet(fileName_, "Sheet1");
    if (IncludeHeader()) {
        int column = 1;
        if (IncludeIndex()) sheet.WriteText(1, column++, TxtIndex);
        ForEachSeries([&](TChartSeries& series) {
            const TChartValueLists& lists = series.ValueLists();
            if (HasColumn(cfLabels)) sheet.WriteText(1, column++, TxtText);
            if (HasColumn(cfColors)) sheet.WriteText(1, column++, TxtColors);
            if (HasColumn(cfXValues)) sheet.WriteText(1, column++, lists.ValueListAt(0)->Name());
            sheet.WriteText(1, column++, series.GetTitleOrName(false));
            for (int i = 2; i < lists.Count(); ++i) sheet.WriteText(1, column++, lists.ValueListAt(i)->Name());
        });
    }
    for (int row = 0; row < rows; ++row) {
        const int sheetRow = row + top;
        int column = 1;
        if (IncludeIndex()) sheet.WriteNumber(sheetRow, column++, row);
        ForEachSeries([&](TChartSeries& series) {
            const TChartValueLists& lists = series.ValueLists();
            // A series without a point in this row still uses up its cells, or the next series
            // would slide left under the wrong headings. With labels shown, colours and X hidden
            // and two value lists, that is 1 + 2 - 1 = 2 cells: the label and Y.
            if (row >= series.Count()) {
                for (int i = 0; i < labelColumns + lists.Count() - firstList; ++i) sheet.WriteText(sheetRow, column++, {});
                return;
            }
            if (HasColumn(cfLabels)) sheet.WriteText(sheetRow, column++, series.GetLabelAt(row));
            if (HasColumn(cfColors)) sheet.WriteText(sheetRow, column++, ColorToHtmlText(series.GetPointColor(row)));
            if (HasColumn(cfXValues)) sheet.WriteNumber(sheetRow, column++, ShownValue(&series, lists.ValueListAt(0)->ValueAt(row)));
            // A null point leaves its Y and further cells empty.
            const bool null = series.IsNullPoint(row);
            // The column moves on even when a null point writes nothing, which keeps the following
            // cells under their headings.
            for (int i = 1; i < lists.Count(); ++i, ++column)
                if (!null) sheet.WriteNumber(sheetRow, column, ShownValue(&series, lists.ValueListAt(i)->ValueAt(row)));
        });
    }
    sheet.Save();
}

TV_PUBLISHED(TSeriesDataXLSObject) {}
TV_PUBLISHED(TZebExcelExport) {}
