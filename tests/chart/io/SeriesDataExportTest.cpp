// Series data exporters: one table of charts and settings written in all five formats and compared
// with the committed files (data/exports/<case>.<ext>; TV_UPDATE_GOLDEN=1 writes them anew), every
// file checked by the outside parsers of its format; then the encodings, the spreadsheet's limits
// and number cells, JSON numbers, and big exports written in pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>

#include "IoFixtures.h"
#include "chart/core/ChartException.h"
#include "chart/core/ValueList.h"
#include "chart/io/SeriesDataExport.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/system/Workbook.h"
#include "tests/support/SourceDir.h"

namespace {

// Ends in a slash because case names are appended to it directly.
const String GoldenDir = TV_SOURCE_DIR + "/tests/chart/io/data/exports/";

// The extension is the suffix of the committed file and also the key under which the test groups
// files for their parser, so it has to match the keys used there.
struct TFormat {
    const char* Extension;
    std::function<std::unique_ptr<TSeriesData>(TCustomChart*, TChartSeries*)> Make;
};

const std::vector<TFormat>& Formats()
{
    // Built on the first call and shared by the tests that loop over the formats. Each maker
    // passes the series through unchanged, so a null reaches the exporter as "all series".
    static const std::vector<TFormat> formats = {
        {"txt", [](TCustomChart* c, TChartSeries* s) { return std::make_unique<TSeriesDataText>(c, s); }},
        {"xml", [](TCustomChart* c, TChartSeries* s) { return std::make_unique<TSeriesDataXML>(c, s); }},
        {"htm", [](TCustomChart* c, TChartSeries* s) { return std::make_unique<TSeriesDataHTML>(c, s); }},
        {"xls", [](TCustomChart* c, TChartSeries* s) { return std::make_unique<TSeriesDataXLS>(c, s); }},
        {"json", [](TCustomChart* c, TChartSeries* s) { return std::make_unique<TSeriesDataJSON>(c, s); }},
    };
    return formats;
}

// The table's chart: "Pitch" with three labelled points (the second red), "Roll" with five.
struct TExportScene {
    // The chart is owned here, while Pitch and Roll are plain pointers into it. A case that frees
    // a series leaves its pointer dangling, so nothing may use that pointer afterwards.
    TOwnedPtr<TChart> Chart{new TChart(nullptr)};
    TLineSeries* Pitch = nullptr;
    TLineSeries* Roll = nullptr;

    TExportScene()
    {
        Pitch = &AddLine(*Chart, "Pitch");
        Pitch->InsertXY(0, 1.5, "first");
        Pitch->InsertXY(1, -2.25, "", clRed);
        Pitch->InsertXY(2, 3, "third");
        Roll = &AddLine(*Chart, "Roll");
        // Gives 10, 20, 30, 40 and 50. Roll is longer than Pitch on purpose of the table: exports
        // of both series have to fill the rows where Pitch has run out.
        for (int i = 0; i < 5; ++i) Roll->InsertXY(i, 10.0 * (i + 1));
    }
};

struct TCase {
    const char* Name;
    // Changes the scene and the exporter; answers the main series (null: all).
    std::function<TChartSeries*(TExportScene&)> Scene;
    // Runs after the exporter is made and its header is switched on, so a case can override that
    // default.
    std::function<void(TSeriesData&)> Settings;
    // Text only: delimiter and quotes.
    char Delimiter = '\t';
    // The members are filled by position in the table, so a new one belongs at the end with a
    // default, or the existing rows no longer line up.
    const char* Quotes = "";
};

TChartSeries* mainSeries(TExportScene& s) { return s.Pitch; }
TChartSeries* allSeries(TExportScene&) { return nullptr; }
void defaults(TSeriesData&) {}

const std::vector<TCase>& Cases()
{
    // Each name becomes the stem of five committed files, and the spreadsheet tests open some of
    // them by name. A new or renamed case fails until its files are written with TV_UPDATE_GOLDEN
    // set.
    static const std::vector<TCase> cases = {
        {"main", mainSeries, defaults},
        {"all_3_5", allSeries, defaults},
        {"null_point",
         [](TExportScene& s) {
             // Nulls the middle point, whose label is already empty, so its spreadsheet row has no
             // content at all but still has to be there.
             s.Pitch->SetPointNull(1, true);
             return s.Pitch;
         },
         defaults},
        {"x_value_10",
         [](TExportScene& s) {
             // The X values become 0, 1 and 10, so they no longer agree with the point indexes.
             s.Pitch->SetPointX(2, 10);
             return s.Pitch;
         },
         defaults},
        {"labels_off", mainSeries, [](TSeriesData& e) { e.SetIncludeLabels(false); }},
        {"colors_on", allSeries, [](TSeriesData& e) { e.SetIncludeColors(true); }},
        {"header_off", mainSeries, [](TSeriesData& e) { e.SetIncludeHeader(false); }},
        {"index_on", allSeries, [](TSeriesData& e) { e.SetIncludeIndex(true); }},
        {"semicolon_quotes", allSeries, defaults, ';', "\""},
        {"no_series",
         [](TExportScene& s) {
             // Both series go, and the null returned below then asks for all series of a chart
             // that has none left.
             s.Pitch->Free();
             s.Roll->Free();
             return nullptr;
         },
         defaults},
        // Markup, quotes, delimiters, line breaks and backslashes in labels and titles.
        {"escaping",
         [](TExportScene& s) {
             s.Pitch->SetTitle("A & <B> \"C\"");
             // Holds the delimiter this case uses, quotes, a tag and something that already looks
             // like an entity, so each format meets its own special characters in one label.
             s.Pitch->SetLabelAt(0, "a;b \"q\" <i>&amp;</i>");
             s.Pitch->SetLabelAt(1, "line\r\nbreak\tand c:\\path");
             // The accented e and the euro sign, as UTF-8 bytes.
             s.Pitch->SetLabelAt(2, "caf\xC3\xA9 \xE2\x82\xAC");
             return s.Pitch;
         },
         defaults, ';', ""},
        {"date_time",
         [](TExportScene& s) {
             s.Pitch->XValues()->SetDateTime(true);
             s.Pitch->SetPointX(0, 25569.5);
             s.Pitch->SetPointX(1, 45000);
             s.Pitch->SetPointX(2, 45000.25);
             return s.Pitch;
         },
         [](TSeriesData& e) {
             // The date style belongs to the JSON exporter; for the other four formats the cast
             // gives null and the settings stay as they were.
             if (auto* json = dynamic_cast<TSeriesDataJSON*>(&e)) json->SetDateStyle(TSeriesDataJSON::dsMilliseconds);
         }},
        {"long_label",
         [](TExportScene& s) {
             // Longer than the 255 characters a spreadsheet label keeps; the LibreOffice test
             // checks where it is cut.
             s.Pitch->SetLabelAt(0, String(300, 'L'));
             return s.Pitch;
         },
         defaults},
        {"value_format",
         [](TExportScene& s) {
             s.Pitch->SetPointY(0, 1234.5678);
             return s.Pitch;
         },
         [](TSeriesData& e) { e.SetValueFormat("#,##0.###"); }},
    };
    return cases;
}

String exportedBytes(const TCase& k, const TFormat& format)
{
    // Declared before the exporter so that it is destroyed after it: the exporter is made from
    // this chart and series.
    TExportScene scene;
    TChartSeries* series = k.Scene(scene);
    std::unique_ptr<TSeriesData> exporter = format.Make(scene.Chart.get(), series);
    // Has to come before Settings, or the header_off case would have its header switched on again.
    exporter->SetIncludeHeader(true);
    k.Settings(*exporter);
    // Delimiter and quotes exist on the text exporter alone, so the other formats ignore those two
    // members of the case.
    if (auto* text = dynamic_cast<TSeriesDataText*>(exporter.get())) {
        text->SetTextDelimiter(k.Delimiter);
        text->SetTextQuotes(k.Quotes);
    }
    TStringStream stream;
    exporter->WriteToStream(stream);
    // The workbook is binary and the XML stream is converted to its declared encoding, so these
    // two are not compared with AsText. The String on the right makes this a comparison of
    // characters; two plain char pointers would compare addresses.
    if (format.Extension != String("xls") && format.Extension != String("xml")) {
        EXPECT_EQ(stream.DataString(), exporter->AsText()) << "the stream gets the bytes of AsText";
    }
    return stream.DataString();
}

String quotedPaths(const std::vector<String>& files)
{
    String list;
    // Every path brings its own leading blank, so the list can be appended straight to a command,
    // and an empty list adds nothing. The single quotes keep blanks in a path together; a path
    // must not contain a single quote itself.
    for (const String& f : files) list += " '" + f + "'";
    return list;
}

class SeriesDataExport : public ::testing::Test {
protected:
    TFixedFormats formats_;
};

}  // namespace

TEST_F(SeriesDataExport, EveryFormatOfEveryCaseMatchesItsFileAndParses)
{
    // Being set is enough: even an empty value or "0" turns the update on.
    const bool update = std::getenv("TV_UPDATE_GOLDEN") != nullptr;
    std::map<String, std::vector<String>> byFormat;
    for (const TCase& k : Cases())
        for (const TFormat& format : Formats()) {
            SCOPED_TRACE(String(k.Name) + "." + format.Extension);
            const String bytes = exportedBytes(k, format);
            const String golden = GoldenDir + k.Name + "." + format.Extension;
            if (update) {
                // Updating does not end the test. The parsers below still read the files just
                // written, so malformed output fails in this mode too.
                std::filesystem::create_directories(GoldenDir.c_str());
                WriteWholeFile(golden, bytes);
            } else if (!std::filesystem::exists(golden.c_str())) {
                // Records the failure and goes on, so one run reports all missing files. The path
                // is still handed to the parsers below.
                ADD_FAILURE() << "no file " << golden << " (TV_UPDATE_GOLDEN=1 writes it)";
            } else {
                EXPECT_EQ(bytes, ReadWholeFile(golden));
            }
            byFormat[format.Extension].push_back(golden);
        }

    // Placed after the loop so that the byte comparisons have already run; a machine without the
    // tools skips just the outside parsers.
    if (!HaveProgram("python3") || !HaveProgram("xmllint")) GTEST_SKIP() << "python3 or xmllint is not installed";
    // The script sits in double quotes for the shell, so its own strings use single quotes. The
    // line break is needed because Python allows no "for" after a semicolon. A file that does not
    // parse raises an exception, which gives a non-zero exit code.
    const TCommandResult json = RunCommandStatus(
        "python3 -c \"import json,sys\nfor f in sys.argv[1:]: json.load(open(f, encoding='utf-8'))\"" +
        quotedPaths(byFormat["json"]));
    EXPECT_EQ(json.Code, 0) << json.Output;
    const TCommandResult xml = RunCommandStatus("xmllint --noout" + quotedPaths(byFormat["xml"]));
    EXPECT_EQ(xml.Code, 0) << xml.Output;
    // Tags balanced and every row of a table as wide as the others.
    const TCommandResult html = RunCommandStatus(
        "python3 -c \"import sys\nfrom html.parser import HTMLParser\n"
        "class P(HTMLParser):\n"
        "  def __init__(s): super().__init__(); s.open=[]; s.widths=set(); s.cells=0\n"
        "  def handle_starttag(s,t,a):\n"
        "    if t=='meta': return\n"
        "    s.open.append(t)\n"
        "    if t=='tr': s.cells=0\n"
        "    if t in ('td','th'): s.cells+=1\n"
        "  def handle_endtag(s,t):\n"
        "    assert s.open and s.open.pop()==t, (t, s.open)\n"
        "    if t=='tr': s.widths.add(s.cells)\n"
        "for f in sys.argv[1:]:\n"
        "  p=P(); p.feed(open(f,encoding='utf-8').read()); p.close()\n"
        "  assert not p.open and len(p.widths)<=1, (f, p.open, p.widths)\n\"" +
        quotedPaths(byFormat["htm"]));
    // The script keeps a stack of open tags and skips meta, which has no end tag. At each closing
    // tr it adds the row's cell count to a set: a header of four cells over rows of three would
    // give {3, 4} and fail. A table without rows leaves the set empty and passes.
    EXPECT_EQ(html.Code, 0) << html.Output;
    // Every line of a text file as wide as the header.
    std::vector<String> tabbed, semicolons;
    // The csv reader takes one delimiter per run, so the files are split into two groups;
    // semicolon_quotes and escaping form the second.
    for (const TCase& k : Cases())
        (k.Delimiter == ';' ? semicolons : tabbed).push_back(GoldenDir + k.Name + ".txt");
    // "\\t" is a backslash and a t, which the shell passes on and Python turns into a tab inside
    // its own string literal.
    for (const auto& [delimiter, files] : {std::pair{String("\\t"), tabbed}, std::pair{String(";"), semicolons}}) {
        // newline='' hands line breaks to the csv reader untouched, which the label with a break
        // inside it needs. Empty rows are dropped, and a file without rows passes.
        const TCommandResult csv = RunCommandStatus(
            "python3 -c \"import csv,sys\n"
            "for f in sys.argv[1:]:\n"
            "  rows=[r for r in csv.reader(open(f,encoding='utf-8',newline=''),delimiter='" +
            delimiter +
            "') if r]\n"
            "  assert len(set(map(len,rows)))<=1, (f, rows)\n\"" +
            quotedPaths(files));
        EXPECT_EQ(csv.Code, 0) << csv.Output;
    }
}

TEST_F(SeriesDataExport, SpreadsheetFilesOpenInLibreOffice)
{
    if (std::getenv("TV_UPDATE_GOLDEN")) GTEST_SKIP() << "the files are being written";
    if (!HaveProgram("soffice")) GTEST_SKIP() << "soffice is not installed";
    TTempFile dir("tv_xls_csv", "");
    // The temp name is used as a folder here, so it has to be created before the shell changes
    // into it.
    std::filesystem::create_directories(dir.Path());
    std::vector<String> files;
    for (const TCase& k : Cases()) files.push_back(GoldenDir + k.Name + ".xls");
    // HOME points into the temp folder so that soffice keeps its profile there, apart from the
    // user's own profile and from an office already running on it. All workbooks are converted in
    // one start, each to its stem plus ".csv".
    const TCommandResult result =
        RunCommandStatus("cd '" + dir.Name() + "' && HOME='" + dir.Name() + "' soffice --headless --convert-to csv --outdir '" +
                   dir.Name() + "'" + quotedPaths(files));
    // Stops here on failure, since the checks below read the files this command should have
    // written.
    ASSERT_EQ(result.Code, 0) << result.Output;
    const auto sheet = [&](const char* name) { return ReadWholeFile(dir.Name() + "/" + name + ".csv"); };
    // Roll has no labels, so its Text column is blank, and after Pitch's third point the first two
    // cells are blank while Roll goes on to 50.
    EXPECT_EQ(sheet("all_3_5"), "Text,Y,Text,Y\nfirst,1.5,,10\n,-2.25,,20\nthird,3,,30\n,,,40\n,,,50\n");
    EXPECT_EQ(sheet("null_point"), "Text,Y\nfirst,1.5\n,\nthird,3\n");
    // Twelve characters are the seven of the header line and the first five of the label.
    EXPECT_EQ(sheet("long_label").substr(0, 12), "Text,Y\n" + String(5, 'L'));
    // Together with the next check this pins the cut exactly: of 300 letters a run of 255 survives
    // and a run of 256 does not. BIFF2 stores a label's length in one byte.
    EXPECT_EQ(sheet("long_label").find(String(256, 'L')), String::npos);
    EXPECT_NE(sheet("long_label").find(String(255, 'L')), String::npos);
    // The folder holds the converted files and the office profile by now, so it has to be removed
    // with its contents.
    std::filesystem::remove_all(dir.Path());
}

// The HTML table says its texts are UTF-8, and a carriage return in a label stays one (a
// reference to it would be an illegal character reference).
TEST_F(SeriesDataExport, HtmlDeclaresUtf8AndKeepsCarriageReturns)
{
    TExportScene scene;
    // The literal is split before the "e" because that letter is a hex digit and would otherwise
    // be read as part of the \x9F escape.
    scene.Pitch->SetLabelAt(0,
                            "Gr\xC3\xB6\xC3\x9F"
                            "e\r\nzwei");
    TSeriesDataHTML exporter(scene.Chart.get(), scene.Pitch);
    const String text = exporter.AsText();
    // 22 characters of tag and the two of the line break make 24.
    EXPECT_EQ(text.substr(0, 24), "<meta charset=\"utf-8\">\r\n");
    EXPECT_NE(text.find("<td>Gr\xC3\xB6\xC3\x9F"
                        "e\r\nzwei</td>"),
              String::npos)
        << text;
    EXPECT_EQ(text.find("&#13;"), String::npos);
}

// The workbook reader reads the BIFF2 files back, as the data source would.
TEST_F(SeriesDataExport, SpreadsheetFilesReadBackThroughTheWorkbookReader)
{
    // Opens the committed file, not a new export, so the file has to exist already.
    auto book = TWorkbookReader::Open(GoldenDir + "all_3_5.xls");
    EXPECT_EQ(book->SheetNames(), std::vector<String>{"Sheet1"});
    const std::vector<std::vector<String>> expected = {{"Text", "Y", "Text", "Y"},
                                                       {"first", "1.5", "", "10"},
                                                       {"", "-2.25", "", "20"},
                                                       {"third", "3", "", "30"},
                                                       {"", "", "", "40"}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 4; ++column) {
            // The sheet index counts from 0, but rows and columns count from 1, hence the added
            // ones. Five rows are read, the header and four points; Roll's last value, 50, is not
            // among them.
            const TWorkbookCell cell = book->Cell(0, row + 1, column + 1);
            // Numbers are turned into text so that a single table of strings can hold the expected
            // value of both kinds of cell.
            const String text = cell.Kind == TWorkbookCell::TKind::Number ? FloatToStr(cell.Number) : cell.Text;
            EXPECT_EQ(text, expected[static_cast<size_t>(row)][static_cast<size_t>(column)]) << row << " " << column;
        }
}

TEST_F(SeriesDataExport, XmlBytesAreInTheDeclaredEncoding)
{
    struct Case {
        const char* encoding;
        String expectedLabel;  // the bytes of the label attribute
    };
    // e acute, euro sign, a CJK character.
    const String label = "\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5";
    // A character the encoding cannot hold becomes a numeric reference: ISO-8859-1 has the
    // accented e but not the euro sign, while windows-1252 has both, the euro as byte 80. For
    // shift_jis all three are expected as references, even the CJK character that encoding could
    // hold.
    for (const Case& k : {Case{"UTF-8", label}, Case{"ISO-8859-1", "\xE9&#8364;&#26085;"},
                          Case{"windows-1252", "\xE9\x80&#26085;"}, Case{"shift_jis", "&#233;&#8364;&#26085;"}}) {
        SCOPED_TRACE(k.encoding);
        TExportScene scene;
        scene.Pitch->SetLabelAt(0, label);
        TSeriesDataXML exporter(scene.Chart.get(), scene.Pitch);
        exporter.SetEncoding(k.encoding);
        TStringStream stream;
        exporter.WriteToStream(stream);
        // The fixed parts of the declaration take 35 characters, 30 before the name and 5 after it
        // including the line break; with "UTF-8" that makes 40.
        EXPECT_EQ(stream.DataString().substr(0, 35 + std::strlen(k.encoding)),
                  String("<?xml version=\"1.0\" encoding=\"") + k.encoding + "\"?>\r\n");
        EXPECT_NE(stream.DataString().find("text=\"" + k.expectedLabel + "\""), String::npos) << stream.DataString();
    }
    TExportScene scene;
    scene.Pitch->SetLabelAt(0, label);
    TSeriesDataXML exporter(scene.Chart.get(), scene.Pitch);
    exporter.SetEncoding("UTF-16");
    TTempFile file("tv_export_utf16", ".xml");
    exporter.WriteToFile(file.Name());
    const String bytes = ReadWholeFile(file.Name());
    ASSERT_GE(bytes.size(), 4u);
    // The little-endian byte order mark, then "<" as two bytes. The length is given because the
    // literal contains a zero byte, at which a plain conversion would stop after three.
    EXPECT_EQ(bytes.substr(0, 4), String("\xFF\xFE<\0", 4));
    if (!HaveProgram("xmllint")) GTEST_SKIP() << "xmllint is not installed";
    const TCommandResult result = RunCommandStatus("xmllint --noout '" + file.Name() + "'");
    EXPECT_EQ(result.Code, 0) << result.Output;
}

// A point line is "<point " and its attributes; all but the index bring their own blank.
TEST_F(SeriesDataExport, XmlPointLinesOpenWithOneBlankBeforeTheAttributes)
{
    struct Case {
        bool index, labels, null;
        const char* line;
    };
    // Without the index, the blank of "<point " and the one the text attribute brings stand side
    // by side, giving two. A null point loses its Y, so with labels off too just the index
    // remains, or nothing.
    for (const Case& k : {Case{false, true, false, "<point  text=\"first\" Y=\"1.5\"/>\r\n"},
                          Case{true, true, false, "<point index=\"0\" text=\"first\" Y=\"1.5\"/>\r\n"},
                          Case{true, false, true, "<point index=\"0\"/>\r\n"},
                          Case{false, false, true, "<point />\r\n"}}) {
        SCOPED_TRACE(k.line);
        TExportScene scene;
        // Passing false leaves the point as it was. It is the first point, so the first "<point "
        // found below is its line.
        scene.Pitch->SetPointNull(0, k.null);
        TSeriesDataXML exporter(scene.Chart.get(), scene.Pitch);
        exporter.SetIncludeIndex(k.index);
        exporter.SetIncludeLabels(k.labels);
        const String text = exporter.AsText();
        const std::size_t first = text.find("<point ");
        // Has to stop the test, because substr would throw if given npos as its start.
        ASSERT_NE(first, String::npos) << text;
        EXPECT_EQ(text.substr(first, std::strlen(k.line)), k.line) << text;
    }
}

TEST_F(SeriesDataExport, JsonNumbersIgnoreTheLocaleAndWriteNullForNonFinite)
{
    // Separators that would spoil JSON if they were used: 1.5 would come out as 1,5. The text
    // exporter at the end of this test does follow them.
    FormatSettings.DecimalSeparator = ',';
    FormatSettings.ThousandSeparator = '.';
    TExportScene scene;
    // JSON has no literal for NaN or infinity, so both are expected as null, with the point and
    // its name still written.
    scene.Pitch->SetPointY(1, std::numeric_limits<double>::quiet_NaN());
    scene.Pitch->SetPointY(2, std::numeric_limits<double>::infinity());
    TSeriesDataJSON exporter(scene.Chart.get(), scene.Pitch);
    const String text = exporter.AsText();
    EXPECT_NE(text.find("{ \"value\":1.5, \"name\":\"first\" },"), String::npos) << text;
    EXPECT_NE(text.find("{ \"value\":null, \"name\":\"\" },"), String::npos) << text;
    EXPECT_NE(text.find("{ \"value\":null, \"name\":\"third\" }\r\n"), String::npos) << text;

    TSeriesDataText delimited(scene.Chart.get(), scene.Pitch);
    delimited.SetTextDelimiter(',');
    // Thirteen characters cover the whole first line. The quotes appear although none were set,
    // since without them 1,5 would read as two fields. No header was asked for, so the text starts
    // with the first point.
    EXPECT_EQ(delimited.AsText().substr(0, 13), "first,\"1,5\"\r\n")
        << "a decimal comma in a comma-delimited field is quoted";
}

TEST_F(SeriesDataExport, SpreadsheetNumbersShowTheFormatOrStayRaw)
{
    struct Case {
        const char* format;
        double expected;
    };
    // "0.##" rounds the stored number to 1234.57. The format with a thousands separator would show
    // 1,234.568, but its cell is expected to keep the full 1234.5678.
    for (const Case& k : {Case{"", 1234.5678}, Case{"0.##", 1234.57}, Case{"#,##0.###", 1234.5678}}) {
        SCOPED_TRACE(k.format);
        TExportScene scene;
        scene.Pitch->SetPointY(0, 1234.5678);
        TSeriesDataXLS exporter(scene.Chart.get(), scene.Pitch);
        // Without labels the value lands in column 0 and its record directly follows the opening
        // one, as the fixed offsets below require.
        exporter.SetIncludeLabels(false);
        exporter.SetValueFormat(k.format);
        TStringStream stream;
        exporter.WriteToStream(stream);
        // BOF, then the first NUMBER record: row 0, column 0.
        const String& bytes = stream.DataString();
        // The opening record takes 8 bytes and the number record 19: 4 of header and 15 of
        // content, which is the 0F checked below.
        ASSERT_GE(bytes.size(), 8u + 19u);
        EXPECT_EQ(bytes.substr(8, 4), String("\x03\x00\x0F\x00", 4));
        double value = 0;
        // The double follows 7 bytes of row, column and attributes, so it starts at byte 19. It is
        // copied because that position is not aligned for a double, and it is read in the
        // machine's own byte order, which has to be little-endian like the file's.
        std::memcpy(&value, bytes.data() + 8 + 4 + 7, sizeof value);
        EXPECT_DOUBLE_EQ(value, k.expected);
    }
}

TEST_F(SeriesDataExport, SpreadsheetsBeyondTheRowOrColumnWordsAreRefusedBeforeAnyByte)
{
    {
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        TLineSeries& s = AddLine(*chart);
        // Row numbers are 16-bit words, so rows 0 to 65535 just fit. The header switched on
        // further down needs one more row and tips the same data over the limit.
        std::vector<double> values(65536, 1.0);
        s.AppendValues(values);
        TSeriesDataXLS exporter(chart.get(), &s);
        TStringStream stream;
        exporter.SetIncludeHeader(false);
        EXPECT_NO_THROW(exporter.WriteToStream(stream)) << "65536 rows fill the sheet";
        exporter.SetIncludeHeader(true);
        // A stream of its own, as the first one already holds the accepted export. Its size of 0
        // shows that the limit is checked before anything is written.
        TStringStream refused;
        EXPECT_THROW(exporter.WriteToStream(refused), ChartException);
        EXPECT_EQ(refused.Size(), 0);
    }
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    // Each series needs at least one column, so 257 of them exceed the 256 columns of a BIFF2
    // sheet, although each has a single row.
    for (int i = 0; i < 257; ++i) AddLine(*chart).AppendValue(i);
    TSeriesDataXLS exporter(chart.get(), nullptr);
    TStringStream refused;
    EXPECT_THROW(exporter.WriteToStream(refused), ChartException);
    EXPECT_EQ(refused.Size(), 0);
}

namespace {

// Counts the bytes and remembers the largest single write.
class TCountingStream : public TStream {
public:
    std::int64_t Total = 0;
    std::int64_t Largest = 0;
    std::int64_t Read(void*, std::int64_t) override { return 0; }
    std::int64_t Write(const void*, std::int64_t count) override
    {
        Total += count;
        Largest = std::max(Largest, count);
        // Reports the full count as written, so that a caller checking for short writes carries
        // on; the bytes themselves are dropped.
        return count;
    }
    // Ignores the requested position and answers the end of what was written, which is right as
    // long as the exporter writes straight ahead.
    std::int64_t Seek(std::int64_t, TSeekOrigin) override { return Total; }
};

}  // namespace

TEST_F(SeriesDataExport, BigExportsReachTheStreamInPieces)
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    for (int k = 0; k < 2; ++k) {
        // 60000 rows stay below the sheet's 65536, so the spreadsheet exporter accepts this chart
        // along with the others.
        std::vector<double> values(60000);
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i) * 0.001 + k;
        AddLine(*chart, k ? "B" : "A").AppendValues(values);
    }
    for (const TFormat& format : Formats()) {
        SCOPED_TRACE(format.Extension);
        std::unique_ptr<TSeriesData> exporter = format.Make(chart.get(), nullptr);
        TCountingStream stream;
        exporter->WriteToStream(stream);
        // Makes the next check mean something: an export that wrote little or nothing would also
        // stay under the limit for a single write.
        EXPECT_GT(stream.Total, 500'000);
        EXPECT_LE(stream.Largest, 128 * 1024) << "written piece by piece, never as one text";
    }
}

TEST_F(SeriesDataExport, AFailedFileExportKeepsTheOldFile)
{
    TTempFile file("tv_export_kept", ".xls");
    WriteWholeFile(file.Name(), "old contents");
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    // 300 series are too many columns for a sheet, which makes the export below fail.
    for (int i = 0; i < 300; ++i) AddLine(*chart).AppendValue(i);
    TSeriesDataXLS exporter(chart.get(), nullptr);
    EXPECT_THROW(exporter.WriteToFile(file.Name()), ChartException);
    EXPECT_EQ(ReadWholeFile(file.Name()), "old contents");
    // The text format has no such column limit, so the same chart now replaces the same file. This
    // shows that the old contents survived because of the failure, not because the file could not
    // be written.
    TSeriesDataText text(chart.get(), nullptr);
    text.WriteToFile(file.Name());
    EXPECT_EQ(ReadWholeFile(file.Name()), text.AsText());
}
