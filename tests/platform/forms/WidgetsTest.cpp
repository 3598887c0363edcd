// Page controls, list boxes, radio groups, splitters and file dialogs: read from a stored
// description, driven as a user drives them, and answered by the dialog handler.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/classes/Published.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/Canvas.h"
#include "platform/forms/TestKit.h"
#include "tests/support/FormSupport.h"

// Checks page controls, list boxes, radio groups, combo boxes, splitters and file dialogs that are
// loaded from one form description. The form's handlers append each event to a log and record what
// an owner-drawn combo box asks to have painted, so tests can tell user actions from changes made
// in code. Tests drive the controls with simulated mouse and key input. The file dialog tests add
// a dialog handler that returns prepared answers and keeps every request it receives, and put the
// former handler back afterwards.
class TWidgetsForm : public TForm {
    TV_CLASS(TWidgetsForm, TForm)
public:
    explicit TWidgetsForm(TComponent* owner) : TForm(owner) {}
    std::vector<String> log;
    void PagesChange(TObject* s) { log.push_back("change " + static_cast<TPageControl*>(s)->ActivePage()->Name()); }
    void PagesChanging(TObject*, bool& allow)
    {
        log.push_back("changing");
        // The answer comes from a flag that a test can clear to refuse the next change; the
        // question is logged either way.
        allow = allowChange;
    }
    void GroupClick(TObject* s) { log.push_back("group " + std::to_string(static_cast<TRadioGroup*>(s)->ItemIndex())); }
    void ListClick(TObject* s) { log.push_back("list " + std::to_string(static_cast<TListBox*>(s)->ItemIndex())); }
    void ListDblClick(TObject*) { log.push_back("dblclick"); }
    // Paints each row in its own colour, so a picture shows which row was drawn where.
    void SwatchDrawItem(TWinControl* control, int index, TRect rect, TOwnerDrawState state)
    {
        auto* combo = static_cast<TComboBox*>(control);
        // Notes both the row and whether it was painted in the closed box or in the list, since
        // the same handler serves both.
        drawn.push_back({index, state.ComboBoxEdit});
        // The remainder keeps the colour index within the three swatches for any row number: row 1
        // is lime, and a row 4 would be lime as well.
        combo->Canvas()->Brush()->SetColor(swatches[index % 3]);
        combo->Canvas()->FillRect(rect);
    }
    struct Drawn {
        int index;
        // True when the row was painted as the face of the closed box, false when it was painted
        // as a row of the list.
        bool face;
    };
    static constexpr TColor swatches[3] = {clRed, clLime, clBlue};
    std::vector<Drawn> drawn;
    bool allowChange = true;
};

TV_PUBLISHED(TWidgetsForm)
{
    // Each string has to match a handler name in the stored description, where events are written
    // as text.
    Method("PagesChange", &TWidgetsForm::PagesChange);
    Method("PagesChanging", &TWidgetsForm::PagesChanging);
    Method("GroupClick", &TWidgetsForm::GroupClick);
    Method("ListClick", &TWidgetsForm::ListClick);
    Method("ListDblClick", &TWidgetsForm::ListDblClick);
    Method("SwatchDrawItem", &TWidgetsForm::SwatchDrawItem);
}

namespace {

using testsupport::Find;

// Several values come before what they refer to: ActivePage is read before its pages, and
// ItemIndex before the items. Loading has to keep them until the rest has been read, which the
// tests below check.
const char* const widgetsForm = R"(object WidgetsForm: TWidgetsForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Caption = 'Widgets'
  object Pages: TPageControl
    Left = 0
    Top = 0
    Width = 392
    Height = 200
    ActivePage = Second
    Align = alTop
    HotTrack = True
    OnChange = PagesChange
    OnChanging = PagesChanging
    object First: TTabSheet
      Caption = '&First'
      object List: TListBox
        Left = 4
        Top = 4
        Width = 120
        Height = 100
        Items.Strings = (
          'pear'
          'apple'
          'fig')
        Sorted = True
        OnClick = ListClick
        OnDblClick = ListDblClick
      end
    end
    object Second: TTabSheet
      Caption = 'Second'
      object Inner: TPageControl
        Left = 0
        Top = 0
        Width = 300
        Height = 150
        ActivePage = InnerB
        object InnerA: TTabSheet
          Caption = 'A'
        end
        object InnerB: TTabSheet
          Caption = 'B'
          object Group: TRadioGroup
            Left = 4
            Top = 4
            Width = 200
            Height = 80
            Caption = 'Format:'
            Columns = 2
            ItemIndex = 1
            Items.Strings = (
              'Text'
              'XML'
              'HTML'
              'Excel'
              'JSON')
            OnClick = GroupClick
          end
        end
      end
    end
    object Third: TTabSheet
      Caption = 'Third'
      TabVisible = False
    end
  end
  object Left: TPanel
    Left = 0
    Top = 200
    Width = 100
    Height = 73
    Align = alLeft
  end
  object Splitter1: TSplitter
    Left = 100
    Top = 200
    Width = 3
    Height = 73
    MinSize = 40
  end
  object Rest: TPanel
    Left = 103
    Top = 200
    Width = 289
    Height = 73
    Align = alClient
  end
  object Scale: TComboBox
    Left = 300
    Top = 210
    Width = 60
    Height = 21
    Style = csDropDownList
    ItemIndex = 2
    Items.Strings = (
      '0.25'
      '0.5'
      '1')
  end
  object Swatch: TComboBox
    Left = 200
    Top = 240
    Width = 100
    Height = 22
    Style = csOwnerDrawFixed
    ItemHeight = 16
    ItemIndex = 1
    Items.Strings = (
      'Solid'
      'Dash'
      'Dot')
    OnDrawItem = SwatchDrawItem
  end
  object SaveDialog1: TSaveDialog
    DefaultExt = 'txt'
    Filter = 'Text|*.txt|Comma|*.csv|Anything|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Title = 'Save as'
  end
  object OpenDialog1: TOpenDialog
    Filter = 'Text|*.txt'
    Options = [ofHideReadOnly, ofFileMustExist, ofEnableSizing]
  end
end
)";

struct Widgets : ::testing::Test {
    // Declared before the reference to the page control, which is looked up in this form as the
    // members initialise.
    TOwnedPtr<TWidgetsForm> form = testsupport::LoadForm<TWidgetsForm>(widgetsForm);
    TPageControl& pages = Find<TPageControl>(*form, "Pages");
    void SetUp() override { form->Show(); }
};

TEST_F(Widgets, AComboBoxChoiceStoredBeforeItsItemsIsKept)
{
    auto& scale = Find<TComboBox>(*form, "Scale");
    EXPECT_EQ(scale.ItemIndex(), 2);
    // The text "1" is the third item, at index 2; it is not an index itself.
    EXPECT_EQ(scale.Text(), "1");
}

TEST_F(Widgets, AnOwnerDrawnComboPaintsItsFaceThroughTheHandlerAndPicksFromItsListOnly)
{
    auto& swatch = Find<TComboBox>(*form, "Swatch");
    // Halfway down the box, and 8 pixels in from the left where it is used, the sample falls on
    // the painted face.
    const int y = swatch.Height() / 2;
    struct Case {
        int itemIndex;
        TColor face;  // clNone: no row painted
    };
    for (Case c : {Case{1, clLime}, Case{2, clBlue}, Case{-1, clNone}}) {
        SCOPED_TRACE(c.itemIndex);
        swatch.SetItemIndex(c.itemIndex);
        // Cleared right before the pixel is read, because reading it paints the box and fills the
        // record again.
        form->drawn.clear();
        TColor shown = testkit::PixelAt(swatch, 8, y);
        if (c.itemIndex < 0) {
            // With no choice there is no row to paint, so the handler must not be called and none
            // of its colours may appear.
            EXPECT_TRUE(form->drawn.empty());
            for (TColor s : TWidgetsForm::swatches) EXPECT_NE(shown, s);
            continue;
        }
        EXPECT_EQ(shown, c.face);
        // The next lines read the last entry, so an empty record has to end the test here.
        ASSERT_FALSE(form->drawn.empty());
        EXPECT_EQ(form->drawn.back().index, c.itemIndex);
        EXPECT_TRUE(form->drawn.back().face);
    }
    // Typing does not edit the text of an owner-drawn box; the arrow keys pick rows.
    swatch.SetItemIndex(0);
    testkit::TypeText(swatch, "zz");
    EXPECT_EQ(swatch.Text(), "Solid");
    // From row 0 the key moves to row 1, and the pixel check below shows that the face was
    // repainted in that row's colour.
    testkit::KeyPress(swatch, VK_DOWN);
    EXPECT_EQ(swatch.ItemIndex(), 1);
    EXPECT_EQ(testkit::PixelAt(swatch, 8, y), clLime);
}

// ---- page control ------------------------------------------------------------------------------

TEST_F(Widgets, PagesComeFromTheDescriptionWithTheStoredActivePageAndHiddenTabs)
{
    ASSERT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(pages.ActivePage()->Name(), "Second");
    // A page whose tab is hidden keeps its place among the pages but has no place in the tab row,
    // hence -1 and an empty rectangle.
    EXPECT_EQ(pages.Pages(2)->TabIndex(), -1);
    EXPECT_TRUE(IsRectEmpty(pages.TabRect(2)));
    // Only the active page shows; the nested control shows its own active page inside it.
    EXPECT_FALSE(Find<TTabSheet>(*form, "First").Visible());
    // Showing also depends on the parents, so this holds only because the Second page around the
    // nested control is active too.
    EXPECT_TRUE(Find<TTabSheet>(*form, "InnerB").Showing());
    EXPECT_FALSE(Find<TTabSheet>(*form, "InnerA").Visible());
    // Pages fill the area below the tabs.
    TRect display = pages.DisplayRect();
    EXPECT_EQ(pages.ActivePage()->BoundsRect(), display);
    // A rectangle's Bottom lies one past its last row, so the pages may start exactly there;
    // subtracting 1 lets that case pass.
    EXPECT_GT(display.Top, pages.TabRect(0).Bottom - 1);
}

TEST_F(Widgets, PickingATabAsksAndReportsButSettingOneInCodeDoesNot)
{
    // Moves away from the stored page first, so that the click on Second is a real change, and
    // shows that doing so in code logs nothing.
    pages.SetActivePageIndex(0);
    EXPECT_TRUE(form->log.empty());
    TRect tab = pages.TabRect(1);
    testkit::Click(pages, tab.Left + 5, tab.Top + 5);
    EXPECT_EQ(form->log, (std::vector<String>{"changing", "change Second"}));
    form->allowChange = false;
    form->log.clear();
    tab = pages.TabRect(0);
    testkit::Click(pages, tab.Left + 5, tab.Top + 5);
    // The refused click logs the question only; there is no "change" entry and Second stays
    // active.
    EXPECT_EQ(form->log, (std::vector<String>{"changing"}));
    EXPECT_EQ(pages.ActivePage()->Name(), "Second");
    // The hidden tab's page is not offered by a click anywhere in the tab row.
    EXPECT_EQ(pages.IndexOfTabAt(pages.TabRect(1).Right + 20, tab.Top + 5), -1);
}

TEST_F(Widgets, HidingTheActiveTabMovesToTheNextVisibleOneAndShowingATabBringsItBack)
{
    auto& third = Find<TTabSheet>(*form, "Third");
    // Second is the active page here, so hiding its tab forces a new choice.
    pages.Pages(1)->SetTabVisible(false);
    EXPECT_EQ(pages.ActivePage()->Name(), "First");  // wraps past the hidden third page
    third.SetTabVisible(true);
    // TabIndex counts visible tabs only: First is 0, Second is hidden, so Third is 1 although its
    // page index is 2.
    EXPECT_EQ(third.TabIndex(), 1);
    pages.SetActivePage(&third);
    EXPECT_TRUE(third.Visible());
    EXPECT_FALSE(pages.Pages(0)->Visible());
}

TEST_F(Widgets, HotTrackFollowsTheMouseOverTheTabs)
{
    TRect tab = pages.TabRect(0);
    testkit::MouseMove(pages, tab.Left + 3, tab.Top + 3);
    EXPECT_EQ(pages.HotTab(), 0);
    // This point is 5 pixels above the bottom of the control, well below the tabs, so no tab is
    // hot any more.
    testkit::MouseMove(pages, 5, pages.Height() - 5);
    EXPECT_EQ(pages.HotTab(), -1);
}

// ---- list box ----------------------------------------------------------------------------------

TEST_F(Widgets, ListBoxSortsWithObjectsAndReportsUserChoicesOnly)
{
    // The list sits on First while the description opens on Second, so its page has to be active
    // before the list is clicked.
    pages.SetActivePageIndex(0);
    auto& list = Find<TListBox>(*form, "List");
    TObject marker;
    // The list is sorted, so the new item lands between "apple" and "fig" at index 1, and its
    // object must go there with it.
    list.Items()->AddObject("banana", &marker);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Items()->Get(0), "apple");
    EXPECT_EQ(list.Items()->Get(1), "banana");
    EXPECT_EQ(list.Items()->GetObject(1), &marker);
    list.SetItemIndex(2);
    EXPECT_TRUE(list.Selected(2));
    EXPECT_TRUE(form->log.empty());  // code does not click
    TRect r = list.ItemRect(1);
    testkit::Click(list, r.Left + 5, r.Top + 3);
    EXPECT_EQ(list.ItemIndex(), 1);
    // In a single-choice list the click on row 1 also takes the mark off row 2, which was set in
    // code.
    EXPECT_FALSE(list.Selected(2));
    testkit::DblClick(list, r.Left + 5, r.Top + 3);
    // The first click gives "list 1", and the double click on the row already chosen adds only
    // "dblclick".
    EXPECT_EQ(form->log, (std::vector<String>{"list 1", "dblclick"}));
    // The choice moves with its item.
    list.Items()->Delete(0);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(list.Items()->Get(list.ItemIndex()), "banana");
    // Three items are left, so asking about row 9 raises an error and does not simply answer
    // false.
    EXPECT_THROW(list.Selected(9), EListError);
}

TEST_F(Widgets, MultiSelectListTakesControlAndShiftClicks)
{
    pages.SetActivePageIndex(0);
    auto& list = Find<TListBox>(*form, "List");
    list.SetMultiSelect(true);
    // Gives a height 3 pixels inside a row, so that clicks stay off the line between two rows.
    auto at = [&](int i) { return list.ItemRect(i).Top + 3; };
    testkit::Click(list, 5, at(0));
    // The plain click on row 0 is the starting point, and Shift extends the choice to row 2: rows
    // 0, 1 and 2 are selected.
    testkit::MouseDown(list, mbLeft, 5, at(2), {ssShift});
    testkit::MouseUp(list, mbLeft, 5, at(2), {ssShift});
    EXPECT_EQ(list.SelCount(), 3);
    // Ctrl flips a single row, so row 1 is dropped while rows 0 and 2 stay selected.
    testkit::MouseDown(list, mbLeft, 5, at(1), {ssCtrl});
    testkit::MouseUp(list, mbLeft, 5, at(1), {ssCtrl});
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_FALSE(list.Selected(1));
    EXPECT_TRUE(list.Selected(0));
    EXPECT_TRUE(list.Selected(2));
    // One report for each of the three clicks, including the one that took a row out of the
    // choice.
    EXPECT_EQ(form->log.size(), 3u);
}

// ---- radio group -------------------------------------------------------------------------------

TEST_F(Widgets, RadioGroupLaysOutColumnsAndClicksOnEveryChange)
{
    // The group lies on InnerB inside Second, both of which are active from the description, so no
    // page has to be changed first.
    auto& group = Find<TRadioGroup>(*form, "Group");
    ASSERT_EQ(group.ButtonCount(), 5);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(group.Buttons(1)->Checked());
    EXPECT_TRUE(form->log.empty());  // reading the description does not click
    // Five items in two columns: three rows, the fourth item starts the second column.
    EXPECT_EQ(group.Buttons(3)->Top(), group.Buttons(0)->Top());
    EXPECT_GT(group.Buttons(3)->Left(), group.Buttons(2)->Left());
    EXPECT_GT(group.Buttons(2)->Top(), group.Buttons(1)->Top());
    group.SetItemIndex(4);
    // Setting the same index again is no change and must not be reported. Unlike the list box, the
    // group does report a change made in code, so the log holds "group 4" exactly once.
    group.SetItemIndex(4);
    testkit::Click(*group.Buttons(0));
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_FALSE(group.Buttons(4)->Checked());
    EXPECT_EQ(form->log, (std::vector<String>{"group 4", "group 0"}));
    // The buttons belong to the items: a stored description holds none of them.
    int stored = 0;
    // Counts the children the group would hand over for storing; the five buttons are made from
    // the items and must not be among them.
    group.GetChildren([&](TComponent*) { ++stored; }, form.get());
    EXPECT_EQ(stored, 0);
}

// ---- splitter ----------------------------------------------------------------------------------

TEST_F(Widgets, SplitterDragResizesTheControlBesideItWithinMinSize)
{
    auto& splitter = Find<TSplitter>(*form, "Splitter1");
    auto& left = Find<TPanel>(*form, "Left");
    // The description does not name the control to resize; the splitter takes the panel at its
    // left edge.
    ASSERT_EQ(splitter.ResizeControl(), &left);
    testkit::MouseDown(splitter, mbLeft, 1, 10);
    // The mouse goes from x = 1 to x = 31 in the splitter's coordinates, 30 pixels to the right,
    // so the panel grows from 100 to 130.
    testkit::MouseMove(splitter, 31, 10);
    testkit::MouseUp(splitter, mbLeft, 31, 10);
    EXPECT_EQ(left.Width(), 130);
    EXPECT_EQ(splitter.Left(), 130);
    // MoveBy returns the distance really moved: from a width of 130 the panel may shrink only to
    // the MinSize of 40, so -500 becomes -90.
    EXPECT_EQ(splitter.MoveBy(-500), -90);
    EXPECT_EQ(left.Width(), 40);
    splitter.MoveBy(1000);
    // The limit holds on the other side too: the space left to the right of the splitter stops at
    // 40.
    EXPECT_EQ(form->ClientWidth() - splitter.Left() - splitter.Width(), 40);
}

// ---- file dialogs ------------------------------------------------------------------------------

struct FileDialogs : Widgets {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tv_filedialogs_" + std::to_string(::getpid()));
    // Every request in the order it came, message boxes included, so a test can check what was
    // asked and how often.
    std::vector<TDialogRequest> asked;
    String answerName;
    // Filter entries are counted from 1, so this default picks the first one.
    int answerEntry = 1;
    int answer = IDOK;
    int overwriteAnswer = IDYES;
    TDialogHandler previous;
    void SetUp() override
    {
        Widgets::SetUp();
        std::filesystem::create_directories(dir);
        // The handler answers from the fixture's fields at the time of the call, so a test can
        // change them between two Execute calls. It captures this fixture and must not outlive it.
        previous = SetDialogHandler([this](const TDialogRequest& r) {
            asked.push_back(r);
            // Message boxes get their own answer and return early: the name and the filter entry
            // below belong to file dialogs only.
            if (r.Kind == dkMessageBox) return overwriteAnswer;
            *r.Value = answerName;
            *r.FilterIndex = answerEntry;
            return answer;
        });
    }
    void TearDown() override
    {
        // Puts the former handler back while the fixture still exists, since the installed one
        // points into it.
        SetDialogHandler(previous);
        std::filesystem::remove_all(dir);
    }
};

TEST_F(FileDialogs, TheHandlerSeesTheDialogAndItsChoiceIsCompleted)
{
    auto& save = static_cast<TSaveDialog&>(*form->FindComponent("SaveDialog1"));
    // The typed names have no folder, so this one is expected in front of them in the completed
    // file name.
    save.SetInitialDir(dir.string());
    save.SetFilterIndex(2);
    struct Case {
        String typed;
        int entry;
        String expected;
    };
    const Case cases[] = {
        {"report", 2, "report.csv"},      // the entry's single extension
        {"report", 3, "report.txt"},      // "*.*" names none: the default extension
        {"report.dat", 1, "report.dat"},  // a typed extension stays
    };
    for (const auto& c : cases) {
        answerName = c.typed;
        answerEntry = c.entry;
        // Without this the count of one request below would include those of earlier cases.
        asked.clear();
        ASSERT_TRUE(save.Execute()) << c.typed;
        EXPECT_EQ(save.FileName(), (dir / c.expected).string());
        EXPECT_EQ(save.FilterIndex(), c.entry);
        // A single request shows that no overwrite question followed, because none of these files
        // exists in the folder.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Kind, dkSaveDialog);
        EXPECT_EQ(asked[0].Caption, "Save as");
        EXPECT_EQ(asked[0].FileDialog, &save);
    }
    EXPECT_EQ(save.FilterCount(), 3);
    // Descriptions are counted from 1 like the filter index, so entry 2 is "Comma".
    EXPECT_EQ(save.FilterDescription(2), "Comma");
    EXPECT_TRUE(save.Options().Contains(ofHideReadOnly));
    EXPECT_TRUE(save.Options().Contains(ofEnableSizing));
}

TEST_F(FileDialogs, CancelOverwriteRefusalAndAMissingFileKeepTheOldName)
{
    auto& save = static_cast<TSaveDialog&>(*form->FindComponent("SaveDialog1"));
    auto& open = static_cast<TOpenDialog&>(*form->FindComponent("OpenDialog1"));
    // A name to fall back on: the cancelled dialog must leave it in place even though the handler
    // has written another one.
    save.SetFileName("old.txt");
    answer = IDCANCEL;
    answerName = (dir / "x.txt").string();
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName(), "old.txt");
    answer = IDOK;
    // The file has to exist for the overwrite question to be asked at all.
    std::ofstream((dir / "x.txt").string()) << "keep";
    overwriteAnswer = IDNO;
    asked.clear();
    EXPECT_FALSE(save.Execute());
    // The dialog comes first and the question second. The dialog itself was accepted, so it is the
    // No to the question that makes Execute fail.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].Kind, dkMessageBox);
    EXPECT_NE(asked[1].Text.find("already exists"), String::npos);
    overwriteAnswer = IDYES;
    EXPECT_TRUE(save.Execute());
    answerName = (dir / "missing.txt").string();
    // The open dialog has ofFileMustExist set, so an accepted name without a file behind it still
    // fails.
    EXPECT_FALSE(open.Execute());
    answerName = (dir / "x.txt").string();
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName(), answerName);
}

// A dialog without a title of its own is named for what it does, as are its messages.
TEST_F(FileDialogs, TheTitleIsTheOneGivenOrOpenAndSaveAs)
{
    TOwnedPtr<TOpenDialog> open(new TOpenDialog(nullptr));
    TOwnedPtr<TSaveDialog> save(new TSaveDialog(nullptr));
    // With the prompt on, the existing file and the answer No, the save dialog makes a second
    // request, so the caption of its message box is checked as well.
    save->SetOptions(save->Options() + ofOverwritePrompt);
    std::ofstream((dir / "x.txt").string()) << "keep";
    answerName = (dir / "x.txt").string();
    overwriteAnswer = IDNO;
    const struct {
        TOpenDialog* dialog;
        const char* title;
        const char* shown;
    } cases[] = {
        {open.get(), "", "Open"},
        {save.get(), "", "Save As"},
        {open.get(), "Load chart", "Load chart"},
        {save.get(), "Save chart", "Save chart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        c.dialog->SetTitle(c.title);
        asked.clear();
        // The result is left aside because only the captions count here; the save dialog is turned
        // down by the No.
        c.dialog->Execute();
        // Stops if nothing was asked, since the loop below would then pass without checking
        // anything.
        ASSERT_FALSE(asked.empty());
        for (const TDialogRequest& r : asked) EXPECT_EQ(r.Caption, c.shown);
    }
}

// Uses no fixture, so no prepared handler is in place. With the handler set to null, Execute must
// return false, as if the user had cancelled, and the former handler is put back for the tests
// that follow.
TEST(FileDialogsOffscreen, WithoutAHandlerNobodyChoosesAFile)
{
    TOwnedPtr<TOpenDialog> open(new TOpenDialog(nullptr));
    TDialogHandler previous = SetDialogHandler(nullptr);
    EXPECT_FALSE(open->Execute());
    SetDialogHandler(previous);
}

}  // namespace
