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
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TTreeMapSeriesEditor)
{
    Method("FormShow", &TTreeMapSeriesEditor::FormShow);
    Method("EValueChange", &TTreeMapSeriesEditor::EValueChange);
}

TTreeMapSeriesEditor::TTreeMapSeriesEditor(TComponent* owner) : TOrgSeriesEditor(owner)
{
    InitEditorForm(*this, "TTreeMapSeriesEditor");
    // The map's own options come first; the organisation options are its spacing.
    Options->SetPageIndex(0);
    TabOptions->SetCaption("Spacing");
    CBLineStyle->SetVisible(false);
    if (auto* label = dynamic_cast<TControl*>(FindComponent("Label1"))) label->SetVisible(false);
}

void TTreeMapSeriesEditor::Loaded()
{
    TOrgSeriesEditor::Loaded();
    if (!FindComponent("Options")) return;  // the organisation page's own description
    TTreeMapSeriesEditorControls::FindControls(*this);
    mapBindings_ = new TPropertyBindings(this);
    mapBindings_->Bind(CBTilingStyle, "MapStyle");
    mapBindings_->Bind(ComboFlat2, "Format.TextAlignment");
    mapBindings_->Bind(CBoxColorEach, "ColorEachPoint");
    mapBindings_->Bind(CBColorStyle, "ColorStyle");
}

void TTreeMapSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TOrgSeriesEditor::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == palettePage_) palettePage_ = nullptr;
    if (component == mapBindings_) mapBindings_ = nullptr;
    if (mapBindings_ && static_cast<TObject*>(component) == mapBindings_->Subject()) mapBindings_->Read(nullptr);
}

void TTreeMapSeriesEditor::FormShow(TObject* Sender)
{
    TOrgSeriesEditor::FormShow(Sender);
    auto* map = dynamic_cast<TTreeMapSeries*>(series_);
    if (!map) return;
    if (mapBindings_) mapBindings_->Read(map);
    // Made once; a later show binds it again (a page made at every show piled up).
    if (!palettePage_) {
        palettePage_ = new TGrid3DSeriesEditor(this);
        palettePage_->FreeNotification(this);
        palettePage_->SetAlign(alClient);
        LocalizeControl(*palettePage_);
        EmbedEditorForm(*palettePage_, *TabPalette,
                        reinterpret_cast<std::int64_t>(static_cast<TObject*>(&map->Palette())));
    } else {
        palettePage_->BindSeries(&map->Palette());
    }
}

void TTreeMapSeriesEditor::RefreshItemControls()
{
    TOrgSeriesEditor::RefreshItemControls();
    const int index = SelectedItem();
    if (series_ && index >= 0 && index < series_->Count())
        EValue->SetText(FormatFloat(series_->ValueFormat(), series_->YValues()->ValueAt(index)));
}

void TTreeMapSeriesEditor::EValueChange(TObject*)
{
    double value = 0;
    const int index = SelectedItem();
    if (!series_ || updating_ || index < 0 || index >= series_->Count() ||
        !TypedNumber(*EValue, FormatFloat(series_->ValueFormat(), series_->YValues()->ValueAt(index)), value))
        return;
    series_->YValues()->SetValueAt(index, value);
    series_->InvalidateChart();
}

void StartTreeMapSeriesEditorUnit() { RegisterClass(TTreeMapSeriesEditor::StaticClass()); }
