/*
 * Edits the marks of one series: style, text and child boxes, arrows, tail, symbol, margins and a
 * gallery of ready-made looks. SetSeries chooses the series and drops what belonged to the old
 * one; FillMarks then loads the controls. Simple properties go through bindings_, the rest through
 * handlers that leave early while filling_ or building_ marks a change as the page's own. Embedded
 * editors are made when their tab is first opened and bound again when the series changes. The
 * format editor follows the selected row of LBChildren, so it is freed and rebuilt on each
 * selection.
 */
#include "chart/editor/MarksPage.h"

#include <algorithm>

#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/Callout.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/Legend.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/MarkShapes.h"
#include "chart/core/MarksTail.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/TextShapes.h"
#include "chart/editor/EditorHelpers_p.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/EmbeddedShapeForms.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/MarginsEditor.h"
#include "chart/editor/PartEditors.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// The styles for which CBMultiLine is enabled; with the others the box is greyed.
bool isMultiLineStyle(TSeriesMarksStyle style)
{
    return style == smsLabelPercent || style == smsLabelValue || style == smsPercentTotal ||
           style == smsLabelPercentTotal || style == smsXY;
}

void gradient(TCustomZebGradient& g, TColor start, TColor end, std::initializer_list<std::pair<TColor, double>> stops)
{
    g.SetVisible(true);
    g.SetDirection(gdTopBottom);
    g.SetStartColor(start);
    g.SetEndColor(end);
    for (const auto& [color, offset] : stops) g.Colors()->InsertColor(color, 0, offset);
}

}  // namespace

TV_PUBLISHED(TSeriesMarksPage)
{
    Method("BAddClick", &TSeriesMarksPage::BAddClick);
    Method("BDeleteClick", &TSeriesMarksPage::BDeleteClick);
    Method("CBAlignClick", &TSeriesMarksPage::CBAlignClick);
    Method("CBAllVisibleClick", &TSeriesMarksPage::CBAllVisibleClick);
    Method("CBLayoutChange", &TSeriesMarksPage::CBLayoutChange);
    Method("CBMarkChildVisibleClick", &TSeriesMarksPage::CBMarkChildVisibleClick);
    Method("CBMarksVisibleClick", &TSeriesMarksPage::CBMarksVisibleClick);
    Method("CBTailEdgeChange", &TSeriesMarksPage::CBTailEdgeChange);
    Method("CBTailVisibleClick", &TSeriesMarksPage::CBTailVisibleClick);
    Method("CBTextAlignChange", &TSeriesMarksPage::CBTextAlignChange);
    Method("ETailHeightChange", &TSeriesMarksPage::ETailHeightChange);
    Method("ETailMarginChange", &TSeriesMarksPage::ETailMarginChange);
    Method("FormCreate", &TSeriesMarksPage::FormCreate);
    Method("LBChildrenClick", &TSeriesMarksPage::LBChildrenClick);
    Method("MarksGalleryChangeChart", &TSeriesMarksPage::MarksGalleryChangeChart);
    Method("PageArrowsChange", &TSeriesMarksPage::PageArrowsChange);
    Method("PageControlMarksChange", &TSeriesMarksPage::PageControlMarksChange);
    Method("PageMarksItemsChange", &TSeriesMarksPage::PageMarksItemsChange);
    Method("RGMarkStyleChange", &TSeriesMarksPage::RGMarkStyleChange);
    Method("TBAngleChange", &TSeriesMarksPage::TBAngleChange);
}

TSeriesMarksPage::TSeriesMarksPage(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TSeriesMarksPage"); }

void TSeriesMarksPage::Loaded()
{
    TForm::Loaded();
    // FindControls has to run before the bindings, which take the control pointers it sets.
    TSeriesMarksPageControls::FindControls(*this);
    // The page owns the bindings, and Notification clears the pointer when they go. The paths
    // below start at the marks that FillMarks passes to Read, so "Callout.Length" is the length of
    // the marks' callout.
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDArrowsLength, "Callout.Length");
    bindings_->Bind(UDArrowDist, "Callout.Distance");
    bindings_->Bind(CBMarkClip, "Clip");
    bindings_->Bind(CBOnTop, "OnTop");
    bindings_->Bind(CBSoftClip, "SoftClip");
    bindings_->Bind(CBTransparent, "Transparent");
    bindings_->Bind(CBAutoPos, "AutoPosition");
    bindings_->Bind(UDEvery, "DrawEvery");
    bindings_->Bind(CBMultiLine, "MultiLine");
    bindings_->Bind(CBHead, "Callout.ArrowHead");
    bindings_->Bind(UDHeadSize, "Callout.ArrowHeadSize");
    bindings_->Bind(CBSeriesTransp, "UseSeriesTransparency");
    bindings_->Bind(CBFontSeriesColor, "FontSeriesColor");
    bindings_->Bind(UDTailWidth, "Tail.Width");
    bindings_->Bind(CBTailAlign, "Tail.Align");
}

void TSeriesMarksPage::FormCreate(TObject*)
{
    PageControlMarks->SetActivePage(TabSheet1);
    PageMarksItems->SetActivePage(TabSheet4);
    PageArrows->SetActivePage(TabSheet3);
}

void TSeriesMarksPage::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    // The bindings can be removed before the series, so the series branch tests the pointer before
    // using it.
    if (component == bindings_) bindings_ = nullptr;
    if (component == series_) {
        // Cleared first, so that marks() returns null for whatever the calls below set off.
        series_ = nullptr;
        if (bindings_) bindings_->Read(nullptr);
        LetGoPartEditors(*this);
    }
}

TSeriesMarks* TSeriesMarksPage::marks() const { return series_ ? &series_->Marks() : nullptr; }

// Moves the free notification from the old series to the new one and detaches the editors. It does
// not load the controls; FillMarks has to follow. Setting the same series again changes nothing,
// and null leaves the page without marks.
void TSeriesMarksPage::SetSeries(TChartSeries* series)
{
    if (series_ == series) return;
    if (series_) series_->RemoveFreeNotification(this);
    series_ = series;
    if (series_) series_->FreeNotification(this);
    // The controls write the new marks once they show them.
    bindings_->Read(nullptr);
    // Done before the null test, because the format editor is bound to a shape of the old series
    // even when no new one follows.
    freeFormatEditor();
    if (!series_) return;
    // The pen editor can be bound to another pen, so it is kept, while the pointer editor is freed
    // and made again.
    if (arrowPen_) arrowPen_->BindPen(series_->Marks().Callout()->Arrow());
    if (pointerEditor_) {
        pointerEditor_->Free();
        pointerEditor_ = nullptr;
        // Made again at once only if the arrows tab is open; otherwise PageArrowsChange makes it
        // when that tab is next chosen.
        if (PageControlMarks->ActivePage() == TabSheet2) PageArrowsChange(PageArrows);
    }
}

// ---- Style ----

void TSeriesMarksPage::FillMarks()
{
    TSeriesMarks* m = marks();
    if (!m) return;
    // Setting a control can run its change handler. The guard keeps such a change from being
    // written back to the marks as if the user had made it.
    const TScopedValue filling(filling_, true);
    bindings_->Read(m, [this, m] {
        // With "Default" or no row selected, the format editor shows the marks themselves and is
        // rebuilt to show their present state. An editor for a child box is left alone.
        if (formatEditor_ && !childOfRow(LBChildren->ItemIndex())) {
            freeFormatEditor();
            PageMarksItemsChange(PageMarksItems);
        }
        RGMarkStyle->SetItemIndex(m->Style());
        TBAngle->SetPosition(m->Angle());
        LAngle->SetCaption(IntToStr(m->Angle()));
        check(*CBMarksVisible, m->Visible());
    });
    fillTail();
    enableTailAlign();
    // One series with hidden marks is enough to clear the box: with visible, hidden and visible
    // marks on three series, all turns false at the second and stays false.
    bool all = true;
    if (TCustomAxisPanel* chart = series_->ParentChart())
        for (int i = 0; i < chart->NumSeries(); ++i) all = all && chart->GetSeriesAt(i)->Marks().Visible();
    check(*CBAllVisible, all);
    enableMultiLine();
    // The margins and symbol editors exist once their tabs have been opened. Those that do are
    // pointed at the current marks here, since SetSeries leaves them as they were.
    if (margins_) margins_->BindMargins(m->Margins());
    if (symbolEditor_)
        BindShapeForm(symbolEditor_, this, "TFormZebShape", m->Symbol(), *TabSymbol, {"TabText", "BBackColor"});
}

void TSeriesMarksPage::enableMultiLine()
{
    const int row = RGMarkStyle->ItemIndex();
    // The row number is cast straight to the enum, so the rows of RGMarkStyle must keep the order
    // of TSeriesMarksStyle. With no row selected the index is -1 and the box is disabled.
    CBMultiLine->SetEnabled(row >= 0 && isMultiLineStyle(static_cast<TSeriesMarksStyle>(row)));
}

void TSeriesMarksPage::CBMarksVisibleClick(TObject*)
{
    if (guarded()) return;
    marks()->SetVisible(CBMarksVisible->Checked());
    bool all = true;
    if (TCustomAxisPanel* chart = series_->ParentChart())
        for (int i = 0; i < chart->NumSeries(); ++i) all = all && chart->GetSeriesAt(i)->Marks().Visible();
    // The box changes here as a result, not by a click. Without the guard, its handler could
    // spread the new state to the marks of all the series in the chart.
    const TScopedValue filling(filling_, true);
    check(*CBAllVisible, all);
}

void TSeriesMarksPage::CBAllVisibleClick(TObject*)
{
    if (guarded()) return;
    // Writes to the marks of the whole chart, the edited series among them, which is why
    // CBMarksVisible is read again below.
    if (TCustomAxisPanel* chart = series_->ParentChart())
        for (int i = 0; i < chart->NumSeries(); ++i) chart->GetSeriesAt(i)->Marks().SetVisible(CBAllVisible->Checked());
    const TScopedValue filling(filling_, true);
    check(*CBMarksVisible, marks()->Visible());
}

void TSeriesMarksPage::TBAngleChange(TObject*)
{
    if (!guarded()) marks()->SetAngle(TBAngle->Position());
    // Outside the test on purpose: the label has to follow the bar also when the page itself moves
    // it.
    LAngle->SetCaption(IntToStr(TBAngle->Position()));
}

// ---- Text: the marks and their child boxes ----

TSeriesMarkShape* TSeriesMarksPage::childOfRow(int row) const
{
    TSeriesMarks* m = marks();
    if (!m || row < 1 || row > m->Children()->Count()) return nullptr;
    return dynamic_cast<TSeriesMarkShape*>(m->Children()->Items(row - 1)->Shape());
}

void TSeriesMarksPage::fillChildren()
{
    TSeriesMarks* m = marks();
    if (!m) return;
    TStrings& rows = *LBChildren->Items();
    rows.BeginUpdate();
    rows.Clear();
    rows.Add("Default");
    for (int i = 0; i < m->Children()->Count(); ++i) rows.Add("Item " + IntToStr(i));
    rows.EndUpdate();
    {
        const TScopedValue filling(filling_, true);
        CBLayout->SetItemIndex(m->ChildLayout());
    }
    LBChildren->SetItemIndex(0);
    // Called directly so that the style, alignment and buttons match the row just selected, and
    // any format editor for the earlier selection is dropped.
    LBChildrenClick(LBChildren);
}

// Clearing the pointer matters as much as freeing the editor: PageMarksItemsChange makes a new one
// only while it is null.
void TSeriesMarksPage::freeFormatEditor()
{
    if (!formatEditor_) return;
    formatEditor_->Free();
    formatEditor_ = nullptr;
}

void TSeriesMarksPage::LBChildrenClick(TObject*)
{
    // The editor belongs to the row selected before, so it goes first, even when there are no
    // marks left to show.
    freeFormatEditor();
    TSeriesMarks* m = marks();
    if (!m) return;
    TSeriesMarkShape* child = childOfRow(LBChildren->ItemIndex());
    BDelete->SetEnabled(child != nullptr);
    CBMarkChildVisible->SetEnabled(child != nullptr);
    {
        const TScopedValue filling(filling_, true);
        // The marks are themselves a TSeriesMarkShape, so the same three controls serve both a
        // child and the "Default" row.
        const TSeriesMarkShape& shown = child ? *child : static_cast<TSeriesMarkShape&>(*m);
        RGMarkStyle->SetItemIndex(shown.Style());
        CBTextAlign->SetItemIndex(shown.TextAlignment());
        check(*CBMarkChildVisible, child ? child->Visible() : m->Visible());
    }
    enableMultiLine();
    // Makes the format editor for the new row if its tab is open; otherwise it waits until the tab
    // is chosen.
    PageMarksItemsChange(PageMarksItems);
}

// The format sub-tab embeds the editor its shape names: the marks' own without the children page
// (the Text tab lists them), a child's text editor without its lent format page.
void TSeriesMarksPage::PageMarksItemsChange(TObject*)
{
    TSeriesMarks* m = marks();
    // An existing editor is kept as it is, whatever row is selected. Code that changes the
    // selection must therefore call freeFormatEditor first.
    if (!m || PageMarksItems->ActivePage() != TabMarksFormat || formatEditor_) return;
    if (TSeriesMarkShape* child = childOfRow(LBChildren->ItemIndex())) {
        // The class name comes from the child. If no form class is found under that name, the
        // general shape editor takes its place.
        const String cls = FindControlGroupClass(child->EditorFormClassName()) ? child->EditorFormClassName()
                                                                                : String("TFormZebShape");
        if (cls == "TTextShapeEditor")
            BindShapeForm(formatEditor_, this, cls, child, *TabMarksFormat, {"TabFormat"});
        else
            BindShapeForm(formatEditor_, this, cls, child, *TabMarksFormat);
    } else {
        BindShapeForm(formatEditor_, this, "TFormZebShape", m, *TabMarksFormat, {"TabChildren"});
    }
}

void TSeriesMarksPage::RGMarkStyleChange(TObject*)
{
    if (guarded() || RGMarkStyle->ItemIndex() < 0) return;
    const auto style = static_cast<TSeriesMarksStyle>(RGMarkStyle->ItemIndex());
    // The style goes to the selected child box, or to the marks when the "Default" row or no row
    // is selected.
    if (TSeriesMarkShape* child = childOfRow(LBChildren->ItemIndex()))
        child->SetStyle(style);
    else
        marks()->SetStyle(style);
    // The new style may gain or lose the multi-line choice, so the box is enabled or disabled
    // again.
    enableMultiLine();
}

void TSeriesMarksPage::CBTextAlignChange(TObject*)
{
    if (guarded() || CBTextAlign->ItemIndex() < 0) return;
    const auto align = static_cast<TAlignment>(CBTextAlign->ItemIndex());
    if (TSeriesMarkShape* child = childOfRow(LBChildren->ItemIndex()))
        child->SetTextAlignment(align);
    else
        marks()->SetTextAlignment(align);
}

void TSeriesMarksPage::CBMarkChildVisibleClick(TObject*)
{
    if (guarded()) return;
    if (TSeriesMarkShape* child = childOfRow(LBChildren->ItemIndex())) child->SetVisible(CBMarkChildVisible->Checked());
}

void TSeriesMarksPage::BAddClick(TObject*)
{
    TSeriesMarks* m = marks();
    if (!m) return;
    m->Children()->AddItem();
    // The child is added first, so Count already includes it. The third child gives a count of 3
    // and the caption "Item 2", the zero-based numbering that fillChildren uses.
    LBChildren->Items()->Add("Item " + IntToStr(m->Children()->Count() - 1));
    LBChildren->SetItemIndex(LBChildren->Items()->Count() - 1);
    LBChildrenClick(LBChildren);
}

void TSeriesMarksPage::BDeleteClick(TObject*)
{
    const int row = LBChildren->ItemIndex();
    // childOfRow turns away "Default" and an empty selection before the user is asked anything.
    if (!childOfRow(row) || !ConfirmDelete(LBChildren->Items()->Strings(row), BDelete)) return;
    // The format editor may be bound to the child about to be deleted, so it has to go before the
    // child does.
    freeFormatEditor();
    // Taken before the row is removed, since the count changes then. With rows 0 to 3, deleting
    // row 3 selects row 2, while deleting row 1 keeps index 1, now the next child. Deleting the
    // sole child falls back to row 0, "Default".
    const bool last = row == LBChildren->Items()->Count() - 1;
    LBChildren->Items()->Delete(row);
    // Row and child index differ by one because of the "Default" row.
    marks()->Children()->Delete(row - 1);
    LBChildren->SetItemIndex(last ? LBChildren->Items()->Count() - 1 : row);
    LBChildrenClick(LBChildren);
}

void TSeriesMarksPage::CBLayoutChange(TObject*)
{
    if (!guarded() && CBLayout->ItemIndex() >= 0)
        marks()->SetChildLayout(static_cast<TZebShapeLayout>(CBLayout->ItemIndex()));
}

// ---- tabs ----

void TSeriesMarksPage::PageControlMarksChange(TObject*)
{
    TSeriesMarks* m = marks();
    if (!m) return;
    TTabSheet* tab = PageControlMarks->ActivePage();
    if (tab == TabMarksText) {
        // Runs at each visit to the tab, so the list is read afresh and the selection returns to
        // "Default".
        fillChildren();
    } else if (tab == TabSymbol && !symbolEditor_) {
        // The symbol has no text and takes the point's colour.
        BindShapeForm(symbolEditor_, this, "TFormZebShape", m->Symbol(), *TabSymbol, {"TabText", "BBackColor"});
    } else if (tab == TabSheet2) {
        PageArrowsChange(PageArrows);
    } else if (tab == TabMargins && !margins_) {
        margins_ = new TMarginsEditor(this);
        margins_->SetAlign(alClient);
        EmbedForm(*margins_, *TabMargins);
        // Bound after embedding; when the series changes later, FillMarks binds the same editor to
        // the new margins.
        margins_->BindMargins(m->Margins());
    } else if (tab == TabMarksGallery) {
        // Called at each visit: the first builds the gallery, the later ones refresh its first
        // chart.
        buildGallery();
    }
}

void TSeriesMarksPage::PageArrowsChange(TObject*)
{
    TSeriesMarks* m = marks();
    if (!m) return;
    // Each sub-tab gets its editor the first time it is seen. The test of the pointer keeps a
    // second call, which also comes from the outer tab control and from SetSeries, from embedding
    // another.
    if (PageArrows->ActivePage() == TabArrowBorder && !arrowPen_)
        arrowPen_ = EmbedPenEditor(m->Callout()->Arrow(), *TabArrowBorder);
    if (PageArrows->ActivePage() == TabArrowPointer && !pointerEditor_)
        pointerEditor_ = EmbedPointerEditor(m->Callout(), *TabArrowPointer);
}

// ---- Arrows ----

// ---- Tail ----

void TSeriesMarksPage::fillTail()
{
    TSeriesMarks* m = marks();
    TMarksTail* tail = m->Tail();
    check(*CBTailVisible, tail->Visible());
    if (dynamic_cast<TPieSeries*>(series_)) {
        // Filling writes here too: on a pie series, UseTipPoint is brought in line with AutoAlign,
        // the pair that CBAlignClick keeps equal.
        tail->SetUseTipPoint(tail->AutoAlign());
        // For a pie series the height control stands for the callout's length, not the tail's
        // height. ETailHeightChange makes the same choice when writing, and the two must agree.
        UDTailHeight->SetPosition(m->Callout()->Length());
    } else {
        UDTailHeight->SetPosition(tail->Height());
    }
    UDTailMargin->SetPosition(tail->Margin());
    check(*CBAlign, tail->AutoAlign());
    CBTailEdge->SetItemIndex(tail->Edge());
}

void TSeriesMarksPage::enableTailAlign()
{
    // Edge and alignment can be chosen by hand only while automatic alignment is off.
    const bool manual = !CBAlign->Checked();
    for (TControl* c : std::initializer_list<TControl*>{LHorizAlign, LVertAlign, CBTailEdge, CBTailAlign})
        c->SetEnabled(manual);
}

void TSeriesMarksPage::CBTailVisibleClick(TObject*)
{
    // building_ is set while the gallery is being built, and tail changes that arrive then are
    // dropped.
    if (guarded() || building_) return;
    marks()->Tail()->SetVisible(CBTailVisible->Checked());
    series_->InvalidateChart();
}

void TSeriesMarksPage::ETailHeightChange(TObject*)
{
    if (guarded() || building_) return;
    // The pie branch writes the property that UDArrowsLength is bound to, so both controls edit
    // one value.
    if (dynamic_cast<TPieSeries*>(series_))
        marks()->Callout()->SetLength(UDTailHeight->Position());
    else
        marks()->Tail()->SetHeight(UDTailHeight->Position());
}

void TSeriesMarksPage::ETailMarginChange(TObject*)
{
    if (guarded() || building_) return;
    marks()->Tail()->SetMargin(UDTailMargin->Position());
    series_->InvalidateChart();
}

void TSeriesMarksPage::CBTailEdgeChange(TObject*)
{
    if (!guarded() && !building_ && CBTailEdge->ItemIndex() >= 0)
        marks()->Tail()->SetEdge(static_cast<TTailEdge>(CBTailEdge->ItemIndex()));
}

void TSeriesMarksPage::CBAlignClick(TObject*)
{
    if (!guarded() && !building_) {
        TMarksTail* tail = marks()->Tail();
        tail->SetAutoAlign(CBAlign->Checked());
        // A pie series takes the tip point together with automatic alignment, so both flags change
        // in one click.
        if (dynamic_cast<TPieSeries*>(series_)) tail->SetUseTipPoint(CBAlign->Checked());
    }
    // Runs even when the write was skipped, so the manual controls also follow the box while the
    // page is being filled.
    enableTailAlign();
}

// ---- Gallery ----

// Nine bar series; the six active ones carry the ready-made looks, named by their titles.
TChart* TSeriesMarksPage::ChartMarks()
{
    // Built once and kept as a hidden store of looks; the page owns it, and buildGallery copies
    // from it.
    if (chartMarks_) return chartMarks_;
    chartMarks_ = new TChart(this);
    chartMarks_->SetName("ChartMarks");
    chartMarks_->SetVisible(false);
    chartMarks_->Legend()->SetVisible(false);
    chartMarks_->SetView3D(false);
    const char* const titles[] = {"Business", "Cream", "Ocean", "Dark", "Hot", "Wine", "Sky", "Grass", "Sand"};
    TSeriesMarks* looks[6] = {};
    for (int i = 0; i < 9; ++i) {
        auto* bar = new TBarSeries(chartMarks_);
        bar->SetTitle(titles[i]);
        bar->SetParentChart(chartMarks_);
        // The active flag is what buildGallery goes by, so the last three titles get a series but
        // no entry. To offer one more look, this limit, the one below and the size of looks must
        // grow together.
        bar->SetActive(i < 6);
        if (i < 6) looks[i] = &bar->Marks();
    }
    // The index follows titles: looks[2] is "Ocean", with white text and a white pen on navy. A
    // change in the order of titles has to be made here as well.
    looks[0]->Gradient()->SetVisible(true);
    looks[1]->Pen()->SetVisible(false);
    looks[2]->Font()->SetColor(clWhite);
    looks[2]->Pen()->SetColor(clWhite);
    looks[2]->SetColor(clNavy);
    looks[3]->Font()->SetColor(clSilver);
    looks[3]->SetColor(clBlack);
    looks[3]->Symbol()->SetVisible(true);
    looks[3]->Emboss()->SetColor(0x818181);
    looks[3]->Shadow()->SetColor(0x818181);
    gradient(*looks[4]->Gradient(), clRed, clYellow, {{0x0C80F3, 0.068}});
    looks[4]->Font()->SetColor(0x00009F);
    looks[4]->Font()->SetName("Tahoma");
    looks[4]->Font()->SetStyle({fsBold, fsItalic});
    looks[4]->Pen()->SetColor(0x0080FF);
    looks[4]->SetRoundSize(14);
    gradient(*looks[5]->Gradient(), clSilver, clWhite, {{0x826471, 0.19}, {0x44136C, 0.82}});
    looks[5]->Font()->SetHeight(-25);
    TZebGradient* fontGradient = looks[5]->Font()->Gradient();
    fontGradient->SetVisible(true);
    fontGradient->SetStartColor(clSilver);
    fontGradient->SetMidColor(clWhite);
    fontGradient->SetEndColor(clGray);
    looks[5]->SetRoundSize(23);
    return chartMarks_;
}

// Adds a small chart with a single point whose mark wears the look. It reads series_ without a
// test, which holds because buildGallery returns early when there are no marks.
TGalleryChart* TSeriesMarksPage::addLook(TSeriesMarks& look, const String& text)
{
    auto* chart = new TGalleryChart(this);
    // Repainting stays off until the chart is complete and is turned on again at the end.
    chart->SetAutoRepaint(false);
    MarksGallery->Charts().Add(chart);
    chart->SetParent(MarksGallery);
    chart->SetView3D(false);
    chart->SetAxisVisible(false);
    chart->SetView3DWalls(false);
    auto* point = static_cast<TPointSeries*>(MakeSeriesOfClass(chart, chart, TPointSeries::StaticClass()));
    point->Marks().Assign(&look);
    // The copied marks may be hidden, as those of the edited series can be, and the entry would
    // then show nothing.
    point->Marks().SetVisible(true);
    // The sample uses the first value and label of the edited series, so the look is seen on the
    // user's own text. An empty series has neither, so a fixed value and label step in.
    if (series_->Count() > 0)
        point->AppendMainValue(series_->MandatoryValueList()->ValueAt(0), series_->GetPointLabel(0));
    else
        point->AppendMainValue(123, "Text");
    point->SetSeriesColor(clSilver);
    // Without a pointer, the mark is what remains to be seen of the point.
    point->Pointer()->SetStyle(psNothing);
    chart->SetHint(text);
    chart->SetShowHint(true);
    chart->Title()->SetText(text);
    MarksGallery->SetupChart(*chart, false);
    chart->SetAutoRepaint(true);
    return chart;
}

void TSeriesMarksPage::buildGallery()
{
    TSeriesMarks* m = marks();
    if (!m) return;
    if (MarksGallery->Charts().Count() > 0) {
        // "Default" shows the marks as they are now.
        TGalleryChart* first = MarksGallery->GetChart(0);
        if (first->NumSeries() > 0) first->GetSeriesAt(0)->Marks().Assign(m);
        return;
    }
    // Adding and selecting charts can raise the gallery's change event; while this is set,
    // MarksGalleryChangeChart does not apply a look that nobody chose.
    const TScopedValue building(building_, true);
    MarksGallery->SetView3D(false);
    // "Default" has to come first, because later visits refresh chart 0 as the current marks. With
    // the six active looks, the gallery holds seven charts.
    addLook(*m, "Default");
    TChart* looks = ChartMarks();
    for (int i = 0; i < looks->NumSeries(); ++i) {
        TChartSeries* look = looks->GetSeriesAt(i);
        if (look->Active()) addLook(look->Marks(), look->Title());
    }
    MarksGallery->SetSelectedChart(MarksGallery->GetChart(0));
    MarksGallery->ResizeCharts();
}

void TSeriesMarksPage::MarksGalleryChangeChart(TObject*)
{
    TGalleryChart* chosen = MarksGallery->SelectedChart();
    TSeriesMarks* m = marks();
    if (building_ || !chosen || !m || chosen->NumSeries() == 0) return;
    // addLook made the gallery's marks visible, and Assign may carry that over. Saving the flag
    // keeps hidden marks hidden when a look is chosen.
    const bool visible = m->Visible();
    // "Default" is refreshed when the tab is opened, not here. After "Ocean" is chosen, it still
    // holds the marks from the start of the visit, and choosing it brings them back.
    m->Assign(&chosen->GetSeriesAt(0)->Marks());
    m->SetVisible(visible);
    // The look may have changed much of what the other tabs show, so the controls are read again.
    FillMarks();
}
