// Every number box of the editor on every registered series and tool page, the function option
// pages and every tab of the editor dialog: an edit with arrows, or a plain edit that shows a number
// and reads it as it changes. The user types text that is no number, or a number past the box's
// range, and leaves the box; the box says why it refuses it, shows what it had, and nothing the
// chart stores has changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <regex>
#include <vector>

#include "chart/animation/AnimationUnits.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/pages/functions/ZebFuncEditor.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/polar/PolarUnits.h"
#include "chart/series_ext/tools/GridToolsUnit.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/LayoutCheck.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

// Plain boxes whose number is taken by a button, not as it is typed: the button refuses it.
const struct {
    const char* box;
    const char* button;
} AppliedBy[] = {{"ESamples", "BApplyRandom"}};
// Plain boxes that show a number but are no number boxes: the violin page's width stores nothing,
// a legend item's text is any text.
const char* const Unread[] = {"IntWidth", "EItemText"};

class EveryNumberBox : public ExtPageHost {
public:
    static void SetUpTestSuite()
    {
        ExtPageHost::SetUpTestSuite();
        StartGrid3DUnits();
        StartPolarUnits();
        StartAnimationUnits();
        StartToolsUnit();
        StartPageNumUnit();
        StartAxisBreaksUnit();
        StartDataTableUnit();
        StartGridToolsUnit();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartEditorUnit();
        StopGridToolsUnit();
        StopDataTableUnit();
        StopAxisBreaksUnit();
        StopPageNumUnit();
        StopToolsUnit();
        StopAnimationUnits();
        StopPolarUnits();
        StopGrid3DUnits();
        ExtPageHost::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        ExtPageHost::SetUp();
        previous = SetDialogHandler([this](const TDialogRequest& r) {
            if (r.Kind == dkMessageBox) messages.push_back(r.Text);
            return IDOK;
        });
    }
    void TearDown() override { SetDialogHandler(previous); }

    static void collect(TWinControl& parent, std::vector<TUpDown*>& arrows, std::vector<TEdit*>& edits)
    {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            TControl* child = parent.Controls(i);
            if (auto* ud = dynamic_cast<TUpDown*>(child); ud && dynamic_cast<TEdit*>(ud->Associate()))
                arrows.push_back(ud);
            if (auto* edit = dynamic_cast<TEdit*>(child)) edits.push_back(edit);
            if (auto* box = dynamic_cast<TWinControl*>(child)) collect(*box, arrows, edits);
        }
    }
    // Every number box under root, each tab of its page controls opened first (tabs fill on their
    // first showing): the edits with arrows, and the plain edits the user can type a number into
    // that their page reads as it changes. With a part, only those on the part's tabs.
    static std::vector<TUpDown*> NumberBoxes(TWinControl& root, std::vector<TEdit*>* plain = nullptr,
                                             const layoutcheck::TabPart* part = nullptr)
    {
        layoutcheck::OpenEveryTab(root, part);
        std::vector<TUpDown*> boxes;
        std::vector<TEdit*> edits;
        collect(root, boxes, edits);
        if (part) {
            std::erase_if(boxes, [&](const TUpDown* ud) { return !part->Holds(*ud->Associate()); });
            std::erase_if(edits, [&](const TEdit* edit) { return !part->Holds(*edit); });
        }
        if (plain)
            for (TEdit* edit : edits) {
                double value = 0;
                const bool arrowed = std::any_of(boxes.begin(), boxes.end(),
                                                 [&](const TUpDown* ud) { return ud->Associate() == edit; });
                if (!arrowed && edit->OnChange() && !edit->ReadOnly() && edit->Enabled() && edit->Visible() &&
                    TryStrToFloat(Trim(edit->Text()), value))
                    plain->push_back(edit);
            }
        return boxes;
    }

    // What the component stores, in the stream form: equal bytes mean equal texts, and the
    // checks, run after every refusal, spare the conversion to text. A chart's stream holds its
    // series, their functions and its tools: one write of the chart shows what any of them stores.
    static String StoredBytes(TComponent& component)
    {
        TMemoryStream binary;
        WriteComponentToStream(binary, &component);
        return String(reinterpret_cast<const char*>(binary.Memory()), static_cast<std::size_t>(binary.Size()));
    }

    // Types text into the box and leaves it, as the user does; the faults found, "" for none.
    String Refuses(TEdit& edit, const String& typed, const String& reason, const std::function<String()>& stored,
                   bool plain = false)
    {
        TCustomForm* form = GetParentForm(&edit);
        if (!form) return "no form";
        // What the last refusal left stored, when nothing has happened since.
        const String before = settled_ ? *settled_ : stored();
        const String shown = edit.Text();
        messages.clear();
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr>(&edit));
        edit.SetText(typed);
        for (const auto& applied : AppliedBy)
            if (edit.Name() == applied.box)
                if (auto* button = dynamic_cast<TButton*>(edit.Owner()->FindComponent(applied.button)))
                    testkit::Click(*button);
        if (plain && ApplyTyped) ApplyTyped();
        form->Perform(CM_FOCUSCHANGED, 0, 0);
        String faults;
        // A reason that ends in "..." is the start of the one given.
        const String said = messages.size() == 1 ? messages.front() : String();
        const bool start = reason.size() > 3 && reason.compare(reason.size() - 3, 3, "...") == 0;
        const String expected = "Incorrect value. Reason: " + (start ? reason.substr(0, reason.size() - 3) : reason);
        if (messages.size() != 1 || (start ? said.rfind(expected, 0) != 0 : said != expected))
            faults += " said [" + (messages.empty() ? String() : messages.front()) + "]";
        if (edit.Text() != shown) faults += " shows '" + edit.Text() + "' for '" + shown + "'";
        settled_ = stored();
        if (*settled_ != before) faults += " changed what is stored";
        return faults;
    }
    // Checks every box under root (with a part, on the part's tabs) of the share BoxShare; the
    // number of boxes found.
    int CheckBoxes(TWinControl& root, const std::function<String()>& stored, const layoutcheck::TabPart* part = nullptr)
    {
        std::vector<TEdit*> plain;
        std::vector<TUpDown*> boxes = NumberBoxes(root, &plain, part);
        const int found = static_cast<int>(boxes.size() + plain.size());
        int index = 0;
        const auto notMine = [&](const auto*) { return index++ % BoxShares != BoxShare; };
        std::erase_if(boxes, notMine);
        std::erase_if(plain, notMine);
        settled_.reset();
        for (TUpDown* ud : boxes) {
            auto& edit = static_cast<TEdit&>(*ud->Associate());
            const String name = layoutcheck::pathOf(edit);
            const String text = Refuses(edit, "abc", "'abc' is not a valid integer value", stored);
            EXPECT_EQ(text, "") << name << " with abc";
            const int lo = std::min(ud->Min(), ud->Max()), hi = std::max(ud->Min(), ud->Max());
            if (hi < INT_MAX) {
                const String past = Refuses(edit, std::to_string(hi + 1),
                                            NumberBoxName(edit) + " must be between " + std::to_string(lo) + " and " +
                                                std::to_string(hi),
                                            stored);
                EXPECT_EQ(past, "") << name << " with " << hi + 1;
            }
        }
        // A plain box reads whole numbers or numbers with a fraction: its refusal of letters says
        // which, and a whole-number box refuses what no int holds.
        for (TEdit* edit : plain) {
            const String name = layoutcheck::pathOf(*edit);
            if (std::find(std::begin(Unread), std::end(Unread), edit->Name()) != std::end(Unread)) continue;
            if (edit->Name() == SkippedBox) continue;
            // The user reaches a plain box on its tab; its page reads it only while it shows.
            for (TControl* c = edit; c; c = c->Parent())
                if (auto* sheet = dynamic_cast<TTabSheet*>(c); sheet && sheet->PageControl())
                    sheet->PageControl()->SetActivePage(sheet);
            settled_.reset();
            if (!edit->Showing()) continue;
            const auto refuses = [&](const String& typed, const char* kind) {
                return Refuses(*edit, typed, "'" + typed + "' is not a valid " + kind + " value", stored, true);
            };
            if (!refuses("abc", "integer").empty()) {
                EXPECT_EQ(refuses("abc", "floating point"), "") << name << " with abc";
                EXPECT_EQ(refuses("1e999", "floating point"), "") << name << " with 1e999";
            } else {
                // A whole number past what the box takes says the range it takes.
                EXPECT_EQ(Refuses(*edit, "99999999999", NumberBoxName(*edit) + " must be between ...", stored, true),
                          "")
                    << name << " with 99999999999";
            }
        }
        settled_.reset();
        return found;
    }

    TDialogHandler previous;
    std::vector<String> messages;
    // Applies what was typed into a plain box where its page takes it by a button.
    std::function<void()> ApplyTyped;
    // A plain box left out of one round (see its use).
    String SkippedBox;
    // The share of a page's boxes checked: every BoxShares-th, from the BoxShare-th on.
    int BoxShare = 0;
    int BoxShares = 1;

private:
    // What is stored after the last refusal of this round, which the next one starts from.
    std::optional<String> settled_;
};

// Pages with a tab that builds a whole chart editor the first time it shows, whose every tab the
// check opens: the row of their table that holds one would take far longer than the others, so
// they are left out of their table and checked in parts of their own, with that editor's tabs (and
// those leading to it) dealt among the parts.
struct SplitPage {
    const char* subject;  // the series or tool class
    int parts;
    layoutcheck::TabPart::Spread spread;
};
const SplitPage SplitSeriesPages[] = {
    {"TDoubleHorizBarSeries", 16, {{"TheTabSheet", 14}, {"TabLeftChart", 14}}},
    {"TCircularGauge", 8, {{"TheTabSheet", 6}}},
    {"TLinearGauge", 8, {{"TheTabSheet", 6}}},
    {"TKnobGauge", 8, {{"TheTabSheet", 6}}},
    {"TCalendarSeries", 6, {{"TheTabSheet", 4}}},
    {"TClockGauge", 8, {{"TheTabSheet", 6}}},
    {"TPieSeries", 6, {{"TheTabSheet", 4}}},
    {"TDonutSeries", 6, {{"TheTabSheet", 4}}},
};
const SplitPage SplitToolPages[] = {
    {"TScrollPagerTool", 16, {{"tsSubChartTool", 14}}},
};

template <std::size_t N>
bool IsSplit(const SplitPage (&pages)[N], const String& subject)
{
    return std::any_of(std::begin(pages), std::end(pages),
                       [&](const SplitPage& page) { return subject == page.subject; });
}
template <std::size_t N>
int SplitParts(const SplitPage (&pages)[N])
{
    int parts = 0;
    for (const SplitPage& page : pages) parts += page.parts;
    return parts;
}
// The page and the part of it that the case numbered index checks.
struct SplitCase {
    const SplitPage* page = nullptr;
    int part = 0;
};
template <std::size_t N>
SplitCase SplitCaseOf(const SplitPage (&pages)[N], int index)
{
    for (const SplitPage& page : pages) {
        if (index < page.parts) return {&page, index};
        index -= page.parts;
    }
    return {};
}

class EverySeriesPage : public EveryNumberBox, public ::testing::WithParamInterface<int> {
protected:
    // Checks the page of a series of class cls (with a case of a split page, only that part's
    // tabs); the boxes found, none when the kind has no page.
    std::optional<int> CheckSeriesKind(const TMetaClass& cls, const SplitCase* split = nullptr)
    {
        TChartSeries* series = MakeSeriesOfClass(form.get(), chart, cls);
        series->FillWithSamples(6);
        HoldClock(*series);
        chart->Repaint();
        testkit::Pump(20);
        SCOPED_TRACE(cls.ClassName());
        if (!Open<TCustomForm>(*series)) {
            series->Free();
            return std::nullopt;
        }
        testkit::Pump(20);
        std::optional<layoutcheck::TabPart> part;
        if (split) {
            part.emplace(*host, split->part, split->page->parts, split->page->spread);
            EXPECT_GT(part->Tabs(), 0);
        }
        // A bubble's pointer keeps the size of the last bubble drawn, whenever a paint comes due.
        const bool bubble = series->Is<TCustomBubbleSeries>();
        // The Random box is the series window's own, checked with every other kind: a bubble's
        // stored state moves with its drawing, which the box's check can not tell from a write.
        SkippedBox = bubble ? "ESamples" : "";
        const int boxes = CheckBoxes(
            *host,
            [&] {
                if (!bubble) return StoredBytes(*chart);
                const String text = Stored(*chart);
                return std::regex_replace(text, std::regex(R"(\n *Pointer\.(Horiz|Vert)Size = \d+)"), "");
            },
            part ? &*part : nullptr);
        series->Free();
        return boxes;
    }
};

// The series pages in parts (every 80th kind, and of its page's boxes every other), so that the
// test's shards share them: each kind takes seconds, most of them in opening its page's tabs, which
// every share of the kind pays again; a part holds one kind at most (there are fewer than 80).
constexpr int SeriesParts = 80;
constexpr int SeriesBoxShares = 2;

TEST_P(EverySeriesPage, NumberBoxesRefuseBadText)
{
    BoxShare = GetParam() / SeriesParts;
    BoxShares = SeriesBoxShares;
    int boxes = 0, kind = 0, checked = 0;
    for (const auto& type : RegisteredSeriesTypes()) {
        if (type->FunctionClass || !type->SeriesClass) continue;
        if (kind++ % SeriesParts != GetParam() % SeriesParts) continue;
        if (IsSplit(SplitSeriesPages, type->SeriesClass->ClassName())) continue;
        boxes += CheckSeriesKind(*type->SeriesClass).value_or(0);
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no kind of the part's that is not checked in parts of its own";
    EXPECT_GT(boxes, 10);
}

INSTANTIATE_TEST_SUITE_P(Part, EverySeriesPage, ::testing::Range(0, SeriesParts * SeriesBoxShares));

class EverySplitSeriesPage : public EverySeriesPage {};

TEST_P(EverySplitSeriesPage, NumberBoxesRefuseBadText)
{
    const SplitCase split = SplitCaseOf(SplitSeriesPages, GetParam());
    ASSERT_NE(split.page, nullptr);
    const TMetaClass* cls = nullptr;
    for (const auto& type : RegisteredSeriesTypes())
        if (!type->FunctionClass && type->SeriesClass && type->SeriesClass->ClassName() == split.page->subject)
            cls = type->SeriesClass;
    ASSERT_NE(cls, nullptr) << split.page->subject;
    EXPECT_TRUE(CheckSeriesKind(*cls, &split)) << "no page";
}

INSTANTIATE_TEST_SUITE_P(Part, EverySplitSeriesPage, ::testing::Range(0, SplitParts(SplitSeriesPages)));

// The editor dialog's tabs in parts, so that the test's shards share them.
constexpr int EditorTabParts = 6;
class EveryEditorTab : public EveryNumberBox, public ::testing::WithParamInterface<int> {};

TEST_P(EveryEditorTab, NumberBoxesRefuseBadText)
{
    IsolatedRegistry registry;
    WriteEditorBool("TreeMode", false);
    auto* series = new TLineSeries(form.get());
    series->SetParentChart(chart);
    series->FillWithSamples(8);
    TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    testkit::Pump(20);
    const layoutcheck::TabPart part(*editor, GetParam(), EditorTabParts);
    ASSERT_GT(part.Tabs(), 0);
    const int boxes = CheckBoxes(*editor, [&] { return StoredBytes(*chart); }, &part);
    EXPECT_GT(boxes * EditorTabParts, 20);
}

INSTANTIATE_TEST_SUITE_P(Part, EveryEditorTab, ::testing::Range(0, EditorTabParts));

class EveryToolPage : public EveryNumberBox, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        EveryNumberBox::SetUp();
        Add<TLineSeries>(10);
        Add<TLineSeries>(10);
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 470, 320);
        panel->BringToFront();
    }
    // Checks the page of a tool of class cls, the index-th registered (with a case of a split page,
    // only that part's tabs); the boxes found, none when the tool has no page.
    std::optional<int> CheckToolClass(const TMetaClass& cls, int index, const SplitCase* split = nullptr)
    {
        auto* tool = static_cast<TZebCustomTool*>(cls.CreateComponent(form.get()));
        tool->SetName("Tool" + std::to_string(index + 1));
        tool->SetParentChart(chart);
        const TMetaClass* pageClass = FindControlGroupClass(EditorFormClassNameOf(tool->ClassType()));
        if (!pageClass) {
            tool->Free();
            return std::nullopt;
        }
        SCOPED_TRACE(cls.ClassName());
        auto* page = dynamic_cast<TCustomForm*>(pageClass->CreateInstance(panel));
        if (!page) {
            ADD_FAILURE() << "no page";
            tool->Free();
            return std::nullopt;
        }
        LocalizeControl(*page);
        page->SetAlign(alClient);
        EmbedEditorForm(*page, *panel, reinterpret_cast<std::int64_t>(tool));
        testkit::Pump(50);  // some pages fill their first tab from a timer
        std::optional<layoutcheck::TabPart> part;
        if (split) {
            part.emplace(*page, split->part, split->page->parts, split->page->spread);
            EXPECT_GT(part->Tabs(), 0);
        }
        const int boxes = CheckBoxes(*page, [&] { return StoredBytes(*chart); }, part ? &*part : nullptr);
        page->Free();
        tool->Free();
        return boxes;
    }

    TPanel* panel = nullptr;
};

// The tool pages in parts (every sixteenth tool class, and of its page's boxes every fourth), so
// that the test's shards share them.
constexpr int ToolParts = 16;
constexpr int ToolBoxShares = 4;

TEST_P(EveryToolPage, NumberBoxesRefuseBadText)
{
    BoxShare = GetParam() / ToolParts;
    BoxShares = ToolBoxShares;
    int boxes = 0;
    const TZebToolTypes& types = RegisteredToolTypes();
    for (int i = 0; i < types.Count(); ++i) {
        if (i % ToolParts != GetParam() % ToolParts) continue;
        const TMetaClass& cls = *types.GetItem(i);
        if (IsSplit(SplitToolPages, cls.ClassName())) continue;
        boxes += CheckToolClass(cls, i).value_or(0);
    }
    EXPECT_GT(boxes * ToolParts, 60);
}

INSTANTIATE_TEST_SUITE_P(Part, EveryToolPage, ::testing::Range(0, ToolParts * ToolBoxShares));

class EverySplitToolPage : public EveryToolPage {};

TEST_P(EverySplitToolPage, NumberBoxesRefuseBadText)
{
    const SplitCase split = SplitCaseOf(SplitToolPages, GetParam());
    ASSERT_NE(split.page, nullptr);
    const TZebToolTypes& types = RegisteredToolTypes();
    int index = 0;
    while (index < types.Count() && types.GetItem(index)->ClassName() != split.page->subject) ++index;
    ASSERT_LT(index, types.Count()) << split.page->subject;
    EXPECT_TRUE(CheckToolClass(*types.GetItem(index), index, &split)) << "no page";
}

INSTANTIATE_TEST_SUITE_P(Part, EverySplitToolPage, ::testing::Range(0, SplitParts(SplitToolPages)));

TEST_F(EveryNumberBox, OnEveryFunctionOptionPage)
{
    Add<TLineSeries>(20);
    TLineSeries& output = Add<TLineSeries>(0);
    TZebFuncEditor* page = OpenFunctionPage(output);
    ASSERT_NE(page, nullptr);
    int boxes = 0;
    for (int row = 1; row < page->CBSources->Items()->Count(); ++row) {
        Choose(*page->CBSources, row);
        TCustomForm* options = page->OptionPage();
        if (!options) continue;
        page->BApply->Click();
        ASSERT_NE(output.FunctionObject(), nullptr) << options->ClassName();
        page->PageControl1->SetActivePage(page->TabOptions);
        if (page->PageControl1->OnChange()) page->PageControl1->OnChange()(page->PageControl1);
        SCOPED_TRACE(options->ClassName());
        ApplyTyped = [&] { testkit::Click(*page->BApply); };
        boxes += CheckBoxes(*options, [&] { return StoredBytes(output); });
        page->PageControl1->SetActivePage(page->TabSource);
    }
    EXPECT_GT(boxes, 10);
}

}  // namespace
