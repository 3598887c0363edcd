/*
 * Connects the controls of the contour page to the contour series being edited. FormShow copies
 * the series into the controls; the change handlers then write each edit back through writable(),
 * while plain options go through property bindings. One level is edited at a time: levelIndex_
 * picks it, level() turns the index into an object or nullptr, and reloadLevel() refreshes the
 * level controls. Handlers that change a level end in levelEdited(), which switches automatic
 * levels off. Code that sets controls itself first takes HoldWrites(), so that the events it sets
 * off do not count as edits.
 */
#include "chart/editor/pages/series/ContourSeriesEditor.h"

#include <utility>

#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesMarks.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

namespace {

// Stored as a level's colour to mean that the level is empty; CBEmpty is ticked exactly when the
// level holds this value.
constexpr TColor EmptyLevel = clNone;
// Stored when a level has no colour of its own; reloadLevel() then shows the chart's palette
// colour for the level's index.
constexpr TColor AutomaticLevelColor = clDefault;

}  // namespace

TV_PUBLISHED(TContourSeriesEditor)
{
    Method("FormCreate", &TContourSeriesEditor::FormCreate);
    Method("FormShow", &TContourSeriesEditor::FormShow);
    Method("FormDestroy", &TContourSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TContourSeriesEditor::PageControl1Change);
    Method("CBColorEachClick", &TContourSeriesEditor::CBColorEachClick);
    Method("CBSmoothClick", &TContourSeriesEditor::CBSmoothClick);
    Method("CBAutoLevelsClick", &TContourSeriesEditor::CBAutoLevelsClick);
    Method("SENumChange", &TContourSeriesEditor::SENumChange);
    Method("SBAddClick", &TContourSeriesEditor::SBAddClick);
    Method("ELevelChange", &TContourSeriesEditor::ELevelChange);
    Method("SBLevelChange", &TContourSeriesEditor::SBLevelChange);
    Method("SHColorMouseUp", &TContourSeriesEditor::SHColorMouseUp);
    Method("CBEmptyClick", &TContourSeriesEditor::CBEmptyClick);
    Method("EValueChange", &TContourSeriesEditor::EValueChange);
    Method("ETextChange", &TContourSeriesEditor::ETextChange);
    Method("BLevelPenClick", &TContourSeriesEditor::BLevelPenClick);
    Method("cbDefaultPenClick", &TContourSeriesEditor::cbDefaultPenClick);
    Method("CBMarksColorClick", &TContourSeriesEditor::CBMarksColorClick);
    Method("SEYPosChange", &TContourSeriesEditor::SEYPosChange);
    Method("CBYPosLevelClick", &TContourSeriesEditor::CBYPosLevelClick);
    Method("CBBottomClick", &TContourSeriesEditor::CBBottomClick);
}

TContourSeriesEditor::TContourSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitGrid3DPageForm(*this, "TContourSeriesEditor");
}

// Gives nullptr when the page has no subject or the subject is another kind of series, so callers
// test the result before using it.
TContourSeries* TContourSeriesEditor::edited() const { return dynamic_cast<TContourSeries*>(Subject()); }

TContourSeries* TContourSeriesEditor::writable() const { return Writable<TContourSeries>(); }

void TContourSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    // The control fields are filled here, so this has to come before the binds below, which are
    // handed those fields.
    TContourSeriesEditorControls::FindControls(*this);
    Bindings().Bind(CBInterpolate, "Smoothing.Interpolate");
    Bindings().Bind(CBFill, "Filled");
    Bindings().Bind(CBMarks, "ContourMarks.Visible");
    Bindings().Bind(CBMarksSegments, "ContourMarks.AtSegments");
    Bindings().Bind(UDDensity, "ContourMarks.Density");
    Bindings().Bind(UDMargin, "ContourMarks.Margin");
    Bindings().Bind(CBOverlap, "ContourMarks.AntiOverlap");
    Bindings().Bind(TBTransp, "Transparency");
}

void TContourSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    // The page can be destroyed by its tab's owner before this form is; clearing the pointer keeps
    // FormShow and FormDestroy from using a dead object.
    if (component == gridPage_) gridPage_ = nullptr;
}

// The pen and colour buttons are linked to objects reached through the series, so both links are
// dropped when it goes. The page stays disabled until FormShow finds a series again.
void TContourSeriesEditor::SubjectFreed()
{
    if (!PageControl1) return;
    PageControl1->SetEnabled(false);
    BLevelPen->LinkPen(nullptr);
    BMarksColor->LinkProperty(nullptr, String());
}

void TContourSeriesEditor::FormCreate(TObject*)
{
    SetBorderStyle(bsSizeable);
}

// Fills the page in a fixed order: plain values first, then the enabled states that depend on
// them, then the embedded pages, and the selected level last, once the level count and its limits
// are in place.
void TContourSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TContourSeries>();
    if (!series) return;
    // Nothing the page sets while it shows is written back.
    const auto hold = HoldWrites();
    TContourSeries& s = *series;
    PageControl1->SetEnabled(true);
    ReadSubject(series, [&] {
        CBColorEach->SetChecked(s.ColorEachPoint());
        CBYPosLevel->SetChecked(s.YPositionLevel());
        // A typed height has a meaning only while the levels do not set the height themselves, so
        // the box is off when YPositionLevel() is on.
        SEYPos->SetEnabled(!s.YPositionLevel());
        SEYPos->SetText(FloatToStr(s.YPosition()));
        refreshBottom();
        CBAutoLevels->SetChecked(s.AutomaticLevels());
        UDNum->SetPosition(s.NumLevels());
        levelCountChanged();
        CBSmooth->SetChecked(s.Smoothing()->Active());
        CBMarksColor->SetChecked(s.ContourMarks()->ColorLevel());
    });
    CBInterpolate->SetEnabled(s.Smoothing()->Active());
    BMarksColor->LinkProperty(s.Marks().Font(), "Color");
    BMarksColor->SetEnabled(!s.ContourMarks()->ColorLevel());
    SENum->SetEnabled(s.AutomaticLevels());
    UDNum->SetEnabled(s.AutomaticLevels());
    CBColorEach->SetEnabled(s.AutomaticLevels());
    // An empty tab means the pointer editor has not been made yet; later shows find a control
    // there and add no second one.
    if (TabPointer->ControlCount() == 0) EmbedPointerEditor(s.Pointer(), *TabPointer);
    // An existing grid page is only pointed at the new series. Without a parent there is nowhere
    // to add the tab, so a later show tries again.
    if (gridPage_) {
        gridPage_->BindSeries(series);
    } else if (Parent()) {
        gridPage_ = AddGrid3DEditorTab(Parent(), series);
        if (gridPage_) gridPage_->FreeNotification(this);
    }
    reloadLevel();
}

void TContourSeriesEditor::FormDestroy(TObject*)
{
    // The field is cleared before Free() runs, so the removal notice that follows finds nullptr
    // and has nothing left to do.
    if (gridPage_) std::exchange(gridPage_, nullptr)->Free();
}

// The three pen editors are made on the first visit to their tab. A tab that already has a control
// is left alone, which also keeps a second editor from being stacked on the first.
void TContourSeriesEditor::PageControl1Change(TObject*)
{
    if (!edited()) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (!page || page->ControlCount() != 0) return;
    if (page == TabBorder) EmbedPenEditor(edited()->Pen(), *TabBorder);
    else if (page == TabFrame) EmbedPenEditor(edited()->Frame(), *TabFrame);
    else if (page == TabCellsPen) EmbedPenEditor(edited()->CellPen(), *TabCellsPen);
}

// The index is checked against the levels that exist now, since levelIndex_ may be out of date:
// with index 7 and 5 levels the result is nullptr, and the callers treat that as nothing selected.
TContourLevel* TContourSeriesEditor::level() const
{
    if (!edited()) return nullptr;
    const int index = levelIndex_;
    TContourLevels& levels = *edited()->Levels();
    return index >= 0 && index < levels.Count() ? levels.GetLevel(index) : nullptr;
}

// Sets the selectors' upper limit to the last index: 10 levels give 9, and no levels give 0
// instead of -1. It uses edited() unchecked, so callers must have a series, and they hold writes
// because new limits can move the selectors.
void TContourSeriesEditor::levelCountChanged()
{
    const int last = std::max(0, edited()->NumLevels() - 1);
    UDLevel->SetMax(last);
    SBLevel->SetMax(last);
    ELevel->SetText(IntToStr(levelIndex_));
}

void TContourSeriesEditor::showSwatch(TColor color)
{
    SHColor->Brush()->SetColor(color);
    SHColor->Invalidate();
}

// Shows the level that levelIndex_ points at, or disables the level controls when there is none.
// Writes are held throughout: otherwise filling a box would look like a manual edit and turn
// automatic levels off.
void TContourSeriesEditor::reloadLevel()
{
    if (!edited()) return;
    const auto hold = HoldWrites();
    TContourLevel* current = level();
    const bool has = current != nullptr;
    for (TControl* c : std::initializer_list<TControl*>{ELevel, UDLevel, EValue, BLevelPen, cbDefaultPen, SHColor,
                                                       SBLevel, EText})
        c->SetEnabled(has);
    if (!has) {
        // The button may still be linked to the pen of the level shown before, so the link is cut
        // before leaving.
        BLevelPen->LinkPen(nullptr);
        return;
    }
    const int index = levelIndex_;
    TColor color = current->Color();
    // The palette colour is worked out for the swatch only and is not stored, so the level goes on
    // following the palette. White stands in when the series has no chart.
    if (color == AutomaticLevelColor) {
        TCustomAxisPanel* chart = edited()->ParentChart();
        color = chart ? chart->PaletteColor(index) : clWhite;
    }
    showSwatch(color);
    // This tests the stored colour, not the local one, which may have been replaced by a palette
    // colour above.
    CBEmpty->SetChecked(current->Color() == EmptyLevel);
    // At most three decimals are shown, so 2.34567 appears as 2.346. EValueChange builds its
    // comparison text with the same format, and the two must stay alike.
    EValue->SetText(FormatFloat("0.###", current->UpToValue()));
    EText->SetText(current->Text());
    cbDefaultPen->SetChecked(!current->HasPen());
    BLevelPen->SetEnabled(current->HasPen());
    BLevelPen->LinkPen(current->HasPen() ? current->Pen() : nullptr);
    SBLevel->SetPosition(index);
    LSegmentCount->SetCaption(IntToStr(static_cast<int>(current->Lines().size())));
}

// CBBottom works one way: it is ticked and disabled while the plane is at the lowest Y, and is
// freed once another height is set. The test is exact equality, which holds after CBBottomClick
// because that handler stores LowestY() itself.
void TContourSeriesEditor::refreshBottom()
{
    if (!edited()) return;
    const bool bottom = edited()->YPosition() == edited()->LowestY();
    const auto hold = HoldWrites();
    CBBottom->SetChecked(bottom);
    CBBottom->SetEnabled(!bottom);
}

void TContourSeriesEditor::CBColorEachClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetColorEachPoint(CBColorEach->Checked());
    // Existing automatic levels were coloured under the former setting, so they are made again
    // before the selected one is shown.
    if (s->AutomaticLevels()) s->CreateAutoLevels();
    reloadLevel();
}

void TContourSeriesEditor::CBSmoothClick(TObject*)
{
    CBInterpolate->SetEnabled(CBSmooth->Checked());
    if (auto* s = writable()) s->Smoothing()->SetActive(CBSmooth->Checked());
}

void TContourSeriesEditor::CBAutoLevelsClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    const bool automatic = CBAutoLevels->Checked();
    s->SetAutomaticLevels(automatic);
    // Levels are rebuilt only on switching to automatic. The count and colour-each controls steer
    // that rebuilding, so they are enabled along with it.
    if (automatic) s->CreateAutoLevels();
    SENum->SetEnabled(automatic);
    UDNum->SetEnabled(automatic);
    CBColorEach->SetEnabled(automatic);
    reloadLevel();
}

// The order matters: set the count, rebuild the levels, adjust the selectors' limits, then reload.
// With level 8 selected and only 5 levels left, the limits become 4, levelIndex_ stays 8, and
// reloadLevel() disables the level controls.
void TContourSeriesEditor::SENumChange(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetNumLevels(UDNum->Position());
    if (s->AutomaticLevels()) s->CreateAutoLevels();
    {
        const auto hold = HoldWrites();
        levelCountChanged();
    }
    reloadLevel();
}

// Only moves the arrows by one; the series itself gets its new count in SENumChange.
void TContourSeriesEditor::SBAddClick(TObject*) { UDNum->SetPosition(UDNum->Position() + 1); }

void TContourSeriesEditor::ELevelChange(TObject*)
{
    if (!writable() || edited()->Levels()->Count() == 0) return;
    // The index comes from the arrows' position, not from the text in ELevel, so half-typed text
    // cannot select a level.
    levelIndex_ = UDLevel->Position();
    reloadLevel();
}

// Called after the level has been changed, by handlers that have already found a level, so
// edited() is not null here. Writes are held because unticking CBAutoLevels would otherwise run
// its click handler.
void TContourSeriesEditor::levelEdited()
{
    edited()->SetAutomaticLevels(false);
    const auto hold = HoldWrites();
    CBAutoLevels->SetChecked(false);
    SENum->SetEnabled(false);
    UDNum->SetEnabled(false);
    CBColorEach->SetEnabled(false);
}

void TContourSeriesEditor::SBLevelChange(TObject*)
{
    // UDLevel has to move first, because ELevelChange reads the new index from it and ignores its
    // sender.
    UDLevel->SetPosition(SBLevel->Position());
    ELevelChange(UDLevel);
}

void TContourSeriesEditor::ChooseLevelColor(TColor color)
{
    TContourLevel* current = level();
    if (!current || !writable()) return;
    // The stored value is compared, not the colour on show: for a level set to clDefault, choosing
    // the very palette colour in the swatch still counts as a change and fixes it.
    if (color == current->Color()) {
        // The dialog gave the colour back: the levels stay as they are.
        const auto hold = HoldWrites();
        CBAutoLevels->SetChecked(edited()->AutomaticLevels());
        return;
    }
    showSwatch(color);
    current->SetColor(color);
    // A level's own pen takes the level's colour; BLevelPenClick does the reverse, so the two stay
    // equal whichever is edited.
    if (current->HasPen()) current->Pen()->SetColor(color);
    {
        const auto hold = HoldWrites();
        CBEmpty->SetChecked(color == EmptyLevel);
    }
    levelEdited();
}

void TContourSeriesEditor::SHColorMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    TContourLevel* current = level();
    if (!current || !SHColor->Enabled()) return;
    TColor color = current->Color();
    PickColor(this, color);
    ChooseLevelColor(color);
}

void TContourSeriesEditor::CBEmptyClick(TObject*)
{
    TContourLevel* current = level();
    if (!writable() || !current) return;
    if (CBEmpty->Checked()) current->SetColor(EmptyLevel);
    else if (current->Color() == EmptyLevel) current->SetColor(AutomaticLevelColor);
    showSwatch(current->Color());
    current->Pen()->SetColor(current->Color());
    BLevelPen->Invalidate();
    levelEdited();
}

void TContourSeriesEditor::EValueChange(TObject*)
{
    TContourLevel* current = level();
    double value = 0;
    // The order of the tests counts: UpToValue() is read for TypedNumber only after current is
    // known to exist.
    if (!writable() || !current || !EValue->Enabled() ||
        !TypedNumber(*EValue, FormatFloat("0.###", current->UpToValue()), value))
        return;
    current->SetUpToValue(value);
    levelEdited();
}

void TContourSeriesEditor::ETextChange(TObject*)
{
    TContourLevel* current = level();
    if (!writable() || !current || !EText->Enabled()) return;
    current->SetText(EText->Text());
    levelEdited();
}

void TContourSeriesEditor::BLevelPenClick(TObject*)
{
    TContourLevel* current = level();
    if (!current || !BLevelPen->Enabled()) return;
    {
        const auto hold = HoldWrites();
        cbDefaultPen->SetChecked(!current->HasPen());
    }
    // The pen may have been given a new colour, and the level takes it over so that swatch and
    // line agree.
    if (current->HasPen()) current->SetColor(current->Pen()->Color());
    showSwatch(current->Color());
    levelEdited();
}

void TContourSeriesEditor::cbDefaultPenClick(TObject*)
{
    TContourLevel* current = level();
    BLevelPen->SetEnabled(!cbDefaultPen->Checked());
    if (!writable() || !current) return;
    if (cbDefaultPen->Checked()) {
        // The button lets go of the pen before the level drops it; the other way round, the button
        // would for a moment be linked to a pen the level has given up.
        BLevelPen->LinkPen(nullptr);
        current->SetPen(nullptr);
    } else {
        BLevelPen->LinkPen(current->Pen());
    }
    levelEdited();
}

void TContourSeriesEditor::CBMarksColorClick(TObject*)
{
    BMarksColor->SetEnabled(!CBMarksColor->Checked());
    if (auto* s = writable()) s->ContourMarks()->SetColorLevel(CBMarksColor->Checked());
}

void TContourSeriesEditor::SEYPosChange(TObject*)
{
    double value = 0;
    auto* s = writable();
    // Text that TypedNumber does not accept leaves the series at its present height, so typing can
    // pass through unfinished numbers.
    if (!s || !TypedNumber(*SEYPos, FloatToStr(s->YPosition()), value)) return;
    s->SetYPosition(value);
    refreshBottom();
}

void TContourSeriesEditor::CBYPosLevelClick(TObject*)
{
    SEYPos->SetEnabled(!CBYPosLevel->Checked());
    if (auto* s = writable()) s->SetYPositionLevel(CBYPosLevel->Checked());
}

void TContourSeriesEditor::CBBottomClick(TObject*)
{
    auto* s = writable();
    // Only ticking acts. Unticking comes from refreshBottom(), when the height has moved away from
    // the lowest Y, and must not change the height again.
    if (!s || !CBBottom->Checked()) return;
    s->SetYPosition(s->LowestY());
    {
        // The box is filled under hold so that the height just set is not read back from its text
        // and written again.
        const auto hold = HoldWrites();
        SEYPos->SetText(FloatToStr(s->YPosition()));
    }
    refreshBottom();
}

void StartContourSeriesEditorUnit() { RegisterInControlGroup(TContourSeriesEditor::StaticClass()); }
