// The dialogs the "Grid 3D" and colour grid pages open, answered as a user would: the gradient
// gallery of the range and of a new palette, the palette file dialogs and the picture file dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "chart/editor/GradientEditor.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/GridSeriesEditors.h"
#include "chart/editor/pages/series/SurfaceSeriesEditor.h"
#include "chart/series_ext/grid3d/ColorGridSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"
#include "tests/support/Python.h"
#include "tests/support/TempName.h"

namespace {

// Answers the next file dialogs of kind with fileName (empty: cancels them); the titles of the
// file dialogs asked and the texts of the message boxes shown (errors a click raised) are kept.
class FileAnswer {
public:
    // Installs a handler that holds a pointer to this object and remembers the one in force
    // before, which the destructor puts back.
    FileAnswer()
    {
        old_ = SetDialogHandler([this](const TDialogRequest& r) {
            // Message boxes are answered with OK whatever Answer set, so an error raised by a
            // click cannot hold up the test; its text is kept to be checked.
            if (r.Kind == dkMessageBox || r.Kind == dkMessageDlg) {
                shown.push_back(r.Text);
                return IDOK;
            }
            // Noted before the kind is compared, so a dialog that gets cancelled, or one of the
            // wrong kind, is listed as well.
            asked.push_back(r.Caption);
            if (r.Kind != kind || fileName.empty()) return IDCANCEL;
            *r.Value = fileName;
            return IDOK;
        });
    }
    // Objects that overlap in time have to go in the reverse order of their making, or an older
    // handler would be put back too early.
    ~FileAnswer() { SetDialogHandler(old_); }
    // No copies: the handler would go on pointing at the first object, and both would put the old
    // handler back.
    FileAnswer(const FileAnswer&) = delete;
    FileAnswer& operator=(const FileAnswer&) = delete;
    // The answer holds until the next call, so several dialogs in a row can get the same file.
    void Answer(TDialogKind k, const String& name)
    {
        kind = k;
        fileName = name;
    }

    TDialogKind kind = dkOpenDialog;
    String fileName;
    std::vector<String> asked;
    std::vector<String> shown;

private:
    TDialogHandler old_;
};

struct TempFile {
    explicit TempFile(const char* stem, const char* ext) : name(testsupport::UniqueTempPath(stem, ext).string()) {}
    // The result is ignored, because a test may end before the file was ever made.
    ~TempFile() { std::remove(name.c_str()); }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a dialog's code opens the file.
    void Write(const char* text) const { std::ofstream(name) << text; }
    String name;
};

class Grid3DDialogs : public Grid3DSurfacePage {
protected:
    struct Range {
        TColor start, mid, end;
        // Lets the range before and after a dialog be compared as one value.
        bool operator==(const Range&) const = default;
    };
    Range RangeOf() const { return {surface->StartColor(), surface->MidColor(), surface->EndColor()}; }
    // A copy of the palette as plain pairs, so it can be kept while the series changes and
    // compared with ==, which is exact for the values too.
    std::vector<std::pair<TColor, double>> Entries() const
    {
        std::vector<std::pair<TColor, double>> entries;
        for (const TGridPalette& e : surface->Palette()) entries.emplace_back(e.Color, e.UpToValue);
        return entries;
    }
};

TEST_F(Grid3DDialogs, TheGalleryGivesTheRangeTheChosenGradientAndCancelLeavesIt)
{
    ShowTab(*page->PageControl1, page->TabRange);
    const Range before = RangeOf();
    // Cancel comes first: the range then still equals before when the second round starts.
    for (const int answer : {mrCancel, mrOk}) {
        Range chosen{};
        // Counts the runs of the handler. Without it, a dialog that did not open would skip the
        // checks inside unnoticed.
        int shown = 0;
        OnNextModal<TZebGradientEditor> modal([&](TZebGradientEditor& d) {
            ++shown;
            // Only the gallery is offered, and it shows its gradients.
            EXPECT_EQ(d.PageControl1->ActivePage(), d.TabGallery);
            for (int i = 0; i < d.PageControl1->PageCount(); ++i)
                EXPECT_EQ(d.PageControl1->Pages(i)->TabVisible(), d.PageControl1->Pages(i) == d.TabGallery)
                    << d.PageControl1->Pages(i)->Caption();
            EXPECT_NE(d.Gallery, nullptr);
            // An ASSERT returns without a value and cannot be used in a lambda that returns a
            // result, so the null case leaves by hand.
            if (!d.Gallery) return mrCancel;
            EXPECT_EQ(d.Gallery->Count(), TZebGradientEditor::PresetCount);
            if (answer == mrOk) {
                EXPECT_TRUE(testkit::RenderToPng(d, ::testing::TempDir() + "grid3d-gallery.png"));
            }
            d.Gallery->Choose(7);
            chosen = {d.Gradient()->StartColor(), d.Gradient()->MidColor(), d.Gradient()->EndColor()};
            // The chosen gradient has to differ from the old range, or the cancel round could not
            // tell a kept range from a written one.
            EXPECT_NE(chosen, before);
            // The user closes it with its own buttons.
            TButton* button = answer == mrOk ? d.BOk : d.BCancel;
            EXPECT_TRUE(button->Showing());
            testkit::Click(*button);
            return d.ModalResult();
        });
        testkit::Click(*page->Button2);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(RangeOf(), answer == mrOk ? chosen : before) << answer;
    }
    // The track bar shows the top byte of the start colour. The cast to unsigned keeps the shift
    // free of the sign: 0x80FF0000 gives 128, where a signed shift would give -128.
    EXPECT_EQ(page->TBStart->Position(), static_cast<int>(static_cast<std::uint32_t>(surface->StartColor()) >> 24));
}

TEST_F(Grid3DDialogs, NewPaletteOffersTheColoursAndRecoloursTheEntries)
{
    Choose(*page->CBPalStyle, "Pale");
    ShowPalette();
    const auto before = Entries();
    for (const int answer : {mrCancel, mrOk}) {
        OnNextModal<TZebGradientEditor> modal([&](TZebGradientEditor& d) {
            EXPECT_TRUE(d.TabColors->TabVisible());
            // The dialog starts from this fixed gradient and not from the colours of the "Pale"
            // palette in use.
            EXPECT_EQ(d.Gradient()->StartColor(), clRed);
            EXPECT_EQ(d.Gradient()->MidColor(), static_cast<TColor>(65535));
            EXPECT_EQ(d.Gradient()->EndColor(), static_cast<TColor>(32768));
            // One end is changed, so the entries can be told from those the starting gradient
            // would give.
            d.Gradient()->SetEndColor(clBlue);
            EXPECT_TRUE(testkit::RenderToPng(d, ::testing::TempDir() + "grid3d-new-palette.png"));
            testkit::Click(*(answer == mrOk ? d.BOk : d.BCancel));
            return d.ModalResult();
        });
        testkit::Click(*page->SBNew);
        // Cancelling must keep the style as well as the entries; a switch to the custom style
        // alone would already be a change.
        if (answer == mrCancel) {
            EXPECT_EQ(Entries(), before);
            EXPECT_EQ(surface->PaletteStyle(), psPale);
        }
    }
    EXPECT_EQ(surface->PaletteStyle(), psCustom);
    EXPECT_EQ(page->CBPalStyle->Text(), "Custom");
    ASSERT_EQ(Entries().size(), before.size());
    // The entries run against the gradient: the first takes its end colour, now blue, and the last
    // its start colour, red. Their number stays the same.
    EXPECT_EQ(Entries().front().first, clBlue);
    EXPECT_EQ(Entries().back().first, clRed);
}

TEST_F(Grid3DDialogs, APaletteSavedThroughTheDialogLoadsBack)
{
    Choose(*page->CBPalStyle, "Rainbow");
    ShowPalette();
    page->UDPalette->SetPosition(7);
    const auto saved = Entries();
    ASSERT_EQ(saved.size(), 7u);
    TempFile file("palette", ".txt");
    FileAnswer dialogs;

    dialogs.Answer(dkSaveDialog, file.name);
    testkit::Click(*page->SBSave);
    ASSERT_EQ(dialogs.asked, std::vector<String>{"Save color palette"});
    // Moves away from the saved palette, so that the load below has something to bring back.
    Choose(*page->CBPalStyle, "Gray scale");
    ASSERT_NE(Entries(), saved);

    dialogs.Answer(dkOpenDialog, String());  // cancelled: nothing changes
    testkit::Click(*page->SBLoad);
    EXPECT_EQ(surface->PaletteStyle(), psGrayScale);

    dialogs.Answer(dkOpenDialog, file.name);
    testkit::Click(*page->SBLoad);
    EXPECT_EQ(dialogs.asked.back(), "Load color palette");
    EXPECT_EQ(surface->PaletteStyle(), psCustom);
    EXPECT_EQ(page->CBPalStyle->Text(), "Custom");
    ASSERT_EQ(Entries().size(), saved.size());
    // Colours must match exactly, values to half a unit of the last decimal written: 1.2344 saved
    // as 1.234 is 0.0004 off and passes.
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(Entries()[i].first, saved[i].first) << i;
        // The file holds the values as the series formats them: three decimals.
        EXPECT_NEAR(Entries()[i].second, saved[i].second, 5e-4) << i;
    }
    // The page's own copy of the palette has to follow a load too, not just the series.
    EXPECT_EQ(page->PaletteMirror()->Count(), 7);

    // Values of thousands and more come back as well.
    TempFile large("palette_large", ".txt");
    large.Write("255 -2500\n65535 1500.25\n32768 1234567\n");
    dialogs.Answer(dkOpenDialog, large.name);
    testkit::Click(*page->SBLoad);
    const auto loaded = Entries();
    ASSERT_EQ(loaded.size(), 3u);
    // Writes over the first palette file, then switches the style and loads it again, so the
    // values pass through the series' own formatting once.
    dialogs.Answer(dkSaveDialog, file.name);
    testkit::Click(*page->SBSave);
    Choose(*page->CBPalStyle, "Pale");
    dialogs.Answer(dkOpenDialog, file.name);
    testkit::Click(*page->SBLoad);
    EXPECT_EQ(dialogs.shown, std::vector<String>{});
    // Exact equality holds here, as these values have no more than two decimals and lose nothing
    // in the file.
    EXPECT_EQ(Entries(), loaded);
}

// A palette file another program wrote (CRLF lines, a comment, padding) loads; the file the page
// saves reads back equal in that program.
TEST_F(Grid3DDialogs, APaletteFileOfAnotherProgramLoadsAndWhatIsSavedReadsBackThere)
{
    Choose(*page->CBPalStyle, "Pale");
    ShowPalette();
    TempFile in("palette_py", ".txt"), out("palette_saved", ".txt");
    const std::string python = "/usr/bin/python3";
    const std::string wrote = testsupport::RunPython(
        python,
        "import sys\n"
        "rows = [(255, -2.5), (65535, 0.75), (32768, 12), (16711680, 1500.25)]\n"
        "with open(sys.argv[1], 'w', newline='') as f:\n"
        "    f.write('// Color Up to Value\\r\\n')\n"
        "    for c, v in rows:\n"
        "        f.write('  %d   %s \\r\\n' % (c, v))\n"
        "print('ok')\n",
        {in.name});
    // Anything but the script's "ok" means the input file cannot be relied on, so the test is
    // skipped and does not fail.
    if (wrote != "ok\n") GTEST_SKIP() << "no python3";
    FileAnswer dialogs;
    dialogs.Answer(dkOpenDialog, in.name);
    testkit::Click(*page->SBLoad);
    EXPECT_EQ(dialogs.shown, std::vector<String>{});
    // The fractions .5, .75 and .25 are exact in binary, so the entries can be compared with ==
    // after being read from text.
    const std::vector<std::pair<TColor, double>> expected = {{static_cast<TColor>(255), -2.5},
                                                             {static_cast<TColor>(65535), 0.75},
                                                             {static_cast<TColor>(32768), 12},
                                                             {static_cast<TColor>(16711680), 1500.25}};
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(surface->PaletteStyle(), psCustom);
    EXPECT_EQ(page->PaletteMirror()->Count(), 4);

    dialogs.Answer(dkSaveDialog, out.name);
    testkit::Click(*page->SBSave);
    // The reader cuts each line at its first space and drops commas from the value, so 1,500.25
    // and 1500.25 both read as 1500.25. The colour must stand first as a plain whole number.
    const std::string read = testsupport::RunPython(python,
                                                    "import sys\n"
                                                    "for line in open(sys.argv[1]):\n"
                                                    "    line = line.strip()\n"
                                                    "    if not line or line.startswith('//'): continue\n"
                                                    "    c, v = line.split(' ', 1)\n"
                                                    "    print(int(c), float(v.strip().replace(',', '')))\n",
                                                    {out.name});
    EXPECT_EQ(read, "255 -2.5\n65535 0.75\n32768 12.0\n16711680 1500.25\n");
}

TEST_F(Grid3DDialogs, ABadPaletteFileIsReportedAndChangesNothing)
{
    Choose(*page->CBPalStyle, "Strong");
    ShowPalette();
    const auto before = Entries();
    struct Row {
        const char* what;
        const char* text;
    };
    // Three ways to yield no entry: colours that are words, a comment followed by a line without
    // numbers, and a file of no length.
    for (const Row& row : {Row{"not numbers", "red 10\ngreen 20\n"}, Row{"no entries", "// Color Up to value\nwords\n"},
                           Row{"empty", ""}}) {
        TempFile file("bad_palette", ".txt");
        file.Write(row.text);
        // Made anew for each row, so the count of messages below starts from zero.
        FileAnswer dialogs;
        dialogs.Answer(dkOpenDialog, file.name);
        testkit::Click(*page->SBLoad);
        // One message, no more. The assert also guards the access to shown[0] in the next check.
        ASSERT_EQ(dialogs.shown.size(), 1u) << row.what;
        EXPECT_NE(dialogs.shown[0].find(file.name), String::npos) << row.what << ": " << dialogs.shown[0];
        // The old palette must still be there in the series, in the style box and in the page's
        // copy, so a failed load may not clear anything first.
        EXPECT_EQ(Entries(), before) << row.what;
        EXPECT_EQ(surface->PaletteStyle(), psStrong) << row.what;
        EXPECT_EQ(page->CBPalStyle->Text(), "Strong") << row.what;
        EXPECT_EQ(page->PaletteMirror()->Count(), static_cast<int>(before.size())) << row.what;
    }
}

// A 24-bit picture of width x height in a file.
void WritePicture(const String& fileName, int width, int height)
{
    TBitmap bitmap(width, height, pf24bit);
    // In the 6 x 4 picture x * 40 reaches 200 and stays in the low byte, while y * 0x2000 reaches
    // 0x6000 in the next one, so its 24 pixels have 24 different colours.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.Canvas()->SetPixels(x, y, static_cast<TColor>(x * 40 + y * 0x2000));
    bitmap.SaveToFile(fileName);
}

// Loads a width x height picture through the button, then a file that is no picture: the second
// is reported by its name and leaves the series as the first left it.
template <class TSeries>
void LoadAPictureThenABadOne(TControl& button, TSeries& series, const char* name, int width, int height,
                             const std::function<void()>& checkLoaded)
{
    // A name of its own for the bad file, so that the search in the message cannot be met by the
    // good picture's name.
    const std::string badName = std::string(name) + "_bad";
    TempFile picture(name, ".bmp"), bad(badName.c_str(), ".bmp");
    WritePicture(picture.name, width, height);
    bad.Write("not a picture");
    FileAnswer dialogs;

    dialogs.Answer(dkOpenDialog, picture.name);
    testkit::Click(button);
    // One point per pixel: 6 x 4 gives 24.
    EXPECT_EQ(series.Count(), width * height);
    // Runs between the two loads, while the page shows the good picture.
    checkLoaded();

    // Taken after the good load, so the comparison below is with the picture's grid and not with
    // the samples the series began with.
    const String stored = ComponentToText(&series);
    dialogs.Answer(dkOpenDialog, bad.name);
    testkit::Click(button);
    // The count covers both clicks, so it shows as well that the good picture loaded without a
    // message.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].find(bad.name), String::npos) << dialogs.shown[0];
    EXPECT_EQ(ComponentToText(&series), stored);
    EXPECT_EQ(series.Count(), width * height);
}

TEST_F(Grid3DDialogs, APictureRefillsTheGridAndABadOneChangesNothing)
{
    ShowTab(*page->PageControl2, page->TabGrid);
    LoadAPictureThenABadOne(*page->BLoad, *surface, "grid", 6, 4, [&] {
        EXPECT_EQ(page->UDXGrid->Position(), surface->NumXValues());
        EXPECT_EQ(page->UDZGrid->Position(), surface->NumZValues());
        // The product holds whichever way round the picture's width and height are laid on the
        // grid's two axes.
        EXPECT_EQ(surface->NumXValues() * surface->NumZValues(), 24);
    });
}

// Before, a picture wider than 4096 pixels emptied the series and then raised. A picture of more
// pixels than a grid holds is refused, saying why, and the series stays as it was; a wide one
// within the cells loads.
TEST_F(Grid3DDialogs, APictureBeyondTheGridsCellsChangesNothing)
{
    ShowTab(*page->PageControl2, page->TabGrid);
    TempFile huge("grid_huge", ".bmp"), wide("grid_wide", ".bmp");
    // 2049 x 2048 is 4196352 pixels, one column more than a square of 2048. The bitmap is saved as
    // created, since the size alone decides.
    TBitmap(2049, 2048, pf24bit).SaveToFile(huge.name);
    // Wider than 4096, yet just 4097 x 2 = 8194 cells, so width by itself must not be a reason to
    // refuse it.
    WritePicture(wide.name, 4097, 2);
    const String stored = ComponentToText(surface);
    FileAnswer dialogs;
    dialogs.Answer(dkOpenDialog, huge.name);
    testkit::Click(*page->BLoad);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The message has to give the picture's size and speak of a limit; the limit's own figure is
    // left out of the check.
    EXPECT_NE(dialogs.shown[0].find("2049 x 2048 cells exceed the limit of"), String::npos) << dialogs.shown[0];
    EXPECT_EQ(ComponentToText(surface), stored);
    EXPECT_EQ(surface->Count(), 100);

    dialogs.Answer(dkOpenDialog, wide.name);
    testkit::Click(*page->BLoad);
    // Still the one message from the huge picture: the wide one raised none.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(surface->Count(), 4097 * 2);
}

TEST_F(Grid3DDialogs, TheColourGridLoadsAPictureAndABadOneChangesNothing)
{
    auto& grid = AddSampled<TColorGridSeries>();
    auto* colorPage = Open<TColorGridEditor>(grid);
    ASSERT_NE(colorPage, nullptr);
    // The same two loads as for the surface, but through the colour grid page's own button. The
    // grid page it embeds must then offer Remove.
    LoadAPictureThenABadOne(*colorPage->Button2, grid, "colorgrid", 5, 3, [&] {
        ASSERT_NE(colorPage->GridPage(), nullptr);
        EXPECT_TRUE(colorPage->GridPage()->BRemove->Enabled());
    });
}

}  // namespace
