/*
 * Extends the organisation page to a tree map: it binds the map's own options, edits the value of
 * the selected item and embeds a palette page in a tab. Showing the form lets the base page take
 * its series first and then hands that series' palette to the embedded page, while a refresh of
 * the item controls refills the value box. Edits travel the other way through the writable series,
 * fetched anew for each change.
 */
#include "chart/editor/pages/series/TreeMapSeriesEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/series_ext/grid3d/PaletteSeries.h"
#include "chart/series_ext/shapes/TreeMapSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/FloatFormat.h"

TV_PUBLISHED(TTreeMapSeriesEditor)
{
    Method("FormShow", &TTreeMapSeriesEditor::FormShow);
    Method("EValueChange", &TTreeMapSeriesEditor::EValueChange);
}

TTreeMapSeriesEditor::TTreeMapSeriesEditor(TComponent* owner) : TOrgSeriesEditor(owner, false)
{
    // The lines below use control pointers, so the form description has to be read before them.
    InitEditorForm(*this, "TTreeMapSeriesEditor");
    // The map's own options come first; the organisation options are its spacing.
    Options->SetPageIndex(0);
    TabOptions->SetCaption("Spacing");
    CBLineStyle->SetVisible(false);
    // Label1 is searched by name; when it is absent the cast gives null and nothing is hidden.
    if (auto* label = dynamic_cast<TControl*>(FindComponent("Label1"))) label->SetVisible(false);
}

void TTreeMapSeriesEditor::Loaded()
{
    TOrgSeriesEditor::Loaded();
    // Without an Options component the control lookup and the bindings below are skipped, so this
    // class's control pointers stay unset.
    if (!FindComponent("Options")) return;  // the organisation page's own description
    TTreeMapSeriesEditorControls::FindControls(*this);
    Bindings().Bind(CBTilingStyle, "MapStyle");
    Bindings().Bind(ComboFlat2, "Format.TextAlignment");
    Bindings().Bind(CBoxColorEach, "ColorEachPoint");
    Bindings().Bind(CBColorStyle, "ColorStyle");
}

void TTreeMapSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TOrgSeriesEditor::Notification(component, operation);
    if (operation != opRemove) return;
    // A palette page destroyed before this one clears the pointer, so the next show makes a new
    // page instead of binding a dead one.
    if (component == palettePage_) palettePage_ = nullptr;
}

void TTreeMapSeriesEditor::FormShow(TObject* Sender)
{
    TOrgSeriesEditor::FormShow(Sender);
    auto* map = dynamic_cast<TTreeMapSeries*>(series());
    if (!map) return;
    // Made once; a later show binds it again (a page made at every show piled up).
    if (!palettePage_) {
        palettePage_ = new TGrid3DSeriesEditor(this);
        palettePage_->FreeNotification(this);
        palettePage_->SetAlign(alClient);
        LocalizeControl(*palettePage_);
        // The palette travels as an integer. The cast to TObject* comes first because a base's
        // address may differ from the object's own, and the number has to be turned back through
        // the same type.
        EmbedEditorForm(*palettePage_, *TabPalette,
                        reinterpret_cast<std::int64_t>(static_cast<TObject*>(&map->Palette())));
    } else {
        palettePage_->BindSeries(&map->Palette());
    }
}

void TTreeMapSeriesEditor::RefreshItemControls()
{
    TOrgSeriesEditor::RefreshItemControls();
    TCustomOrgSeries* s = series();
    const int index = SelectedItem();
    // An index outside the points leaves the box as it was: with 3 points, 0 to 2 are shown, while
    // -1 and 3 are skipped.
    if (s && index >= 0 && index < s->Count())
        EValue->SetText(FormatFloat(s->ValueFormat(), s->YValues()->ValueAt(index)));
}

void TTreeMapSeriesEditor::EValueChange(TObject*)
{
    double value = 0;
    TCustomOrgSeries* s = Writable<TCustomOrgSeries>();
    const int index = SelectedItem();
    // The range test stands before ValueAt, so no point is read for a missing selection. The
    // comparison text uses the same format as RefreshItemControls, so both must change together.
    if (!s || index < 0 || index >= s->Count() ||
        !TypedNumber(*EValue, FormatFloat(s->ValueFormat(), s->YValues()->ValueAt(index)), value))
        return;
    s->YValues()->SetValueAt(index, value);
    s->InvalidateChart();
}

void StartTreeMapSeriesEditorUnit() { RegisterClass(TTreeMapSeriesEditor::StaticClass()); }
