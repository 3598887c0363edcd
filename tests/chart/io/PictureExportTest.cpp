// Picture export formats: the registry, sizes, options, files the outside tools read, the clipboard.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PictureFixtures.h"
#include "chart/canvas/FilterColor.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/HtmlText.h"
#include "chart/canvas/ImageFiltered.h"
#include "chart/io/ZebBmpOptions.h"
#include "chart/io/ZebEmfOptions.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

namespace {

namespace fs = std::filesystem;

class PictureExport : public PictureChart {};

// The save dialog's filter list as the export dialog builds it: every format's entries in
// registration order, each format taking its indexes.
String FilterList(std::vector<TOwnedPtr<TZebExportFormat>>& formats)
{
    // The caller keeps the created formats, so it can question them after the list is built.
    String list;
    int counter = 0;
    for (int i = 0; i < ExportFormatClasses()->Count(); ++i) {
        formats.emplace_back(dynamic_cast<TZebExportFormat*>(ExportFormatClasses()->GetFormatClass(i)->CreateInstance()));
        // Each format takes as many numbers from the shared counter as it has entries. The
        // metafile format has two and takes 1 and 2, so the bitmap format gets 3.
        formats.back()->TakeFilterIndex(counter);
        if (!list.empty()) list += "|";
        list += formats.back()->GetFilterText();
    }
    return list;
}

TEST_F(PictureExport, TheRegistryListsTheMetafileThenTheBitmapFormatWithTheirFilterIndexes)
{
    ASSERT_NE(ExportFormatClasses(), nullptr);
    std::vector<TOwnedPtr<TZebExportFormat>> formats;
    EXPECT_EQ(FilterList(formats), "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|Bitmaps (*.bmp)|*.bmp");
    ASSERT_EQ(formats.size(), 2u);
    TZebExportFormat& emf = *formats[0];
    TZebExportFormat& bmp = *formats[1];
    EXPECT_EQ(emf.GetDescriptionText(), "as &Metafile");
    EXPECT_EQ(bmp.GetDescriptionText(), "as &Bitmap");
    // The filter index counts entries of the joined list from 1, not formats, which is why the
    // second format starts at 3.
    EXPECT_EQ(emf.GetFilterIndex(), 1);
    EXPECT_EQ(bmp.GetFilterIndex(), 3);
    EXPECT_FALSE(bmp.OwnsFilterIndex(2));
    EXPECT_TRUE(bmp.OwnsFilterIndex(3));
    EXPECT_EQ(emf.GetDefaultExtension(), "emf");
    EXPECT_EQ(emf.GetOptionsForm(false), nullptr);  // asking made no form
    EXPECT_TRUE(emf.OwnsFilterIndex(1));
    EXPECT_EQ(emf.GetDefaultExtension(), "emf");
    EXPECT_FALSE(emf.OwnsFilterIndex(3));
    // Asking about an index the format owns also selects that entry: after 2 the extension is wmf
    // and the index is 2. The question about 3 is answered with no. The checks depend on each
    // other and must stay in this order.
    EXPECT_TRUE(emf.OwnsFilterIndex(2));
    EXPECT_EQ(emf.GetDefaultExtension(), "wmf");
    EXPECT_EQ(emf.GetFilterIndex(), 2);
    // The first entry is the enhanced kind again.
    EXPECT_TRUE(emf.OwnsFilterIndex(1));
    EXPECT_EQ(emf.GetDefaultExtension(), "emf");
    EXPECT_EQ(emf.GetFilterIndex(), 1);
    EXPECT_EQ(bmp.GetDefaultExtension(), "bmp");
}

TEST_F(PictureExport, AClassRegisteredTwiceIsListedOnceAndRemovedOnce)
{
    const int count = ExportFormatClasses()->Count();
    // A second registration must not add an entry, or the save dialog would offer bitmaps twice.
    AddExportFormatClass(TBMPExportFormat::StaticClass());
    EXPECT_EQ(ExportFormatClasses()->Count(), count);
    // One removal is enough, although the class was added twice.
    RemoveExportFormatClass(TBMPExportFormat::StaticClass());
    EXPECT_EQ(ExportFormatClasses()->IndexOf(TBMPExportFormat::StaticClass()), -1);
    // Puts the class back for the other tests. It returns to the end of the list, where it stood
    // before, so the filter indexes stay the same.
    AddExportFormatClass(TBMPExportFormat::StaticClass());
    EXPECT_EQ(ExportFormatClasses()->IndexOf(TBMPExportFormat::StaticClass()), count - 1);
}

TEST_F(PictureExport, TheCanvasLayerFindsPictureClassesByExtension)
{
    ASSERT_TRUE(GraphicForExtensionHook());
    struct Case {
        const char* extension;
        const TMetaClass* graphic;
    };
    // The lookup wants the dot and capital letters. Other spellings, and the plain metafile, give
    // null and not an error.
    for (const Case& c : {Case{".EMF", &TMetafile::StaticClass()}, Case{".BMP", &TBitmap::StaticClass()},
                          Case{".WMF", nullptr}, Case{".emf", nullptr}, Case{"EMF", nullptr}, Case{".PNG", nullptr}}) {
        // The hook hands over a new graphic, which the owned pointer frees at the end of each
        // round.
        TOwnedPtr<TGraphic> graphic(GraphicForExtensionHook()(c.extension));
        EXPECT_EQ(graphic ? &graphic->ClassType() : nullptr, c.graphic) << c.extension;
    }
}

TEST_F(PictureExport, WithoutAPanelNothingIsWritten)
{
    const fs::path path = TempFile("tv_export_nopanel", ".bmp");
    // Both formats are left without a panel on purpose. Each must refuse before it creates a file
    // or an options form.
    TBMPExportFormat bmp;
    TEMFExportFormat emf;
    for (TZebExportFormat* format : {static_cast<TZebExportFormat*>(&bmp), static_cast<TZebExportFormat*>(&emf)}) {
        try {
            format->WritePictureFile(path.string());
            // ADD_FAILURE lets the loop go on, so the second format is tried even if the first one
            // fails.
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), "Panel property is not set in Export format");
        }
        EXPECT_THROW(format->CopyPictureToClipboard(), Exception);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(format->GetOptionsForm(false), nullptr);
    }
}

TEST_F(PictureExport, SizesComeFromThePanelWhereWidthOrHeightIsZero)
{
    TBMPExportFormat format;
    format.SetPanel(chart);
    std::unique_ptr<TBitmap> full(format.MakeBitmap());
    // These are the panel's own sizes, since neither width nor height was set.
    EXPECT_EQ(full->Width(), 480);
    EXPECT_EQ(full->Height(), 300);
    TBMPExportFormat narrow;
    narrow.SetPanel(chart);
    // Only the width is given, so the height is still the panel's 300. The two are taken
    // separately: keeping the proportions would give a height of about 188.
    narrow.SetWidth(300);
    std::unique_ptr<TBitmap> bitmap(narrow.MakeBitmap());
    EXPECT_EQ(bitmap->Width(), 300);
    EXPECT_EQ(bitmap->Height(), 300);
    TEMFExportFormat metafileFormat;
    metafileFormat.SetPanel(chart);
    metafileFormat.SetWidth(300);
    TOwnedPtr<TMetafile> metafile(metafileFormat.MakeMetafile());
    EXPECT_EQ(metafile->Width(), 300);
    EXPECT_EQ(metafile->Height(), 300);
}

TEST_F(PictureExport, EveryScaleGivesABitmapOfWidthByHeight)
{
    // A scale of zero or less counts as 1, so the bounds stay at 240. With 0.5 they are 120 wide
    // and with 2 they are 480, yet the bitmap keeps the width and height that were set.
    for (float scale : {1.0f, 0.0f, -1.0f, 0.5f, 2.0f}) {
        TBMPExportFormat format;
        format.SetPanel(chart);
        format.SetScale(scale);
        format.SetWidth(240);
        format.SetHeight(150);
        const TRect bounds = format.GetScaledBounds();
        EXPECT_EQ(bounds.Right, scale > 0 ? std::lround(240 * scale) : 240) << scale;
        std::unique_ptr<TBitmap> bitmap(format.MakeBitmap());
        EXPECT_EQ(bitmap->Width(), 240) << scale;
        EXPECT_EQ(bitmap->Height(), 150) << scale;
    }
}

TEST_F(PictureExport, TheScaledBoundsRoundHalvesToEven)
{
    TBMPExportFormat format;
    format.SetWidth(5);
    format.SetHeight(3);
    format.SetScale(0.5f);
    // The width is the telling case: rounding halves up would make 3 of 2.5. The height of 1.5
    // becomes 2 either way.
    const TRect bounds = format.GetScaledBounds();
    EXPECT_EQ(bounds.Right, 2);   // 2.5
    EXPECT_EQ(bounds.Bottom, 2);  // 1.5
}

TEST_F(PictureExport, TheOptionsFormsComeFromTheirStoredDescriptions)
{
    TBMPExportFormat bmp;
    // Passing true creates the form if there is none, while false merely asks for an existing one.
    // The form must point back to the format that made it.
    auto* options = dynamic_cast<TBMPOptions*>(bmp.GetOptionsForm(true));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->ExportFormat(), &bmp);
    const char* colours[] = {"Default",        "2 (1 bit)",     "16 (4 bit)",   "256 (8 bit)",
                             "32768 (15 bit)", "65536 (16 bit)", "16M (24 bit)", "16M (32 bit)"};
    ASSERT_EQ(options->CBColors->Items()->Count(), 8);
    // The order matters as well as the texts, because the item index is the colour choice: index 3
    // stands for 8 bits and index 6 for 24.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(options->CBColors->Items()->Strings(i), colours[i]);
    EXPECT_EQ(options->CBColors->ItemIndex(), 0);
    EXPECT_EQ(options->CBMono->Caption(), "&Monochrome");
    EXPECT_EQ(options->EDpi->Text(), "0");
    EXPECT_EQ(options->UDDpi->Max(), 3000);
    EXPECT_EQ(options->Dpi(), 0);
    // Without the editor's filter dialog there is no button to open it.
    ASSERT_NE(options->BFilters, nullptr);
    EXPECT_FALSE(options->BFilters->Visible());
    options->CBMono->SetChecked(true);  // the click handler runs
    // Monochrome overrides the colour choice, so the list is disabled while the box is checked and
    // comes back when it is cleared.
    EXPECT_FALSE(options->CBColors->Enabled());
    options->CBMono->SetChecked(false);
    EXPECT_TRUE(options->CBColors->Enabled());

    TEMFExportFormat emf;
    auto* emfOptions = dynamic_cast<TEMFOptions*>(emf.GetOptionsForm(true));
    ASSERT_NE(emfOptions, nullptr);
    EXPECT_EQ(emfOptions->CBEnhanced->Caption(), "&Enhanced");
    EXPECT_TRUE(emf.IsEnhanced());
    // The choice is passed on to the open form: its check box changes, and the default extension
    // follows.
    emf.SetEnhanced(false);
    EXPECT_FALSE(emfOptions->CBEnhanced->Checked());
    EXPECT_EQ(emf.GetDefaultExtension(), "wmf");
}

TEST_F(PictureExport, ThePreviewsShowTheChart)
{
    TBMPExportFormat bmp;
    bmp.SetPanel(chart);
    auto* options = bmp.EnsureOptionsForm();
    // The handler is called directly, so the preview is drawn without showing a window.
    options->FormShow(options);
    ASSERT_NE(options->ImageFiltered1->Picture()->Graphic(), nullptr);
    EXPECT_EQ(options->ImageFiltered1->Picture()->Graphic()->Width(), 480);

    TEMFExportFormat emf;
    emf.SetPanel(chart);
    auto* emfOptions = dynamic_cast<TEMFOptions*>(emf.GetOptionsForm(true));
    emfOptions->FormShow(emfOptions);
    auto* shown = dynamic_cast<TMetafile*>(emfOptions->ImagePreview->Picture()->Graphic());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Enhanced());
    emf.SetEnhanced(false);  // the click refreshes the preview
    // The graphic is fetched again, since refreshing the preview may have replaced the object that
    // the old pointer meant.
    shown = dynamic_cast<TMetafile*>(emfOptions->ImagePreview->Picture()->Graphic());
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->Enhanced());
}

TEST_F(PictureExport, TheFormatsFiltersApplyToTheExportedBitmap)
{
    TBMPExportFormat plain, inverted;
    for (auto* format : {&plain, &inverted}) format->SetPanel(chart);
    // The two formats differ in this one filter, so a difference between the bitmaps comes from
    // it.
    inverted.Filters()->Add(TInvertFilter::StaticClass());
    std::unique_ptr<TBitmap> a(plain.MakeFilteredBitmap()), b(inverted.MakeFilteredBitmap());
    ASSERT_EQ(a->Width(), b->Width());
    for (auto [x, y] : {std::pair{5, 5}, std::pair{240, 150}}) {
        const auto p = static_cast<std::uint32_t>(a->Canvas()->Pixels(x, y));
        const auto q = static_cast<std::uint32_t>(b->Canvas()->Pixels(x, y));
        // Inverting flips all 24 colour bits, so the XOR of one pixel gives the other: F0F0F0
        // becomes 0F0F0F. One point lies near the corner and one in the middle, so a filter
        // applied to part of the picture is noticed.
        EXPECT_EQ(p ^ 0xFFFFFFu, q) << x << "," << y;
    }
}

TEST_F(PictureExport, AGivenOptionsFormServesOneCall)
{
    TBMPExportFormat format, other;
    format.SetPanel(chart);
    TBMPOptions* own = format.EnsureOptionsForm();
    // The form belongs to another format but is lent for a single call. Its choice of 256 colours
    // must shape that bitmap, while the format keeps its own form and uses it again for the next
    // call.
    TBMPOptions* given = other.EnsureOptionsForm();
    given->CBColors->SetItemIndex(3);
    std::unique_ptr<TBitmap> bitmap(format.MakeFilteredBitmap(given));
    EXPECT_EQ(bitmap->PixelFormat(), pf8bit);
    EXPECT_EQ(format.GetOptionsForm(false), own);
    std::unique_ptr<TBitmap> again(format.MakeFilteredBitmap());
    EXPECT_NE(again->PixelFormat(), pf8bit);
}

// PIL reads every colour choice with its size and a resolution of 300 dpi; "Default" is the
// screen's 32 bits; a monochrome picture is 1 bit whatever the colour choice.
TEST_F(PictureExport, BitmapsOfEveryColourChoiceOpenInPil)
{
    // A successful import prints nothing, so output of any kind means that PIL or Python cannot be
    // used.
    if (RunTool(Python() + " -c 'import PIL'") != "") GTEST_SKIP() << "no PIL";
    struct Case {
        int colours;
        bool mono;
        const char* mode;
        int bits;
    };
    // The number in front is the index in the colour list, and bits is the depth stored in the
    // file. The 15 bit choice is stored with 16 bits per pixel. The last case asks for 24 bits
    // together with monochrome and must give 1.
    const Case cases[] = {{0, false, "RGB", 32}, {1, false, "1", 1},   {2, false, "P", 4},   {3, false, "P", 8},
                          {4, false, "RGB", 16}, {5, false, "RGB", 16}, {6, false, "RGB", 24}, {7, false, "RGB", 32},
                          {6, true, "1", 1}};
    for (const Case& c : cases) {
        const fs::path path = TempFile("tv_export_colours_" + std::to_string(c.colours), ".bmp");
        TBMPExportFormat format;
        format.SetPanel(chart);
        TBMPOptions* options = format.EnsureOptionsForm();
        options->CBColors->SetItemIndex(c.colours);
        options->CBMono->SetChecked(c.mono);
        options->UDDpi->SetPosition(300);
        format.WritePictureFile(path.string());
        const std::string bytes = FileBytes(path);
        // The file header of 14 bytes and the info header of 40 must be there before single bytes
        // are read. Byte 28 holds the bits per pixel. Bytes 38 and 39 are the low part of the
        // pixels per metre, low byte first: 300 / 0.0254 is 11811, or 2E23 in hex, stored as 23
        // 2E.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]), c.bits) << c.colours;
        const std::string out = RunTool(Python() +
                                        " -c 'import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                                        "im.load(); print(im.mode, im.size[0], im.size[1], "
                                        "round(im.info[\"dpi\"][0]), round(im.info[\"dpi\"][1]))' " +
                                        path.string());
        EXPECT_EQ(out, std::string(c.mode) + " 480 300 300 300\n") << c.colours << (c.mono ? " mono" : "");
        // 300 dpi is 11811 pixels per metre in the header.
        EXPECT_EQ(static_cast<unsigned char>(bytes[38]) | static_cast<unsigned char>(bytes[39]) << 8, 11811);
        fs::remove(path);
    }
}

TEST_F(PictureExport, AFailedWriteLeavesTheExistingFile)
{
    const fs::path path = TempFile("tv_export_kept", ".bmp");
    { std::ofstream(path) << "earlier picture"; }
    // A filter that fails halfway through the export.
    class TFailingFilter : public TZebFilter {
    public:
        using TZebFilter::TZebFilter;
        // Raises while the picture is still being made, which is the moment when an existing file
        // could be lost.
        void Apply(TBitmap&, const TRect&) override { throw EInvalidOperation("filter failed"); }
    };
    TBMPExportFormat format;
    format.SetPanel(chart);
    // The working filter comes first, so the export has already done part of its work when the
    // next one fails.
    format.Filters()->Add(TInvertFilter::StaticClass());
    new TFailingFilter(format.Filters());  // the collection owns it
    EXPECT_THROW(format.WritePictureFile(path.string()), EInvalidOperation);
    EXPECT_EQ(FileBytes(path), "earlier picture");
    // Looks through the folder for other names that contain this file's name, which is how a
    // left-over temporary file would show.
    for (const auto& entry : fs::directory_iterator(path.parent_path()))  // no temporary file left
        EXPECT_FALSE(entry.path() != path && entry.path().filename().string().find(path.filename().string()) != String::npos)
            << entry.path();
    // Without the failing filter the same format must work again and replace the old file. A
    // bitmap file begins with BM.
    format.Filters()->Clear();
    format.WritePictureFile(path.string());
    EXPECT_EQ(FileBytes(path).substr(0, 2), "BM");
    fs::remove(path);
}

TEST_F(PictureExport, AFileInAMissingFolderIsReportedUnderItsName)
{
    TBMPExportFormat format;
    format.SetPanel(chart);
    // The temporary name is used as a folder that was not made, so creating the file in it has to
    // fail.
    const String path = (TempFile("tv_export_missing", "") / "chart.bmp").string();
    try {
        format.WritePictureFile(path);
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& error) {
        // The closing quote must follow the path directly. If the message named the temporary
        // file, .part would stand between them.
        EXPECT_NE(error.Message().find(path + "\""), String::npos) << error.Message();
        EXPECT_EQ(error.Message().find(".part"), String::npos) << error.Message();
    }
}

}  // namespace

namespace {

class MetafileExport : public PictureChart {
protected:
    // Writes the chart in the kind asked for and returns the path. The format goes out of scope
    // here but the file stays, so the caller has to remove it.
    fs::path Write(bool enhanced)
    {
        const fs::path path = TempFile(enhanced ? "tv_export_emf" : "tv_export_wmf", enhanced ? ".emf" : ".wmf");
        TEMFExportFormat format;
        format.SetPanel(chart);
        format.SetEnhanced(enhanced);
        format.WritePictureFile(path.string());
        return path;
    }
};

TEST_F(MetafileExport, AnEnhancedMetafileHoldsTheSeriesLinesAndLegendTexts)
{
    const fs::path emf = Write(true);
    // With -b the tool prints the type without the file name, so the name cannot satisfy the
    // search.
    EXPECT_NE(RunTool("file -b " + emf.string()).find("Windows Enhanced Metafile"), std::string::npos);
    if (!HaveProgram("emf2svg-conv")) GTEST_SKIP() << "no emf2svg-conv";
    const fs::path svg = TempFile("tv_export_chart_emf", ".svg");
    RunTool("emf2svg-conv -i " + emf.string() + " -o " + svg.string());
    const std::string text = FileBytes(svg);
    for (const char* expected : {"Axis X", "Axis Y", "Tilt"}) EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // The two series' lines in their colours.
    for (const char* stroke : {"stroke=\"#FF0000\"", "stroke=\"#008000\""})
        EXPECT_NE(text.find(stroke), std::string::npos) << stroke;
    // After a failed check the files stay, so that they can be looked at.
    if (!HasFailure()) fs::remove(svg), fs::remove(emf);
}

TEST_F(MetafileExport, AGivenOptionsFormChoosesTheKind)
{
    TEMFExportFormat format, other;
    format.SetPanel(chart);
    auto* options = dynamic_cast<TEMFOptions*>(other.GetOptionsForm(true));
    // Clearing the box on the borrowed form must decide the kind of file for this one call.
    options->CBEnhanced->SetChecked(false);
    const fs::path path = TempFile("tv_export_given", ".wmf");
    format.WritePictureFileWith(path.string(), options);
    TMetafile written;
    TFileStream stream(path.string(), fmOpenRead);
    // The kind is read back from the written file, not from the format, so the check covers what
    // really reached the disk.
    written.LoadFromStream(stream);
    EXPECT_FALSE(written.Enhanced());
    EXPECT_EQ(written.Width(), 480);
    EXPECT_TRUE(format.IsEnhanced());  // the format's own choice stays
    fs::remove(path);
}

TEST_F(MetafileExport, APlainMetafileOpensInTheWmfTools)
{
    const fs::path wmf = Write(false);
    EXPECT_NE(RunTool("file -b " + wmf.string()).find("Windows metafile"), std::string::npos);
    if (!HaveProgram("wmf2svg")) GTEST_SKIP() << "no wmf2svg";
    // libwmf looks for its own Type 1 fonts; the Liberation fonts stand in for them.
    const fs::path fontmap = TempFile("tv_export_fontmap", "");
    {
        // Each line of the map ties a PostScript font name to a Liberation font file, and the file
        // is needed just for the one call of wmf2svg.
        const std::string dir = "/usr/share/fonts/truetype/liberation2/";
        std::ofstream out(fontmap);
        for (auto [name, file] : {std::pair{"Helvetica", "LiberationSans-Regular"},
                                  std::pair{"Helvetica-Bold", "LiberationSans-Bold"},
                                  std::pair{"Times-Roman", "LiberationSerif-Regular"},
                                  std::pair{"Courier", "LiberationMono-Regular"}})
            out << "/" << name << " (" << dir << file << ".ttf) ;\n";
    }
    const std::string svg = RunTool("wmf2svg --wmf-gs-fontmap=" + fontmap.string() + " " + wmf.string());
    fs::remove(fontmap);
    // It writes one text element per character.
    std::string texts;
    // Each text starts behind a tab and a closing bracket and ends at the next "<". In "\t>A<" the
    // find gives 0, so the piece starts at 2 and is 3 - 0 - 2 = 1 character long. Joined together,
    // the single characters make words that can be searched.
    for (auto at = svg.find("\t>"); at != std::string::npos; at = svg.find("\t>", at + 2))
        texts += svg.substr(at + 2, svg.find('<', at) - at - 2);
    for (const char* expected : {"Axis X", "Axis Y", "Tilt"}) EXPECT_NE(texts.find(expected), std::string::npos) << expected;
    for (const char* stroke : {"stroke:red", "stroke:green"}) EXPECT_NE(svg.find(stroke), std::string::npos) << stroke;
    if (!HasFailure()) fs::remove(wmf);
}

// LibreOffice Draw renders both metafiles as the chart: the series' red and green lines on the
// panel's light grey.
TEST_F(MetafileExport, LibreOfficeDrawRendersBothMetafiles)
{
    if (!HaveProgram("soffice")) GTEST_SKIP() << "no soffice";
    if (RunTool(Python() + " -c 'import PIL'") != "") GTEST_SKIP() << "no PIL";
    // The two files have different names and extensions, so both can exist at once and be
    // converted in one call.
    const fs::path emf = Write(true), wmf = Write(false);
    const fs::path out = TempFile("tv_export_office", "");
    // A separate profile keeps the run apart from the user's settings and from an office that is
    // already open.
    const fs::path profile = TempFile("tv_export_office_profile", "");
    RunTool("soffice -env:UserInstallation=file://" + profile.string() + " --headless --convert-to png --outdir " +
            out.string() + " " + emf.string() + " " + wmf.string());
    for (const fs::path& source : {emf, wmf}) {
        const fs::path png = out / source.filename().replace_extension(".png");
        // The script prints three answers: more than 100 reddish pixels, more than 100 greenish
        // ones and more than 10000 of exactly 240, 240, 240. The colour ranges are wide because
        // the drawn lines may have blended edges, while the plain background must match exactly.
        const std::string counts = RunTool(
            Python() +
            " -c 'import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert(\"RGB\"); "
            "px = list(im.getdata()); "
            "print(sum(1 for p in px if p[0] > 200 and p[1] < 60 and p[2] < 60) > 100, "
            "sum(1 for p in px if p[1] > 100 and p[0] < 60 and p[2] < 60) > 100, "
            "sum(1 for p in px if p == (240, 240, 240)) > 10000)' " +
            png.string());
        EXPECT_EQ(counts, "True True True\n") << png;
    }
    // Passing an error code keeps a failed clean-up of the folders from throwing and failing the
    // test.
    std::error_code ignored;
    fs::remove_all(out, ignored);
    fs::remove_all(profile, ignored);
    fs::remove(emf);
    fs::remove(wmf);
}

class ClipboardPictures : public PictureChart {};

TEST_F(ClipboardPictures, ABitmapComesBackWithItsPixelsAndFormat)
{
    TBMPExportFormat format;
    format.SetPanel(chart);
    // Index 6 is 24 bits, so a pixel takes 3 bytes, and the row comparison below counts on that.
    format.EnsureOptionsForm()->CBColors->SetItemIndex(6);
    format.CopyPictureToClipboard();
    ASSERT_TRUE(Clipboard()->HasBitmap());
    EXPECT_FALSE(Clipboard()->HasMetafile());
    TBitmap pasted;
    ASSERT_TRUE(Clipboard()->GetBitmap(pasted));
    // The expected picture is drawn afresh from the same chart and options, so drawing twice must
    // give the same bytes.
    std::unique_ptr<TBitmap> expected(format.MakeFilteredBitmap());
    EXPECT_EQ(pasted.PixelFormat(), pf24bit);
    ASSERT_EQ(pasted.Width(), 480);
    ASSERT_EQ(pasted.Height(), 300);
    // Every seventh row is compared, over 480 * 3 = 1440 bytes. ASSERT stops at the first row that
    // differs.
    for (int y = 0; y < 300; y += 7)
        ASSERT_EQ(std::memcmp(pasted.ScanLine(y), expected->ScanLine(y), 480 * 3), 0) << y;
    // The clipboard holds a bitmap alone, so asking for a metafile must answer false.
    TMetafile none;
    EXPECT_FALSE(Clipboard()->GetMetafile(none));
}

TEST_F(ClipboardPictures, AMetafileComesBackInItsKindWithAPictureBeside)
{
    // The second round copies over the first, so it also shows that the new kind replaces the old
    // one.
    for (bool enhanced : {true, false}) {
        TEMFExportFormat format;
        format.SetPanel(chart);
        format.SetEnhanced(enhanced);
        format.CopyPictureToClipboard();
        ASSERT_TRUE(Clipboard()->HasMetafile());
        TMetafile pasted;
        ASSERT_TRUE(Clipboard()->GetMetafile(pasted));
        EXPECT_EQ(pasted.Enhanced(), enhanced);
        EXPECT_EQ(pasted.Width(), 480);
        EXPECT_EQ(pasted.Height(), 300);
        // Programs that paste no metafiles get the picture.
        TBitmap rendition;
        ASSERT_TRUE(Clipboard()->GetBitmap(rendition));
        EXPECT_EQ(rendition.Width(), 480);
        EXPECT_EQ(rendition.Height(), 300);
        EXPECT_EQ(rendition.Canvas()->Pixels(2, 150), static_cast<TColor>(0xF0F0F0));  // the panel's face
    }
    // Putting text on the clipboard must drop both pictures, or a later paste would still find
    // them.
    Clipboard()->SetAsText("text");
    EXPECT_FALSE(Clipboard()->HasMetafile());
    EXPECT_FALSE(Clipboard()->HasBitmap());
}

}  // namespace
