/*
 * Edits the series band, series region and Fibonacci tools. Simple properties are tied to controls
 * by name in Loaded, and FormShow adds what a binding does not cover: the second series list, the
 * transparency bar and the trend pen. Pen and brush pages are put into their tabs when those tabs
 * are opened. The Fibonacci page also edits a collection of levels one at a time: UDLevel holds
 * the index of the shown level, levelControls sets it after a change to the collection, and
 * ELevelChange loads that level's value and pen.
 */
#include "chart/editor/pages/tools/SeriesToolPages.h"

#include <algorithm>

#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Strings.h"

// ---- series band ----

TV_PUBLISHED(TSeriesBandToolEdit)
{
    Method("FormShow", &TSeriesBandToolEdit::FormShow);
    Method("CBSeries2Change", &TSeriesBandToolEdit::CBSeries2Change);
    Method("PageControl1Change", &TSeriesBandToolEdit::PageControl1Change);
}

TSeriesBandToolEdit::TSeriesBandToolEdit(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TSeriesBandToolEdit");
}

void TSeriesBandToolEdit::Loaded()
{
    // The order matters here: the base loads first, FindControls then fills the control fields,
    // and the bindings take those fields as arguments. The other pages follow the same order.
    TSeriesToolEditor::Loaded();
    TSeriesBandToolEditControls::FindControls(*this);
    Bindings().Bind(CBDrawBehindSeries, "DrawBehindSeries");
    Bindings().Bind(RGCondition, "Condition");
    Bindings().Bind(TBTransp, "Transparency", {.ValueLabel = LTransp});
    // The bound is a number typed as text; it applies while there is no second series.
    Bindings().Bind(EBound, "BoundValue", NumberText());
}

// Null when there is no tool or it is of another class, so the handlers test the result before
// use.
TSeriesBandTool* TSeriesBandToolEdit::band() const { return dynamic_cast<TSeriesBandTool*>(Tool()); }

void TSeriesBandToolEdit::FormShow(TObject*)
{
    ReadTool([this] {
        TSeriesBandTool* tool = band();
        if (!tool) return;
        FillSeriesCombo(*CBSeries2, tool->Series2(), tool->ParentChart());
        SetupTransparencyBar(*TBTransp, *LTransp, tool->Transparency());
        EBound->SetEnabled(tool->Series2() == nullptr);
    });
}

void TSeriesBandToolEdit::CBSeries2Change(TObject*)
{
    TSeriesBandTool* tool = Writable<TSeriesBandTool>();
    if (!tool) return;
    // The cast relies on FillSeriesCombo having filled the list with series. No selected object
    // gives null, which leaves the tool without a second series and enables the typed bound.
    tool->SetSeries2(static_cast<TChartSeries*>(CBSeries2->GetSelectedObject()));
    // Asks the tool rather than the combo, so the edit follows what the tool has actually taken.
    EBound->SetEnabled(tool->Series2() == nullptr);
}

void TSeriesBandToolEdit::PageControl1Change(TObject*)
{
    TSeriesBandTool* tool = band();
    if (!tool) return;
    TTabSheet* tab = PageControl1->ActivePage();
    // The pen and brush editors are embedded when their tab is opened, and the Once routines let
    // this run on every tab change.
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, tool->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, tool->Brush());
}

// ---- series region ----

TV_PUBLISHED(TSeriesRegionEditor)
{
    Method("FormCreate", &TSeriesRegionEditor::FormCreate);
    Method("FormShow", &TSeriesRegionEditor::FormShow);
    Method("PageControl1Change", &TSeriesRegionEditor::PageControl1Change);
}

TSeriesRegionEditor::TSeriesRegionEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TSeriesRegionEditor");
}

void TSeriesRegionEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TSeriesRegionEditorControls::FindControls(*this);
    Bindings().Bind(CBUseOrigin, "UseOrigin");
    Bindings().Bind(CBBehind, "DrawBehindSeries");
    // The bounds and origin are numbers typed as text; automatic bounds disable the typed ones.
    Bindings().Bind(EOrigin, "Origin", NumberText());
    Bindings().Bind(CBAutoBounds, "AutoBounds", {.AfterWrite = [this] {
                        ELower->SetEnabled(!CBAutoBounds->Checked());
                        EUpper->SetEnabled(!CBAutoBounds->Checked());
                    }});
    Bindings().Bind(TBTransp, "Transparency", {.ValueLabel = LTransp});
    Bindings().Bind(ELower, "LowerBound", NumberText());
    Bindings().Bind(EUpper, "UpperBound", NumberText());
    Bindings().Bind(ButtonColor1, "Color");
}

void TSeriesRegionEditor::FormCreate(TObject* Sender)
{
    TSeriesToolEditor::FormCreate(Sender);
    PageControl1->SetActivePage(TabOptions);
}

void TSeriesRegionEditor::FormShow(TObject*)
{
    // Only the transparency bar needs setting up by hand; the page's other tool values are covered
    // by the bindings made in Loaded.
    ReadTool([this] {
        if (auto* region = dynamic_cast<TSeriesRegionTool*>(Tool()))
            SetupTransparencyBar(*TBTransp, *LTransp, region->Transparency());
    });
}

void TSeriesRegionEditor::PageControl1Change(TObject*)
{
    auto* region = dynamic_cast<TSeriesRegionTool*>(Tool());
    if (!region) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, region->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, region->Brush());
    // The region has two pens, one for its border and one for its origin line, and each gets its
    // own tab.
    if (tab == TabOrigin) EmbedPenTabOnce(*TabOrigin, region->OriginPen());
}

// ---- Fibonacci ----

TV_PUBLISHED(TFibonacciEditor)
{
    Method("FormShow", &TFibonacciEditor::FormShow);
    Method("Button2Click", &TFibonacciEditor::Button2Click);
    Method("ELevelChange", &TFibonacciEditor::ELevelChange);
    Method("ELevelValueChange", &TFibonacciEditor::ELevelValueChange);
    Method("Button1Click", &TFibonacciEditor::Button1Click);
    Method("BRemoveLevelClick", &TFibonacciEditor::BRemoveLevelClick);
    Method("Button3Click", &TFibonacciEditor::Button3Click);
}

TFibonacciEditor::TFibonacciEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TFibonacciEditor");
}

void TFibonacciEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TFibonacciEditorControls::FindControls(*this);
    Bindings().Bind(CBStyle, "DrawStyle");
    Bindings().Bind(CBLabels, "ShowLabels");
    Bindings().Bind(UDAngle, "LabelsAngle");
    // The trend's ends are numbers typed as text.
    Bindings().Bind(EXStart, "StartX", NumberText());
    Bindings().Bind(EYStart, "StartY", NumberText());
    Bindings().Bind(EXEnd, "EndX", NumberText());
    Bindings().Bind(EYEnd, "EndY", NumberText());
}

TFibonacciTool* TFibonacciEditor::fibonacci() const { return dynamic_cast<TFibonacciTool*>(Tool()); }

void TFibonacciEditor::FormShow(TObject*)
{
    ReadTool([this] {
        if (TFibonacciTool* tool = fibonacci()) BTrendPen->LinkPen(tool->TrendPen());
    });
    // Runs after the tool has been read and opens the page on the first level.
    if (fibonacci()) levelControls(0);
}

// Brings the level controls in line with the collection and selects a level, limiting index to the
// last one: with 4 levels, index 4 becomes 3. It has to be called after levels are added, deleted
// or replaced, as UDLevel's maximum is otherwise out of date. With no levels the whole group is
// disabled and nothing is loaded.
void TFibonacciEditor::levelControls(int index)
{
    TFibonacciTool* tool = fibonacci();
    const int count = tool ? tool->Levels()->Count() : 0;
    // The group's enabled state doubles as the sign that there is a level to edit; ELevelChange
    // and ELevelValueChange both test it.
    GBLevels->SetEnabled(count > 0);
    for (int i = 0; i < GBLevels->ControlCount(); ++i) GBLevels->Controls(i)->SetEnabled(count > 0);
    BRemoveLevel->SetEnabled(count > 0);
    if (count == 0) return;
    {
        const auto hold = HoldWrites();
        // The maximum goes first so that the new position is within range: after a sixth level is
        // added, the maximum becomes 5 and then the position 5.
        UDLevel->SetMax(count - 1);
        UDLevel->SetPosition(std::min(index, count - 1));
    }
    // Called directly because the position may not have changed although the level behind it has.
    // After deleting level 1 of 5, position 1 stays but now means the former level 2.
    ELevelChange(nullptr);
}

void TFibonacciEditor::ELevelChange(TObject*)
{
    TFibonacciTool* tool = fibonacci();
    if (!tool || !GBLevels->Enabled()) return;
    const int index = UDLevel->Position();
    if (index < 0 || index >= tool->Levels()->Count()) return;
    TFibonacciItem* level = tool->Levels()->Level(index);
    // Without the hold, setting the text would come back through ELevelValueChange as if the user
    // had typed it.
    const auto hold = HoldWrites();
    ELevelValue->SetText(FloatToStr(level->Value()));
    BLevelPen->LinkPen(level->Pen());
}

// Writes the typed value to the level UDLevel points at. The level keeps its value unless
// TypedNumber reports a usable number, so half-typed text does no harm to it.
void TFibonacciEditor::ELevelValueChange(TObject*)
{
    TFibonacciTool* tool = Writable<TFibonacciTool>();
    if (!tool || !GBLevels->Enabled()) return;
    const int index = UDLevel->Position();
    if (index < 0 || index >= tool->Levels()->Count()) return;
    TFibonacciItem* level = tool->Levels()->Level(index);
    double value = 0;
    if (TypedNumber(*ELevelValue, FloatToStr(level->Value()), value)) level->SetValue(value);
}

void TFibonacciEditor::Button1Click(TObject*)
{
    TFibonacciTool* tool = fibonacci();
    if (!tool) return;
    tool->Levels()->AddLevel(0);
    // The new level has value 0 and is selected as the last of the collection, ready for its value
    // to be typed.
    levelControls(tool->Levels()->Count() - 1);
}

void TFibonacciEditor::BRemoveLevelClick(TObject*)
{
    TFibonacciTool* tool = fibonacci();
    if (!tool) return;
    const int index = UDLevel->Position();
    if (index >= 0 && index < tool->Levels()->Count()) tool->Levels()->Delete(index);
    // The old position is passed on and limited there: deleting the last of 5 levels at position 4
    // selects level 3, and deleting the only level disables the group.
    levelControls(UDLevel->Position());
}

// The tool's own levels again: the default ratios with plain pens.
void TFibonacciEditor::Button3Click(TObject*)
{
    TFibonacciTool* tool = fibonacci();
    if (!tool) return;
    TFibonacciLevels& levels = *tool->Levels();
    // The update bracket makes clearing and refilling the collection one change instead of one for
    // each level.
    levels.BeginUpdate();
    levels.Clear();
    for (const double ratio : TFibonacciTool::DefaultLevels) levels.AddLevel(ratio);
    levels.EndUpdate();
    // The levels shown before are gone, so the value and the pen button must be loaded again from
    // a new one.
    levelControls(0);
}

void TFibonacciEditor::Button2Click(TObject*)
{
    if (TFibonacciTool* tool = fibonacci()) EditFont(this, tool->LabelsFont());
}

void RegisterSeriesToolPages()
{
    RegisterInControlGroup(TSeriesBandToolEdit::StaticClass());
    RegisterInControlGroup(TSeriesRegionEditor::StaticClass());
    RegisterInControlGroup(TFibonacciEditor::StaticClass());
}
